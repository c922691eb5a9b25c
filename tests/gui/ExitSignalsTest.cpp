// SIGTERM, SIGINT and SIGHUP reach the event loop as one call each, and the
// process lives on until that call has ended it; the defaults come back
// when the program lets go of them.

#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <pthread.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "gui/ExitSignals.h"
#include "tests/gui/Waiting.h"

namespace {

TEST(ExitSignals, EachSignalToEndIsOneCallOnTheEventLoop)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        int calls = 0;
        {
            const ExitSignals signals([&calls] { ++calls; });
            // Without the handler the test program would end right here.
            ASSERT_EQ(std::raise(signal), 0);
            EXPECT_EQ(calls, 0) << "the call comes from the loop, not from the handler";
            handleEventsUntil([&] { return calls != 0; });
            Fl::wait(0.05);
            EXPECT_EQ(calls, 1) << strsignal(signal);
        }
        struct sigaction now { };
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << strsignal(signal);
    }
}

TEST(ExitSignals, ASignalWhileTheLoopWaitsEndsTheWait)
{
    // The signal comes a tenth of a second into a wait of a minute, from
    // another thread, to the thread that runs the loop.
    using namespace std::chrono_literals;
    int calls = 0;
    const ExitSignals signals([&calls] { ++calls; });
    const pthread_t loop = pthread_self();
    const auto started = std::chrono::steady_clock::now();
    std::thread sender([loop] {
        std::this_thread::sleep_for(100ms);
        pthread_kill(loop, SIGTERM);
    });
    Fl::wait(60.0);
    sender.join();
    Fl::wait(0.0);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 30s) << "the wait ran to its end";
}

TEST(ExitSignals, SignalsBeforeTheLoopRunsAreOneCall)
{
    int calls = 0;
    const ExitSignals signals([&calls] { ++calls; });
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(std::raise(SIGHUP), 0);
    for (int i = 0; i < 3; ++i)
        Fl::wait(0.0);
    EXPECT_EQ(calls, 1);
}

} // namespace
