#pragma once
// The strip's one-second timer: FLTK timeouts armed as the core's
// TickSchedule says, each tick handed to its listener as the timer's tick or
// a redraw of the clock alone. It decides nothing about the time.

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

private:
    void arm();
    static void fire(void* self);

    TickListener& m_listener;
    TickSchedule m_schedule;
    TickKind m_armed = TickKind::timer;
};
