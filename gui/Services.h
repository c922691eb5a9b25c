#pragma once
// What the program takes from the world outside it: the executable's path,
// the clock, the file chooser and the error report. The program passes the
// real ones; the tests pass their own.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "display/Bitmap.h"
#include "desk/WallClock.h"

struct Services {
    using Clock = WallClock;

    // The running executable's full path; the settings file lies beside it.
    std::string executablePath;
    // Where the settings file is; empty: chosen from executablePath at start-up.
    std::string settingsPath;
    // The autostart entry that "start with the desktop" writes and removes.
    std::string autostartPath;
    // The screen's resolution in dots per inch, as the desktop set it:
    // the zoom when the settings name none.
    std::optional<double> screenDpi;
    // The wall clock; empty: the system's. Local time is taken from it with
    // the C library's time zone rules.
    std::function<Clock::time_point()> now;
    // Each dialog is given the strip's rectangle on the screen, to open
    // where it leaves the strip in view (see placeDialog); nothing while the
    // strip is not shown, as for an error report at start-up.
    // Lets the user pick a file, starting from the path chosen the time
    // before; nothing when the user cancels.
    std::function<std::optional<std::string>(const std::string& lastPath, std::optional<Rect> strip)> chooseFile;
    // The one error report: a message box with the failure's text.
    std::function<void(const std::string& text, std::optional<Rect> strip)> reportError;
    // The About box.
    std::function<void(const std::string& text, std::optional<Rect> strip)> showMessage;
    // Whether the timer runs by itself; tests that call tick themselves
    // turn it off.
    bool startTimer = true;

    // The services of the real program, with the settings file the command
    // line named (empty: the one beside the executable).
    static Services forDesktop(std::string settingsPath);

    // The time by the wall clock: now's, or the system's.
    Clock::time_point wallTime() const;
};
