#include "gui/TickTimer.h"

#include <FL/Fl.H>

TickTimer::TickTimer(TickListener& listener)
    : m_listener(listener)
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
    const NextTick tick = m_schedule.next(m_listener.wallTime());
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
        timer->m_listener.clockTick();
        break;
    case TickKind::timer:
        timer->m_listener.timerTick();
        break;
    }
}
