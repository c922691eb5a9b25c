#include "shell/gui/X11.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <X11/Xresource.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

// FLTK opens the X input method as soon as the display is open; Xlib then
// reads its locale tables and parses a compose table, which is most of the
// work of an FLTK program's start-up (about 8 of its 11 million
// instructions). The calculator's keys need no input method, and FLTK opens
// one by itself when the pointer first enters one of its windows, so the
// program lets the first attempt, at start-up, fail.
bool deferInputMethod = false;

// FLTK reports the input method it could not open; at start-up that is
// intended.
void ignoreWarning(const char*, ...) {}

// The atoms FLTK and this program ask for before the window is on screen.
// Xlib keeps the atoms it has learnt, so asking for all of them at once
// saves FLTK about forty round trips to the X server, one atom each.
constexpr const char* startupAtoms[] = {
    "WM_DELETE_WINDOW", "WM_PROTOCOLS", "_MOTIF_WM_HINTS", "TARGETS", "CLIPBOARD", "TIMESTAMP",
    "PRIMARY_TIMESTAMP", "CLIPBOARD_TIMESTAMP", "XdndAware", "XdndSelection", "XdndEnter", "XdndTypeList",
    "XdndPosition", "XdndLeave", "XdndDrop", "XdndStatus", "XdndActionCopy", "XdndFinished", "text/uri-list",
    "text/plain;charset=UTF-8", "text/plain;charset=utf-8", "text/plain", "TEXT", "COMPOUND_TEXT",
    "UTF8_STRING", "image/bmp", "image/png", "INCR", "_NET_WM_PID", "_NET_WM_NAME", "_NET_WM_ICON_NAME",
    "_NET_SUPPORTING_WM_CHECK", "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_FULLSCREEN_MONITORS",
    "_NET_WORKAREA", "_NET_WM_ICON", "_NET_ACTIVE_WINDOW", "WM_LOCALE_NAME", "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_ABOVE",
};

} // namespace

// Stands in for Xlib's XOpenIM, which it calls but while the display is
// being opened (see deferInputMethod).
extern "C" XIM XOpenIM(Display* display, XrmDatabase database, char* resourceName, char* resourceClass)
{
    using Open = XIM (*)(Display*, XrmDatabase, char*, char*);
    static const auto xlibOpen = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "XOpenIM"));
    if (deferInputMethod || !xlibOpen)
        return nullptr;
    return xlibOpen(display, database, resourceName, resourceClass);
}

bool openDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "abacino: cannot open the X display %s%s%s; Abacino needs X11 or XWayland.\n",
                     name && *name ? "\"" : "", name && *name ? name : "(DISPLAY is not set)", name && *name ? "\"" : "");
        return false;
    }
    constexpr int atomCount = static_cast<int>(std::size(startupAtoms));
    Atom atoms[atomCount];
    XInternAtoms(display, const_cast<char**>(startupAtoms), atomCount, False, atoms);

    const auto warning = Fl::warning;
    Fl::warning = ignoreWarning;
    deferInputMethod = true;
    fl_open_display(display);
    deferInputMethod = false;
    Fl::warning = warning;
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
