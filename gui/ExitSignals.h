#pragma once
// Turns SIGTERM, SIGINT and SIGHUP, which a desktop sends at log-out and a
// terminal on Ctrl+C or hang-up, into one call on the event loop, so that
// the program ends there as "exit" does. The signal handler itself only
// notes the signal: a step under way, such as a save, always runs to its end
// before the call comes. It does not decide what ending means; it only
// makes sure that no loop of a menu, dialog or box holds the ending up.

#include <functional>

class ExitSignals final {
public:
    explicit ExitSignals(std::function<void()> onSignal);
    ~ExitSignals();
    ExitSignals(const ExitSignals&) = delete;
    ExitSignals& operator=(const ExitSignals&) = delete;

    // Whether a signal's call has come: the loops of the file dialog and
    // the menu ask it, so that nothing is loaded or chosen once the program
    // is ending, and start-up asks it before showing anything.
    static bool ending();

    // Ends every loop that may be running: an open menu as Escape would,
    // and the loop of every dialog and box by hiding every window, after
    // which the main loop ends too. Should some loop not end, the process
    // ends with status 0 within half a second anyway, as a signal must end
    // the program whatever is open.
    static void endEveryLoop();

private:
    static void check(void* self);

    std::function<void()> m_onSignal;
};
