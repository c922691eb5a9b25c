// FLTK's description of a shown window (Fl_X in FL/x.H), read here for
// what the tick needs of it without a call into FLTK's code.
#define FL_INTERNALS

#include "gui/EventLoop.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <sys/select.h>

#include <algorithm>
#include <array>
#include <cstddef>

#include "desk/DirectCall.h"
#include "gui/StripWindow.h"
#include "gui/TickTimer.h"

#ifdef ABACINO_WRAPS_FLTK_LOOP

namespace {

using Callback = void (*)(void*);

// FLTK's timeouts and checks as callback and argument, each once. A
// timeout stays listed until FLTK no longer has it (it ran, or was
// removed); a table that overflows leaves the loop to FLTK for good, since
// a timeout no longer listed could be waiting.
struct Entry {
    Callback callback = nullptr;
    void* argument = nullptr;
};

template <std::size_t tableSize>
struct Table {
    std::array<Entry, tableSize> entries{};
    std::size_t count = 0;
    bool overflowed = false;

    void add(Callback callback, void* argument)
    {
        for (std::size_t i = 0; i < count; ++i)
            if (entries[i].callback == callback && entries[i].argument == argument)
                return;
        if (count == tableSize) {
            overflowed = true;
            return;
        }
        entries[count++] = {callback, argument};
    }
    void remove(Callback callback, void* argument)
    {
        for (std::size_t i = 0; i < count; ++i)
            if (entries[i].callback == callback && entries[i].argument == argument) {
                entries[i] = entries[--count];
                return;
            }
    }
};

unsigned long ticksAlone = 0;

Table<16> timeouts;
// FLTK adds none of its own.
Table<4> checks;

// The descriptors FLTK watches besides the X connection, with the events
// watched on each. One past the table leaves the loop to FLTK for good.
// All zero when unused, so that the table lies with the loop's other data
// the tick reads, not in a page of initialised data of its own.
struct Watched {
    bool used = false;
    int fd = 0;
    int events = 0;
};
std::array<Watched, 8> watched{};
bool watchedOverflowed = false;

void watch(int fd, int events)
{
    for (Watched& entry : watched)
        if (entry.used && entry.fd == fd) {
            entry.events |= events;
            return;
        }
    for (Watched& entry : watched)
        if (!entry.used) {
            entry = {true, fd, events};
            return;
        }
    watchedOverflowed = true;
}

void unwatch(int fd, int events)
{
    for (Watched& entry : watched)
        if (entry.used && entry.fd == fd) {
            entry.events &= ~events;
            if (entry.events == 0)
                entry = {};
        }
}

} // namespace

// The wrapped functions: each notes what FLTK is given and hands it on.
extern "C" {
void __real__ZN2Fl11add_timeoutEdPFvPvES0_(double, Callback, void*);
void __real__ZN2Fl14repeat_timeoutEdPFvPvES0_(double, Callback, void*);
void __real__ZN2Fl9add_checkEPFvPvES0_(Callback, void*);
void __real__ZN2Fl12remove_checkEPFvPvES0_(Callback, void*);
void __real__ZN2Fl6add_fdEiiPFviPvES0_(int, int, void (*)(int, void*), void*);
void __real__ZN2Fl6add_fdEiPFviPvES0_(int, void (*)(int, void*), void*);
void __real__ZN2Fl9remove_fdEii(int, int);
void __real__ZN2Fl9remove_fdEi(int);

void __wrap__ZN2Fl11add_timeoutEdPFvPvES0_(double time, Callback callback, void* argument)
{
    timeouts.add(callback, argument);
    __real__ZN2Fl11add_timeoutEdPFvPvES0_(time, callback, argument);
}

void __wrap__ZN2Fl14repeat_timeoutEdPFvPvES0_(double time, Callback callback, void* argument)
{
    timeouts.add(callback, argument);
    __real__ZN2Fl14repeat_timeoutEdPFvPvES0_(time, callback, argument);
}

void __wrap__ZN2Fl9add_checkEPFvPvES0_(Callback callback, void* argument)
{
    checks.add(callback, argument);
    __real__ZN2Fl9add_checkEPFvPvES0_(callback, argument);
}

void __wrap__ZN2Fl12remove_checkEPFvPvES0_(Callback callback, void* argument)
{
    checks.remove(callback, argument);
    __real__ZN2Fl12remove_checkEPFvPvES0_(callback, argument);
}

void __wrap__ZN2Fl6add_fdEiiPFviPvES0_(int fd, int events, void (*callback)(int, void*), void* argument)
{
    watch(fd, events);
    __real__ZN2Fl6add_fdEiiPFviPvES0_(fd, events, callback, argument);
}

void __wrap__ZN2Fl6add_fdEiPFviPvES0_(int fd, void (*callback)(int, void*), void* argument)
{
    watch(fd, FL_READ);
    __real__ZN2Fl6add_fdEiPFviPvES0_(fd, callback, argument);
}

void __wrap__ZN2Fl9remove_fdEii(int fd, int events)
{
    unwatch(fd, events);
    __real__ZN2Fl9remove_fdEii(fd, events);
}

void __wrap__ZN2Fl9remove_fdEi(int fd)
{
    unwatch(fd, -1);
    __real__ZN2Fl9remove_fdEi(fd);
}
}

