#include "gui/TickTimer.h"

#include <FL/Fl.H>

#include <utility>

TickTimer::TickTimer(Now now, std::function<void()> onTimerTick, std::function<void()> onClockTick)
    : m_now(std::move(now))
    , m_onTimerTick(std::move(onTimerTick))
    , m_onClockTick(std::move(onClockTick))
{
}

TickTimer::~TickTimer()
{
    Fl::remove_timeout(fire, this);
}

void TickTimer::start()
{
    arm();
}

[[gnu::hot]] void TickTimer::arm()
{
    // A fresh timeout for each tick, measured from the wall clock, so that a
    // late tick, a suspend or a clock change cannot shift the phase for good.
    const NextTick tick = m_schedule.next(m_now());
    m_armed = tick.kind;
    Fl::add_timeout(std::chrono::duration<double>(tick.delay).count(), fire, this);
}

[[gnu::hot]] void TickTimer::fire(void* self)
{
    auto* timer = static_cast<TickTimer*>(self);
    const TickKind kind = timer->m_armed;
    timer->arm();
    switch (kind) {
    case TickKind::clockOnly:
        timer->m_onClockTick();
        break;
    case TickKind::timer:
        timer->m_onTimerTick();
        break;
    }
}
