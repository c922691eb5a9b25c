#pragma once
// When the clock's next tick comes and what it does. Every tick is due just
// after a wall-clock second begins, so each second is on the screen from its
// start, the first one after start-up included. The timer's first tick,
// which applies the calendar settings from the file, comes no sooner than
// half a second after start-up; a second that begins before then gets a tick
// that only redraws the clock. It knows nothing of timers or windows.

#include <chrono>

enum class TickKind {
    // Redraws the clock row and nothing else.
    clockOnly,
    // The timer's tick: the first one's work, then the clock row.
    timer,
};

struct NextTick {
    std::chrono::nanoseconds delay{};
    TickKind kind = TickKind::timer;
    friend bool operator==(const NextTick&, const NextTick&) = default;
};

class TickSchedule {
public:
    using Clock = std::chrono::system_clock;

    // A tick is due this long after its second begins, so that a timer that
    // fires a little early still reads the new second.
    static constexpr std::chrono::milliseconds lead{4};
    // The timer's first tick waits at least this long after start-up.
    static constexpr std::chrono::milliseconds firstTickWait{500};

    // The wait from now to the next tick and what that tick is to do. The
    // first call is the start-up; each tick then asks for the next as it
    // begins. The time since start-up is counted in ticks, not read from the
    // clock, so a clock set back cannot hold the first tick's work up.
    NextTick next(Clock::time_point now);

private:
    bool m_started = false;
};
