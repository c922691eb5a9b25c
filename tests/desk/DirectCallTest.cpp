/*
 * Checks the direct select and stat calls against real descriptors and paths. The select tests
 * share a fixture with one silent pipe and one holding a byte, and cover a readable descriptor, a
 * closed one and a wait broken by a signal; the stat test sets the answer beside the library's
 * own.
 */
#include "desk/DirectCall.h"

#include <gtest/gtest.h>

#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

namespace {

// Two pipes, the second with a byte waiting to be read.
class DirectSelect : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(pipe(m_quiet), 0);
        ASSERT_EQ(pipe(m_ready), 0);
        ASSERT_EQ(write(m_ready[1], "x", 1), 1);
    }
    // Runs even if SetUp stopped half-way; descriptors still at -1 merely make close fail.
    void TearDown() override
    {
        for (const int fd : {m_quiet[0], m_quiet[1], m_ready[0], m_ready[1]})
            close(fd);
    }
    int m_quiet[2] = {-1, -1};
    int m_ready[2] = {-1, -1};
};

TEST_F(DirectSelect, TellsWhichDescriptorsCanBeRead)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(m_quiet[0], &readable);
    FD_SET(m_ready[0], &readable);
    // select wants the highest descriptor plus one, not the number of descriptors.
    const int count = std::max(m_quiet[0], m_ready[0]) + 1;

    EXPECT_EQ(direct::selectReadable(count, &readable), 1);
    EXPECT_TRUE(FD_ISSET(m_ready[0], &readable));
    EXPECT_FALSE(FD_ISSET(m_quiet[0], &readable));
}

TEST_F(DirectSelect, FailsOnAClosedDescriptorAndLeavesErrnoAlone)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(m_quiet[0], &readable);
    close(m_quiet[0]);
    const int count = m_quiet[0] + 1;
    // The number is given up once count is taken, so TearDown cannot close a descriptor that has
    // since been given the same number. The set still names the closed one.
    m_quiet[0] = -1;

    errno = 0;
    EXPECT_EQ(direct::selectReadable(count, &readable), -1);
    EXPECT_EQ(errno, 0);
}

// Does nothing, but has to exist: by default SIGALRM ends the process, and an ignored signal would
// not break the wait.
void onAlarm(int) {}

TEST_F(DirectSelect, ReturnsWhenASignalBreaksTheWait)
{
    struct sigaction action {};
    struct sigaction old {};
    action.sa_handler = onAlarm;
    sigemptyset(&action.sa_mask);
    // As the program's handlers are: the wait still ends, since select is
    // never resumed after a handler.
    action.sa_flags = SA_RESTART;
    // The handler must be in place before the timer runs.
    ASSERT_EQ(sigaction(SIGALRM, &action, &old), 0);
    timer_t timer;
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGALRM;
    ASSERT_EQ(timer_create(CLOCK_MONOTONIC, &event, &timer), 0);
    // Again every 50 ms, so that a wait that began late is broken too.
    itimerspec soon{};
    soon.it_value.tv_nsec = 50'000'000;
    soon.it_interval.tv_nsec = 50'000'000;
    ASSERT_EQ(timer_settime(timer, 0, &soon, nullptr), 0);

    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(m_quiet[0], &readable);
    // Nothing is written to this pipe and its write end stays open, so only the signal can end the
    // wait.
    EXPECT_EQ(direct::selectReadable(m_quiet[0] + 1, &readable), -1);

    // The timer goes first, or a late alarm could meet the restored handling of the signal.
    timer_delete(timer);
    sigaction(SIGALRM, &old, nullptr);
}

TEST(DirectStat, AnswersAsTheLibraryDoes)
{
    struct stat straight {};
    struct stat library {};
    ASSERT_EQ(direct::stat("/", &straight), 0);
    ASSERT_EQ(::stat("/", &library), 0);
    EXPECT_EQ(straight.st_ino, library.st_ino);
    EXPECT_EQ(straight.st_mode, library.st_mode);
    EXPECT_EQ(direct::stat("/no/such/file/here", &straight), -1);
}

} // namespace
