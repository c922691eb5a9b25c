#include "gui/X11.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <cstdio>
#include <cstdlib>

bool openDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "abacino: cannot open the X display %s%s%s; Abacino needs X11 or XWayland.\n",
                     name && *name ? "\"" : "", name && *name ? name : "(DISPLAY is not set)", name && *name ? "\"" : "");
        return false;
    }
    fl_open_display(display);
    return true;
}

namespace {

enum class StateChange : long { remove = 0, add = 1 };

// One _NET_WM_STATE request to the window manager, which owns the property
// of a mapped window.
void changeState(Window xid, StateChange change, const char* state)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xid;
    event.xclient.message_type = XInternAtom(fl_display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(change);
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(fl_display, state, False));
    event.xclient.data.l[2] = 0;
    event.xclient.data.l[3] = 1; // a normal application
    XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

} // namespace

void keepAbove(Fl_Window& window)
{
    const Window xid = fl_xid(&window);
    if (!xid)
        return;
    changeState(xid, StateChange::add, "_NET_WM_STATE_ABOVE");
    changeState(xid, StateChange::remove, "_NET_WM_STATE_SKIP_TASKBAR");
    XFlush(fl_display);
}

void showInPlace(Fl_Window& window)
{
    const bool mapping = !window.shown();
    const int x = window.x();
    const int y = window.y();
    window.show();
    // FLTK creates the X window at the place it moved onto the screen and
    // leaves x() and y() as they were; the move back goes out in the same
    // batch of requests as the map, before anything is drawn.
    if (mapping && window.shown())
        XMoveWindow(fl_display, fl_xid(&window), x, y);
}

void requestPlace(Fl_Window& window)
{
    if (window.shown())
        XMoveWindow(fl_display, fl_xid(&window), window.x(), window.y());
}

namespace {

// An EWMH window manager names a window of its own on the root window.
bool windowManagerRuns()
{
    const Atom check = XInternAtom(fl_display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const bool named = XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &remaining, &data) == Success
        && type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return named;
}

} // namespace

void makeActive(Fl_Window& window)
{
    const Window xid = fl_xid(&window);
    if (!xid)
        return;
    if (windowManagerRuns()) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = xid;
        event.xclient.message_type = XInternAtom(fl_display, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 1; // from an application
        // The time of the key or click that showed the window, by which the
        // window manager tells a request of the user's from a stale one.
        event.xclient.data.l[1] = static_cast<long>(fl_event_time);
        event.xclient.data.l[2] = 0;
        XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        // With nobody to ask, the window takes the keyboard itself; the map
        // request went out before, so it is viewable by now.
        XSetInputFocus(fl_display, xid, RevertToParent, CurrentTime);
    }
    XFlush(fl_display);
}
