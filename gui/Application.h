#pragma once
// The running program: it makes the desk, the strip, the calendar and the
// menu, hands every event the windows report to the desk, and carries out
// what comes back in carryOut's order: the screen's changes, then the
// requests, whose answers (the file chosen and read for "L", the autostart
// entry's state) it hands back to the desk as inputs. The timer, the
// settings file, the file dialog and the one error report are its part;
// what anything means is the desk's.

#include <string>

#include "desk/Desk.h"
#include "desk/ZoneWatch.h"
#include "gui/CalendarWindow.h"
#include "gui/Clipboard.h"
#include "gui/ContextMenu.h"
#include "gui/Services.h"
#include "gui/StripWindow.h"
#include "gui/TextFieldPaste.h"
#include "gui/TickTimer.h"
#include "gui/WindowListener.h"
#include "gui/X11.h"
#include "startup/Autostart.h"

class Application final : private WindowListener, private TickListener, private PasteListener {
public:
    // Makes both windows and starts the desk with the settings file's
    // values; the strip is shown by show(), the calendar by the desk.
    explicit Application(Services services);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void show() { showInPlace(m_strip); }
    // The start of the real program: both windows get the program's icons,
    // its window class and a place on every workspace, then the strip is
    // shown. The tests show the strip alone.
    void start();

    // The timer's tick and the menu's commands, as the events run them; the
    // tests call them too.
    void tick();
    void run(MenuCommand command);

    const Desk& desk() const { return m_desk; }
    StripWindow& strip() { return m_strip; }
    TickTimer& timer() { return m_timer; }
    CalendarWindow& calendar() { return m_calendar; }
    ContextMenu& menu() { return m_menu; }
    const std::string& IniFileName() const { return m_iniFileName; }

private:
    // WindowListener
    void keyDown(const KeyInput& press) override;
    void mousePressed(WindowRole window, Place grab) override;
    void pointerMoved(WindowRole window, Place pointer) override;
    void mouseReleased(WindowRole window, MouseButton button) override;
    void buttonClicked(DeskButton button) override;
    void closeAsked(WindowRole window) override;
    void windowMoved(WindowRole window, Place place) override;
    // TickListener, called straight by the timer.
    friend class TickTimer;
    TickSchedule::Clock::time_point wallTime() override;
    void timerTick() override;
    void clockTick() override;
    // PasteListener
    void pasted(std::string_view text) override;
    void pasteFailed(const Failure& failure) override;

    void LoadParameter();
    void SaveParameter();
    // Hands the desk's answer to carryOut, which calls the steps below in
    // their one order.
    void apply(const DeskEffects& effects);
    template <typename Carrier>
    friend void carryOut(const DeskEffects& effects, Carrier& carrier);

    // The steps of carrying out the desk's effects: the screen's changes,
    void setZoom(int factor);
    void placeStrip(Place place) { m_strip.placeAt(place); }
    void sizeStrip(StripSize size) { m_strip.setClientSize(size); }
    void repaintStrip(unsigned rows, int clockFrom, int calcFrom, int calcTo)
    {
        m_strip.repaintRows(rows, clockFrom, calcFrom, calcTo);
    }
    void placeCalendar(Place place) { m_calendar.placeAt(place); }
    void repaintCalendar() { m_calendar.redraw(); }
    void showCalendar();
    void hideCalendar() { m_calendar.hide(); }
    void closeBoth();
    // then the requests, whose answers go back to the desk.
    void writeAutostart(AutostartChange change);
    void readAutostart() { m_desk.autostartFound(m_autostart.startsProgram(m_services.executablePath)); }
    void setMenuChecks() { m_menu.setChecks(m_desk.menuChecks()); }
    void copyToSelections(std::string_view text);
    void askForClipboard();
    void showMessage(const char* text) { m_services.showMessage(text, stripArea()); }
    void report(const Failure& failure) { m_services.reportError(failure.text, stripArea()); }
    void openMenu();
    // Runs the file dialog and reads the file chosen, the desk waiting
    // between inputs meanwhile, then hands it what came of it.
    void chooseSheet(std::string_view startPath);

    void report(const Outcome& outcome);
    // The strip's rectangle on the screen, which the dialogs keep clear of;
    // nothing before it is shown.
    std::optional<Rect> stripArea();
    // The zone's file is looked at with each reading, so that a new zone
    // is on the screen from the next second on.
    LocalTime now()
    {
        if (m_zone.changed())
            m_localClock.zoneChanged();
        return m_localClock.at(m_services.wallTime());
    }

    Services m_services;
    ZoneWatch m_zone;
    LocalClock m_localClock;
    Desk m_desk;
    std::string m_iniFileName;
    Autostart m_autostart;
    StripWindow m_strip;
    CalendarWindow m_calendar;
    ContextMenu m_menu;
    TickTimer m_timer;
    Clipboard m_clipboard;
    TextFieldPaste m_fieldPaste;
};
