#pragma once
// The strip's one-second timer, armed as the core's TickSchedule says, each
// tick handed to its listener as the timer's tick or a redraw of the clock
// alone. It decides nothing about the time.
//
// The timer is a timerfd on the wall clock itself, watched by FLTK's event
// loop: armed for the instant the next tick is due, it wakes the program
// then however the wait went, at once when the wall clock is set either
// way, and at once when the program runs again after a stop (SIGCONT). A
// relative FLTK timeout could do none of these: it counts the time it waits
// by gettimeofday, ignores a clock set back, resumes a stopped wait with the
// time it had left, and shortens a timeout added in a late callback by the
// lateness the wait from the wall clock already left out. Where no timerfd
// can be made, FLTK's timeouts are the timer, and a tick that comes before
// its second only arms the timer again; the SIGCONT handler is there too,
// so that a stopped wait is not resumed with the time it had left.

#include "desk/TickSchedule.h"

// What the ticks go to, and the wall clock they are timed by.
class TickListener {
public:
    virtual TickSchedule::Clock::time_point wallTime() = 0;
    virtual void timerTick() = 0;
    virtual void clockTick() = 0;

protected:
    ~TickListener() = default;
};

class TickTimer {
public:
    explicit TickTimer(TickListener& listener);
    ~TickTimer();
    TickTimer(const TickTimer&) = delete;
    TickTimer& operator=(const TickTimer&) = delete;

    // Arms the first tick; start-up is now.
    void start();

    // Whether the timer is the timerfd (else FLTK's timeouts).
    bool onWallClock() const { return m_fd >= 0; }

private:
    void arm(const NextTick& tick);
    void wake();
    static void fire(void* self);
    static void readable(int fd, void* self);

    TickListener& m_listener;
    TickSchedule m_schedule;
    int m_fd = -1;
    bool m_started = false;
};
