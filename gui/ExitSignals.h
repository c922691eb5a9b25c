#pragma once
// Turns SIGTERM, SIGINT and SIGHUP, which a desktop sends at log-out and a
// terminal on Ctrl+C or hang-up, into one call on the event loop, so that
// the program ends there as "exit" does. The signal handler itself only
// notes the signal: a step under way, such as a save, always runs to its end
// before the call comes. It does not decide what ending means.

#include <functional>

class ExitSignals final {
public:
    explicit ExitSignals(std::function<void()> onSignal);
    ~ExitSignals();
    ExitSignals(const ExitSignals&) = delete;
    ExitSignals& operator=(const ExitSignals&) = delete;

private:
    static void check(void* self);

    std::function<void()> m_onSignal;
};
