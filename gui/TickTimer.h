#pragma once
// The strip's one-second timer: FLTK timeouts armed as the core's
// TickSchedule says, each tick handed to one of two callbacks, the timer's
// tick or a redraw of the clock alone. It decides nothing about the time.

#include <functional>

#include "desk/TickSchedule.h"

class TickTimer {
public:
    using Now = std::function<TickSchedule::Clock::time_point()>;

    TickTimer(Now now, std::function<void()> onTimerTick, std::function<void()> onClockTick);
    ~TickTimer();
    TickTimer(const TickTimer&) = delete;
    TickTimer& operator=(const TickTimer&) = delete;

    // Arms the first tick; start-up is now.
    void start();

private:
    void arm();
    static void fire(void* self);

    Now m_now;
    std::function<void()> m_onTimerTick;
    std::function<void()> m_onClockTick;
    TickSchedule m_schedule;
    TickKind m_armed = TickKind::timer;
};
