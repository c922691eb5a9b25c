// SIGTERM, SIGINT and SIGHUP reach the event loop as one call each, and the
// process lives on until that call has ended it; the defaults come back
// when the program lets go of them.

#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <csignal>

#include "gui/ExitSignals.h"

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
            for (int i = 0; i < 40 && calls == 0; ++i)
                Fl::wait(0.05);
            Fl::wait(0.05);
            EXPECT_EQ(calls, 1) << strsignal(signal);
        }
        struct sigaction now { };
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << strsignal(signal);
    }
}

} // namespace
