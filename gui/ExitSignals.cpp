#include "gui/ExitSignals.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::array exitSignals = {SIGTERM, SIGINT, SIGHUP};

// Set by the handler, cleared by the call; one set of signals per process.
volatile std::sig_atomic_t signalled = 0;
// Set once the call has been made, until the signals are let go of.
bool calledOnce = false;

// How long the loops get to end before the process ends without them.
constexpr double loopsEndWithin = 0.5;

void endProcess(void*)
{
    // Whatever still runs is a loop that did not end; nothing is saved on
    // exit, so there is nothing left to do but to go.
    if (fl_display)
        XFlush(fl_display);
    std::fflush(nullptr);
    std::_Exit(0);
}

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
    calledOnce = false;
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
    Fl::remove_timeout(endProcess);
    calledOnce = false;
}

bool ExitSignals::ending()
{
    return calledOnce;
}

void ExitSignals::endEveryLoop()
{
    // FLTK's menu loop shows its menus again as long as it runs, and ends
    // only on an event such as Escape, which it takes through its grab.
    if (Fl_Window* menu = Fl::grab()) {
        Fl::e_keysym = FL_Escape;
        menu->handle(FL_KEYBOARD);
    }
    while (Fl_Window* window = Fl::first_window())
        window->hide();
    Fl::add_timeout(loopsEndWithin, endProcess);
}

[[gnu::hot]] void ExitSignals::check(void* self)
{
    if (!signalled)
        return;
    signalled = 0;
    calledOnce = true;
    static_cast<ExitSignals*>(self)->m_onSignal();
}
