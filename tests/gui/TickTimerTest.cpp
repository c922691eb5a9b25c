// The timer on the wall clock in FLTK's event loop: each tick comes once a
// second, just after its second begins and never before; a SIGCONT, as
// when the program continues after a stop, makes it read the clock at once;
// and SIGCONT's handling goes back to the default with the timer.

#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <chrono>
#include <csignal>
#include <vector>

#include "gui/TickTimer.h"

namespace {

using namespace std::chrono;

class Listener final : public TickListener {
public:
    WallTime wallTime() override
    {
        ++reads;
        return WallClock::now();
    }
    void timerTick() override { ticks.push_back(WallClock::now()); }
    void clockTick() override { ticks.push_back(WallClock::now()); }

    int reads = 0;
    std::vector<WallTime> ticks;
};

// Runs the loop until the condition holds or the time is up.
template <typename Condition>
bool waitFor(Condition condition, seconds limit)
{
    const auto end = steady_clock::now() + limit;
    while (!condition() && steady_clock::now() < end)
        Fl::wait(0.1);
    return condition();
}

TEST(TickTimer, EachSecondGetsOneTickJustAfterItBegins)
{
    Listener listener;
    TickTimer timer(listener);
    timer.start();
    ASSERT_TRUE(timer.onWallClock()) << "no timerfd could be made";
    ASSERT_TRUE(waitFor([&] { return listener.ticks.size() >= 3; }, 10s));
    for (std::size_t i = 0; i < listener.ticks.size(); ++i) {
        const WallTime tick = listener.ticks[i];
        EXPECT_GE(tick - floor<seconds>(tick), TickSchedule::lead) << "tick " << i << " came before its time";
        if (i > 0) {
            EXPECT_GT(floor<seconds>(tick), floor<seconds>(listener.ticks[i - 1])) << "two ticks in one second";
        }
    }
}

TEST(TickTimer, ASigcontMakesTheTimerReadTheClockAtOnce)
{
    Listener listener;
    {
        TickTimer timer(listener);
        timer.start();
        ASSERT_TRUE(waitFor([&] { return !listener.ticks.empty(); }, 5s));
        const int reads = listener.reads;
        ASSERT_EQ(std::raise(SIGCONT), 0);
        // The next tick is most of a second away; the wake comes well
        // before it, however loaded the machine.
        const auto sent = steady_clock::now();
        EXPECT_TRUE(waitFor([&] { return listener.reads > reads; }, 5s));
        EXPECT_LT(steady_clock::now() - sent, 900ms);
    }
    struct sigaction now { };
    sigaction(SIGCONT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

} // namespace
