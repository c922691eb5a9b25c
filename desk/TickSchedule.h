#pragma once
// When the clock's next tick comes and what it does. Every tick is due just
// after a wall-clock second begins, so each second is on the screen from its
// start, the first one after start-up included. The timer's first tick,
// which applies the calendar settings from the file, comes no sooner than
// half a second after start-up; a second that begins before then gets a tick
// that only redraws the clock. It knows nothing of timers or windows.
//
// The timer is armed for the instant a tick is due by the wall clock, and
// wakes early when the wall clock is set or the program runs again after a
// stop; what such a wake does is decided here too, from the wall clock
// alone.

#include <chrono>

#include "desk/WallClock.h"

enum class TickKind {
    // Redraws the clock row and nothing else.
    clockOnly,
    // The timer's tick: the first one's work, then the clock row.
    timer,
};

struct NextTick {
    // When it is due, by the wall clock, and how long that is from now.
    WallTime due{};
    WallClock::duration delay{};
    TickKind kind = TickKind::timer;
    friend bool operator==(const NextTick&, const NextTick&) = default;
};

// What a wake of the timer is to do now: run a tick of that kind, or
// nothing; and the tick to arm the timer for next.
struct Wake {
    enum class Run { nothing, clockOnly, timer };
    Run run = Run::nothing;
    NextTick next;
    friend bool operator==(const Wake&, const Wake&) = default;
};

class TickSchedule {
public:
    using Clock = WallClock;

    // A tick is due this long after its second begins, so that a timer that
    // fires a little early still reads the new second.
    static constexpr std::chrono::milliseconds lead{4};
    // The timer's first tick waits at least this long after start-up.
    static constexpr std::chrono::milliseconds firstTickWait{500};

    // The start-up: the first tick, and the second start-up shows.
    NextTick start(WallTime now);

    // The timer woke at `now`: when the tick it was armed for is due, that
    // tick runs and the next is armed. A wake before then (the wall clock
    // set either way, a stop and continue, a timer that fires early) redraws
    // the clock only if the second is not the one last shown, and arms the
    // same tick again for the next second by the clock as it now reads.
    // The time since start-up is counted in ticks, not read from the clock,
    // so a clock set back cannot hold the first tick's work up.
    Wake woken(WallTime now);

private:
    NextTick dueAfter(WallTime now, TickKind kind) const;

    NextTick m_armed;
    std::chrono::sys_seconds m_shown{};
};
