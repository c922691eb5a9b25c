#include "gui/ExitSignals.h"

#include <FL/Fl.H>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::array exitSignals = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, for the handler; one set of signals per process.
volatile std::sig_atomic_t writeEnd = -1;

void onSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t ignored = write(writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

ExitSignals::ExitSignals(std::function<void()> onSignal_)
    : m_onSignal(std::move(onSignal_))
{
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
        return;
    m_readEnd = ends[0];
    writeEnd = ends[1];
    Fl::add_fd(m_readEnd, FL_READ, onPipe, this);
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Calls the signal breaks into are resumed, so a save in progress
    // never sees EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : exitSignals)
        sigaction(signal, &action, nullptr);
}

ExitSignals::~ExitSignals()
{
    if (m_readEnd < 0)
        return;
    for (const int signal : exitSignals)
        std::signal(signal, SIG_DFL);
    Fl::remove_fd(m_readEnd);
    close(m_readEnd);
    close(writeEnd);
    writeEnd = -1;
}

void ExitSignals::onPipe(int fd, void* self)
{
    char bytes[64];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
    static_cast<ExitSignals*>(self)->m_onSignal();
}
