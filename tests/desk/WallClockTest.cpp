// The wall clock's microseconds: a kernel reading taken toward the past,
// the whole range of 64-bit seconds held at its ends instead of wrapping
// round, and the timer's seconds and nanoseconds given back.

#include <gtest/gtest.h>

#include <time.h>

#include <cstdint>

#include "desk/WallClock.h"

namespace {

using namespace std::chrono_literals;

struct KernelRow {
    std::int64_t seconds;
    std::int64_t nanoseconds;
    WallTime when;
};

TEST(WallClock, AKernelReadingIsTakenTowardThePastAndHeldAtTheEndsOfTheRange)
{
    const KernelRow rows[] = {
        {0, 0, WallTime{0us}},
        {0, 999, WallTime{0us}},
        {0, 1000, WallTime{1us}},
        {1'710'498'030, 4'000'999, WallTime{1'710'498'030s + 4'000us}},
        {-1, 999'999'999, WallTime{-1us}},
        {-1, 0, WallTime{-1s}},
        // 2262-04-12, past the end of nanoseconds in 64 bits.
        {9'223'372'037, 0, WallTime{9'223'372'037s}},
        {9'223'372'036'855, 0, WallTime::max()}, {INT64_MAX, 999'999'999, WallTime::max()},
        {-9'223'372'036'855, 0, WallTime::min()}, {INT64_MIN, 0, WallTime::min()},
    };
    for (const KernelRow& row : rows)
        EXPECT_EQ(WallClock::fromKernel(row.seconds, row.nanoseconds), row.when)
            << row.seconds << " s " << row.nanoseconds << " ns";
}

TEST(WallClock, TheTimersFormIsWholeSecondsTowardThePastAndTheNanosecondsAfterThem)
{
    EXPECT_EQ(WallClock::toKernel(WallTime{1'710'498'031s + 4ms}),
              (WallClock::KernelTime{1'710'498'031, 4'000'000}));
    EXPECT_EQ(WallClock::toKernel(WallTime{-1us}), (WallClock::KernelTime{-1, 999'999'000}));
    EXPECT_EQ(WallClock::toKernel(WallTime{10'000'000'000s + 1us}), (WallClock::KernelTime{10'000'000'000, 1'000}));
}

TEST(WallClock, ReadsTheSystemsClock)
{
    timespec before{};
    clock_gettime(CLOCK_REALTIME, &before);
    const WallTime now = WallClock::now();
    timespec after{};
    clock_gettime(CLOCK_REALTIME, &after);
    EXPECT_GE(now, WallClock::fromKernel(before.tv_sec, before.tv_nsec));
    EXPECT_LE(now, WallClock::fromKernel(after.tv_sec, after.tv_nsec));
}

} // namespace
