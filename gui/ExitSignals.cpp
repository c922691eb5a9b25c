#include "gui/ExitSignals.h"

#include <FL/Fl.H>

#include <array>
#include <csignal>

namespace {

constexpr std::array exitSignals = {SIGTERM, SIGINT, SIGHUP};

// Set by the handler, cleared by the call; one set of signals per process.
volatile std::sig_atomic_t signalled = 0;

void onSignal(int)
{
    signalled = 1;
}

} // namespace

// The loop runs its checks each time it has waited. A signal that comes
// while it waits breaks the wait (select is never resumed after a handler,
// whatever SA_RESTART says), so the call comes at once; one that comes just
// before the wait begins is seen when the wait ends, at the latest at the
// clock's next second. A watched pipe would close that gap, but it would
// also be one more descriptor for the kernel to poll at every tick.
ExitSignals::ExitSignals(std::function<void()> onSignal_)
    : m_onSignal(std::move(onSignal_))
{
    signalled = 0;
    Fl::add_check(check, this);
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // The other calls the signal breaks into are resumed, so a save in
    // progress never sees EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : exitSignals)
        sigaction(signal, &action, nullptr);
}

ExitSignals::~ExitSignals()
{
    for (const int signal : exitSignals)
        std::signal(signal, SIG_DFL);
    Fl::remove_check(check, this);
}

[[gnu::hot]] void ExitSignals::check(void* self)
{
    if (!signalled)
        return;
    signalled = 0;
    static_cast<ExitSignals*>(self)->m_onSignal();
}
