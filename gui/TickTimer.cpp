#include "gui/TickTimer.h"

#include <FL/Fl.H>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>

namespace {

// The timer the SIGCONT handler arms to expire at once; -1 while there is
// none. There is one strip, and so one timer, in a process.
volatile std::sig_atomic_t continuedTimer = -1;
struct sigaction oldContinue {};

// A stopped program's select is not woken when it runs again: it goes on
// waiting for the tick it was armed for, even when the wall clock was set
// while it stood (as libfaketime sets it, which tells no timer). The timer
// expiring now makes the loop ask the clock at once. On FLTK's timeouts the
// handler's being there is enough: a select interrupted by a handler is not
// resumed with the time it had left, so the loop counts the time that passed
// and runs the timeout that came due while the program stood.
void onContinue(int)
{
    const int fd = continuedTimer;
    if (fd < 0)
        return;
    const int savedErrno = errno;
    itimerspec soon{};
    soon.it_value.tv_nsec = 1;
    timerfd_settime(fd, 0, &soon, nullptr);
    errno = savedErrno;
}

} // namespace

TickTimer::TickTimer(TickListener& listener)
    : m_listener(listener)
{
}

TickTimer::~TickTimer()
{
    if (m_started)
        sigaction(SIGCONT, &oldContinue, nullptr);
    if (m_fd >= 0) {
        continuedTimer = -1;
        Fl::remove_fd(m_fd);
        close(m_fd);
    }
    Fl::remove_timeout(fire, this);
}

void TickTimer::start()
{
    if (m_started)
        return;
    m_started = true;
    m_fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) {
        Fl::add_fd(m_fd, FL_READ, readable, this);
        continuedTimer = m_fd;
    }
    struct sigaction action {};
    action.sa_handler = onContinue;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &action, &oldContinue);
    arm(m_schedule.start(m_wallTime(m_listener)));
}

[[gnu::hot]] void TickTimer::arm(const NextTick& tick)
{
    if (m_fd >= 0) {
        const WallClock::KernelTime due = WallClock::toKernel(tick.due);
        itimerspec when{};
        when.it_value.tv_sec = static_cast<time_t>(due.seconds);
        when.it_value.tv_nsec = static_cast<long>(due.nanoseconds);
        constexpr int flags = TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET;
        if (timerfd_settime(m_fd, flags, &when, nullptr) == 0)
            return;
        if (errno == ECANCELED) {
            // The wall clock was set since the timer was armed, and the
            // kernel arms it again only once the descriptor has been read
            // (a read that says ECANCELED too). Only a set clock costs the
            // read; a tick's wake never makes it.
            std::uint64_t expirations = 0;
            [[maybe_unused]] const ssize_t cleared = read(m_fd, &expirations, sizeof expirations);
            if (timerfd_settime(m_fd, flags, &when, nullptr) == 0)
                return;
        }
        // A kernel that refuses the instant (one past its range) leaves
        // the ticks to FLTK's timeouts from here on.
        continuedTimer = -1;
        Fl::remove_fd(m_fd);
        close(m_fd);
        m_fd = -1;
    }
    Fl::add_timeout(std::chrono::duration<double>(tick.delay).count(), fire, this);
}

[[gnu::hot]] void TickTimer::wake()
{
    ++m_wakes;
    const Wake wake = m_schedule.woken(m_wallTime(m_listener));
    arm(wake.next);
    switch (wake.run) {
    case Wake::Run::clockOnly:
        m_clockTick(m_listener);
        break;
    case Wake::Run::timer:
        m_timerTick(m_listener);
        break;
    case Wake::Run::nothing:
        break;
    }
}

[[gnu::hot]] void TickTimer::fire(void* self)
{
    static_cast<TickTimer*>(self)->wake();
}

[[gnu::hot]] void TickTimer::readable(int, void* self)
{
    // The timer expired, or the wall clock was set (a read would say
    // ECANCELED): either way the clock is read afresh, and arming the timer
    // again clears an expiry, so a tick never reads the descriptor. That
    // keeps the C library's read out of the pages a tick touches; arm()
    // reads it only when the kernel will not arm it before (a set clock).
    static_cast<TickTimer*>(self)->wake();
}
