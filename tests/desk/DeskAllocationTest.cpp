// The desk's key and tick paths run all day: once started, they must not
// touch the heap. The test program counts every allocation
// (tests/support/AllocationCount) while keys and ticks run.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string_view>

#include "desk/Desk.h"
#include "tests/support/AllocationCount.h"

namespace {
TEST(DeskAllocation, KeysTicksAndTheLocalTimeAllocateNothing)
{
    Desk desk;
    const auto wallClock = WallClock::now();
    LocalTime now = localTime(wallClock);
    Settings settings;
    settings.height = 24;
    desk.FormCreate(settings, now);
    desk.clockTick(now);
    desk.tick(now);
    // The allocation counter itself is trusted only if it sees this one.
    const long beforeProbe = allocationCount();
    // Through a volatile pointer, so the compiler cannot leave the pair out.
    int* volatile probe = new int(1);
    delete probe;
    ASSERT_EQ(allocationCount(), beforeProbe + 1);

    const long before = allocationCount();
    bool failed = false;
    for (const char key : std::string_view("1234.5*67=89/3=0.25-7+1=\x7f"
                                           "5lCDc")) {
        const int code = key == '\x7f' ? keyCode::deleteKey : 0;
        failed |= desk.pressKey({.code = code, .text = {&key, 1}}, now).requests.failure.has_value();
    }
    // Backspace replays the entry, Escape resets, a copy fills the desk's
    // text and an accepted paste types its number: all in fixed buffers.
    const std::array<KeyInput, 4> editKeys{{
        {.code = keyCode::backspace, .text = "\b"},
        {.code = 'c', .text = "\x03", .control = true},
        {.code = keyCode::escape, .text = "\x1b"},
        {.code = 'v', .text = "\x16", .control = true},
    }};
    failed |= desk.pressKey({.code = 0, .text = "7"}, now).requests.failure.has_value();
    for (const KeyInput& key : editKeys)
        failed |= desk.pressKey(key, now).requests.failure.has_value();
    failed |= desk.paste(" -12,5E1\n").requests.failure.has_value();
    LocalClock clock;
    for (int second = 0; second < 90; ++second) {
        now = clock.at(wallClock + std::chrono::seconds(second));
        failed |= desk.tick(now).requests.failure.has_value();
        failed |= desk.clockTick(now).requests.failure.has_value();
    }
    const long made = allocationCount() - before;

    EXPECT_FALSE(failed);
    EXPECT_EQ(made, 0);
}
} // namespace
