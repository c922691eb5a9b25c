#pragma once
// The fixture of the window tests: a fresh program, with its strip and
// calendar windows, for each test, built on services that the test controls (an executable in
// a temporary folder, a clock that stands still until the test moves it, a
// scripted file chooser and recorders for the error report and the message
// box). It checks nothing itself.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/Application.h"

// Set by the test program's main once the X display is open.
bool displayIsOpen();
void markDisplayOpen();

// 2024-03-15 10:20:30 UTC, a Friday: the clock of every test unless it sets
// another. A whole second, so the first tick is a full second away.
Services::Clock::time_point defaultTestTime();

// Where the X server has the window's client area, in screen pixels.
struct ScreenPlace {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPlace&, const ScreenPlace&) = default;
};
ScreenPlace realPlace(Fl_Window& window);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings file beside the executable; written before create().
    void writeSettings(std::string_view text) const;
    std::string readSettings() const;

    // Builds the program as its start does, reading the settings; show()
    // then maps the strip as the start does.
    void create();
    void show();
    void open()
    {
        create();
        show();
    }

    Application& app() { return *m_app; }
    const Desk& desk() { return m_app->desk(); }
    StripWindow& strip() { return m_app->strip(); }
    CalendarWindow& cal() { return m_app->calendar(); }
    Fl_Menu_Item* menu() { return m_app->menu().items(); }

    const std::string& folder() const { return m_folder; }
    std::string executablePath() const { return m_folder + "/abacino"; }
    std::string settingsPath() const { return m_folder + "/abacino.ini"; }
    std::string autostartPath() const { return m_folder + "/config/autostart/abacino.desktop"; }

    // Handles events until the X server has answered everything sent so far.
    static void settle();
    // Handles events until the window manager has framed and mapped the
    // window; until then FLTK may hold a passing place for it, such as the
    // corner of a frame not yet moved into position.
    static void waitUntilMapped(Fl_Window& window);

    Services::Clock::time_point now = defaultTestTime();
    // Each call of the chooser takes the next answer; none left is a cancel.
    std::deque<std::optional<std::string>> chooserAnswers;
    std::vector<std::string> chooserStarts;
    // Runs while the chooser is open, as the events of its loop would.
    std::function<void()> whileChoosing;
    std::vector<std::string> errors;
    std::vector<std::string> messages;
    // The strip's rectangle each dialog was given, in the order they opened.
    std::vector<std::optional<Rect>> dialogStrips;
    // An explicit settings file, instead of the one beside the executable.
    std::string settingsOverride;
    // The screen's resolution as the X server's resources give it.
    std::optional<double> screenDpi;

private:
    Services makeServices();

    std::string m_folder;
    std::unique_ptr<Application> m_app;
};
