// The clock's ticks: each just after its second begins, from the first one
// on; the timer's first tick no sooner than half a second after start-up;
// and after the wall clock is set either way, or the program stopped and
// continued, the second the clock then reads at once and every later one
// just after it begins. The wall clock here is the test's own.

#include <gtest/gtest.h>

#include <array>

#include "desk/TickSchedule.h"

namespace {

using namespace std::chrono_literals;
using Run = Wake::Run;

// 2024-03-15 10:20:30 UTC, a whole second.
const WallTime second{std::chrono::seconds{1710498030}};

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
        const WallTime start = second + row.startedInto;
        const NextTick first = schedule.start(start);
        EXPECT_EQ(first, (NextTick{second + 1004ms, row.firstDelay, row.firstKind}));
        const Wake wake = schedule.woken(start + first.delay);
        EXPECT_EQ(wake.run, row.firstKind == TickKind::timer ? Run::timer : Run::clockOnly);
        EXPECT_EQ(wake.next, (NextTick{second + 2004ms, 1000ms, TickKind::timer}));
    }
}

// One wake of a schedule started at `second`, in a sequence: when the timer
// woke, what it is to run, and the tick it is armed for next.
struct WakeRow {
    WallClock::duration at;
    Run run;
    WallClock::duration due;
    TickKind kind;
    const char* what;
};

void expectWakes(TickSchedule& schedule, const WakeRow* rows, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const WakeRow& row = rows[i];
        const Wake wake = schedule.woken(second + row.at);
        EXPECT_EQ(wake.run, row.run) << row.what;
        EXPECT_EQ(wake.next, (NextTick{second + row.due, row.due - row.at, row.kind})) << row.what;
    }
}

TEST(TickSchedule, LaterTicksAreDueJustAfterTheNextSecondBeginsHoweverLateTheyCame)
{
    TickSchedule schedule;
    (void)schedule.start(second);
    constexpr WakeRow rows[] = {
        {1004ms, Run::timer, 2004ms, TickKind::timer, "on time"},
        {2900ms, Run::timer, 3004ms, TickKind::timer, "a late tick"},
        {3999ms, Run::timer, 4004ms, TickKind::timer, "a very late tick"},
        {5000ms, Run::timer, 6004ms, TickKind::timer, "a tick on the second, a second late"},
        {6004ms + 1us, Run::timer, 7004ms, TickKind::timer, "a microsecond late"},
    };
    expectWakes(schedule, rows, std::size(rows));
}

TEST(TickSchedule, AWakeBeforeTheTickIsDueShowsANewSecondAtOnceAndArmsTheTickByTheClockAsItNowReads)
{
    // The wall clock set back an hour, back two seconds, forward half a
    // second within a second and across one, then a stop and continue:
    // the wake each brings, and the ticks after it.
    TickSchedule schedule;
    (void)schedule.start(second);
    // Times in milliseconds from `second`.
    constexpr WakeRow rows[] = {
        {1004ms, Run::timer, 2004ms, TickKind::timer, "the tick before the steps"},
        {-3598800ms, Run::clockOnly, -3597996ms, TickKind::timer, "set back an hour at 1.200: that second at once"},
        {-3597996ms, Run::timer, -3596996ms, TickKind::timer, "its next second"},
        {-3599800ms, Run::clockOnly, -3598996ms, TickKind::timer, "set back two seconds at .200"},
        {-3598996ms, Run::timer, -3597996ms, TickKind::timer, "its next second"},
        {-3598500ms, Run::nothing, -3597996ms, TickKind::timer, "forward 0.3 s within the second"},
        {-3597996ms, Run::timer, -3596996ms, TickKind::timer, "the next second, once"},
        {-3596998ms, Run::clockOnly, -3595996ms, TickKind::timer, "forward 0.502 s at .500, to before its tick"},
        {-3595996ms, Run::timer, -3594996ms, TickKind::timer, "then on time"},
        {-3594700ms, Run::timer, -3593996ms, TickKind::timer, "forward 0.6 s at .700, past its tick: that tick"},
        {-3594500ms, Run::nothing, -3593996ms, TickKind::timer, "continued within the second it stopped in"},
        {-3588300ms, Run::timer, -3587996ms, TickKind::timer, "continued six seconds later"},
    };
    expectWakes(schedule, rows, std::size(rows));
}

TEST(TickSchedule, TheTimersFirstTickWaitsForItsTurnWhateverTheClockDoesBeforeIt)
{
    // Started late in a second, the first tick only redraws the clock; a
    // clock set back before it keeps that, and the timer's work comes with
    // the tick after it, not with the wake.
    TickSchedule schedule;
    EXPECT_EQ(schedule.start(second + 800ms).kind, TickKind::clockOnly);
    constexpr WakeRow rows[] = {
        {-9100ms, Run::clockOnly, -8996ms, TickKind::clockOnly, "set back ten seconds"},
        {-8996ms, Run::clockOnly, -7996ms, TickKind::timer, "the first tick"},
        {-7996ms, Run::timer, -6996ms, TickKind::timer, "the timer's first tick"},
    };
    expectWakes(schedule, rows, std::size(rows));
}

} // namespace
