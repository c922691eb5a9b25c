#include "shell/gui/X11.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>

bool openDisplay(const std::string& name)
{
    if (!name.empty())
        setenv("DISPLAY", name.c_str(), 1);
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
