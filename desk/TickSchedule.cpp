#include "desk/TickSchedule.h"

using std::chrono::floor;
using std::chrono::seconds;

[[gnu::hot]] NextTick TickSchedule::dueAfter(WallTime now, TickKind kind) const
{
    const WallTime due = floor<seconds>(now) + seconds{1} + lead;
    return {due, due - now, kind};
}

NextTick TickSchedule::start(WallTime now)
{
    m_shown = floor<seconds>(now);
    m_armed = dueAfter(now, TickKind::timer);
    // Only the first second can begin within half a second of start-up; the
    // timer's first tick is then the one a second later.
    if (m_armed.delay < firstTickWait)
        m_armed.kind = TickKind::clockOnly;
    return m_armed;
}

[[gnu::hot]] Wake TickSchedule::woken(WallTime now)
{
    const auto second = floor<seconds>(now);
    Wake wake;
    if (now >= m_armed.due) {
        wake.run = m_armed.kind == TickKind::timer ? Wake::Run::timer : Wake::Run::clockOnly;
        m_armed = dueAfter(now, TickKind::timer);
    } else {
        if (second != m_shown)
            wake.run = Wake::Run::clockOnly;
        m_armed = dueAfter(now, m_armed.kind);
    }
    if (wake.run != Wake::Run::nothing)
        m_shown = second;
    wake.next = m_armed;
    return wake;
}