namespace {

[[gnu::hot]] bool timeoutsPending()
{
    if (timeouts.overflowed)
        return true;
    for (std::size_t i = 0; i < timeouts.count;) {
        const Entry entry = timeouts.entries[i];
        if (Fl::has_timeout(entry.callback, entry.argument))
            return true;
        timeouts.entries[i] = timeouts.entries[--timeouts.count];
    }
    return false;
}

[[gnu::hot]] bool otherDescriptors(int timerFd)
{
    if (watchedOverflowed)
        return true;
    for (const Watched& entry : watched)
        if (entry.used && !(entry.fd == timerFd && entry.events == FL_READ))
            return true;
    return false;
}

[[gnu::hot]] void runChecks()
{
    // A copy, since a check may remove itself or add another.
    const auto now = checks;
    for (std::size_t i = 0; i < now.count; ++i)
        now.entries[i].callback(now.entries[i].argument);
}

// Whether FLTK has nothing of its own waiting, but perhaps windows to draw.
[[gnu::hot]] bool nothingWaiting(const TickTimer& timer)
{
    return fl_display && timer.descriptor() >= 0 && !Fl::idle && !checks.overflowed
        && !otherDescriptors(timer.descriptor()) && !timeoutsPending();
}

// Draws what changed and sends what waits in Xlib's buffer, as FLTK's wait
// does before it waits: the strip's rows when they are all that is to be
// drawn, else every window as FLTK's loop draws them.
[[gnu::hot]] void flush(StripWindow& strip)
{
    if (Fl::damage()) {
        bool stripAlone = true;
        for (Fl_X* window = Fl_X::first; window; window = window->next)
            if (window->w != &strip && window->w->damage())
                stripAlone = false;
        if (stripAlone && strip.putChangedRows())
            Fl::damage(0);
        else
            Fl::flush();
    }
    XFlush(fl_display);
}

// Waits on the X connection and the timer; true when the timer alone woke
// the loop and its tick was run here.
[[gnu::hot]] bool waitAlone(TickTimer& timer)
{
    const int connection = ConnectionNumber(fl_display);
    const int timerFd = timer.descriptor();
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(connection, &readable);
    FD_SET(timerFd, &readable);
    if (direct::selectReadable(std::max(connection, timerFd) + 1, &readable) <= 0 || FD_ISSET(connection, &readable)
        || !FD_ISSET(timerFd, &readable))
        return false;
    ++ticksAlone;
    timer.expired();
    return true;
}

} // namespace

unsigned long eventLoopTicksAlone()
{
    return ticksAlone;
}

bool eventLoopCanWaitAlone(const TickTimer& timer)
{
    return nothingWaiting(timer) && !Fl::damage() && QLength(fl_display) == 0;
}

[[gnu::hot]] int runEventLoop(TickTimer& timer, StripWindow& strip)
{
    bool alone = false;
    while (Fl_X::first) {
        if (alone) {
            // What FLTK's wait does before it waits, but for the widgets to
            // delete, which FLTK's turn below deleted: its checks, its
            // timeouts and idle callback (either leaves the wait to FLTK),
            // the windows to draw; then a window that could not be drawn
            // or an event read meanwhile leaves it to FLTK too.
            runChecks();
            if (!Fl_X::first)
                break;
            if (nothingWaiting(timer)) {
                flush(strip);
                if (!Fl::damage() && QLength(fl_display) == 0 && waitAlone(timer))
                    continue;
            }
        }
        // FLTK's turn, as Fl::run takes it, and the widgets its events
        // asked to delete, as its next turn would begin with.
        const unsigned long wakes = timer.wakes();
        Fl::wait(1e20);
        Fl::do_widget_deletion();
        // Events come in runs, a person's keys or a drag's moves, and each
        // would cost the loop's select besides FLTK's own; the loop waits
        // alone again once a tick has come in FLTK's wait.
        alone = timer.wakes() != wakes;
    }
    return 0;
}

#else

bool eventLoopCanWaitAlone(const TickTimer&)
{
    return false;
}

unsigned long eventLoopTicksAlone()
{
    return 0;
}

int runEventLoop(TickTimer&, StripWindow&)
{
    return Fl::run();
}

#endif
