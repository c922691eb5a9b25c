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

#include <type_traits>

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
    // For a listener of a final class that lets the timer call it (a
    // friend): its functions called straight, not through its table of
    // virtual functions, a page of constants that only the tick would read.
    template <class Listener>
        requires std::is_final_v<Listener>
    explicit TickTimer(Listener& listener)
        : TickTimer(static_cast<TickListener&>(listener))
    {
        m_wallTime = wallTimeOf<Listener>;
        m_timerTick = timerTickOf<Listener>;
        m_clockTick = clockTickOf<Listener>;
    }
    ~TickTimer();
    TickTimer(const TickTimer&) = delete;
    TickTimer& operator=(const TickTimer&) = delete;

    // Arms the first tick; start-up is now.
    void start();

    // Whether the timer is the timerfd (else FLTK's timeouts).
    bool onWallClock() const { return m_fd >= 0; }

    // The timerfd, for a loop that waits on it itself; -1 on FLTK's
    // timeouts.
    int descriptor() const { return m_fd; }
    // What the timerfd's becoming readable runs, for that loop.
    void expired() { wake(); }
    // How many times the timer has woken the program, however it did.
    unsigned long wakes() const { return m_wakes; }

private:
    void arm(const NextTick& tick);
    void wake();
    static void fire(void* self);
    static void readable(int fd, void* self);

    template <class Listener>
    [[gnu::hot]] static TickSchedule::Clock::time_point wallTimeOf(TickListener& self)
    {
        return static_cast<Listener&>(self).wallTime();
    }
    template <class Listener>
    [[gnu::hot]] static void timerTickOf(TickListener& self)
    {
        static_cast<Listener&>(self).timerTick();
    }
    template <class Listener>
    [[gnu::hot]] static void clockTickOf(TickListener& self)
    {
        static_cast<Listener&>(self).clockTick();
    }

    TickListener& m_listener;
    TickSchedule::Clock::time_point (*m_wallTime)(TickListener&) = wallTimeOf<TickListener>;
    void (*m_timerTick)(TickListener&) = timerTickOf<TickListener>;
    void (*m_clockTick)(TickListener&) = clockTickOf<TickListener>;
    TickSchedule m_schedule;
    int m_fd = -1;
    bool m_started = false;
    unsigned long m_wakes = 0;
};
