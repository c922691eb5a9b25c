// The clock's ticks: each just after its second begins, from the first one
// on; the timer's first tick no sooner than half a second after start-up.

#include <gtest/gtest.h>

#include <array>

#include "desk/TickSchedule.h"

namespace {

using namespace std::chrono_literals;
using Clock = TickSchedule::Clock;

// 2024-03-15 10:20:30 UTC, a whole second.
const Clock::time_point second{std::chrono::seconds{1710498030}};

struct StartRow {
    std::chrono::milliseconds startedInto;
    std::chrono::milliseconds firstDelay;
    TickKind firstKind;
};

TEST(TickSchedule, TheFirstTickComesAsTheNextSecondBeginsAndOnlyThenDoesTheTimersWorkIfHalfASecondHasPassed)
{
    // Started this far into a second: the first tick's wait and kind. A
    // clock-only tick is followed a second later by the timer's first tick.
    constexpr std::array<StartRow, 7> rows{{
        {0ms, 1004ms, TickKind::timer},
        {200ms, 804ms, TickKind::timer},
        {504ms, 500ms, TickKind::timer},
        {505ms, 499ms, TickKind::clockOnly},
        {600ms, 404ms, TickKind::clockOnly},
        {999ms, 5ms, TickKind::clockOnly},
        {996ms, 8ms, TickKind::clockOnly},
    }};
    for (const StartRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "started " << row.startedInto.count() << " ms into a second");
        TickSchedule schedule;
        const Clock::time_point start = second + row.startedInto;
        const NextTick first = schedule.next(start);
        EXPECT_EQ(first, (NextTick{row.firstDelay, row.firstKind}));
        const NextTick next = schedule.next(start + first.delay);
        EXPECT_EQ(next, (NextTick{1000ms, TickKind::timer}));
    }
}

TEST(TickSchedule, LaterTicksAreDueJustAfterTheNextSecondBeginsHoweverLateTheyCame)
{
    TickSchedule schedule;
    (void)schedule.next(second);
    EXPECT_EQ(schedule.next(second + 1004ms), (NextTick{1000ms, TickKind::timer}));
    EXPECT_EQ(schedule.next(second + 1900ms), (NextTick{104ms, TickKind::timer})) << "a late tick";
    EXPECT_EQ(schedule.next(second + 2999ms), (NextTick{5ms, TickKind::timer})) << "a very late tick";
    EXPECT_EQ(schedule.next(second + 3000ms), (NextTick{1004ms, TickKind::timer})) << "a tick on the second";
    EXPECT_EQ(schedule.next(second + 3000ms + 1us), (NextTick{1004ms - 1us, TickKind::timer}));
    EXPECT_EQ(schedule.next(second - 3600s + 20ms), (NextTick{984ms, TickKind::timer})) << "the clock set back an hour";
}

} // namespace
