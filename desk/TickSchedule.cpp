#include "desk/TickSchedule.h"

[[gnu::hot]] NextTick TickSchedule::next(Clock::time_point now)
{
    using std::chrono::floor;
    using std::chrono::seconds;
    const auto due = floor<seconds>(now) + seconds{1} + lead;
    const NextTick tick{due - now, TickKind::timer};
    if (m_started)
        return tick;
    m_started = true;
    // Only the first second can begin within half a second of start-up; the
    // timer's first tick is then the one a second later.
    return tick.delay < firstTickWait ? NextTick{tick.delay, TickKind::clockOnly} : tick;
}
