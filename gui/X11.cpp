#include "gui/X11.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

bool openDisplay(const std::string& displayName)
{
    if (!displayName.empty())
        setenv("DISPLAY", displayName.c_str(), 1);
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

// A message to the window manager about a mapped window, which it owns the
// properties of: the EWMH requests all take this form, with up to five
// numbers and zeros after them.
void sendToManager(Window xid, const char* request, const std::array<long, 5>& data)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xid;
    event.xclient.message_type = XInternAtom(fl_display, request, False);
    event.xclient.format = 32;
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// The desktop number EWMH reserves for "on every desktop".
constexpr long everyDesktop = 0xFFFFFFFF;
constexpr long fromApplication = 1;

// One _NET_WM_STATE request.
void changeState(Window xid, StateChange change, const char* state)
{
    sendToManager(xid, "_NET_WM_STATE",
                  {static_cast<long>(change), static_cast<long>(XInternAtom(fl_display, state, False)), 0,
                   fromApplication});
}

void showOnEveryWorkspace(Window xid)
{
    const Atom normal = XInternAtom(fl_display, "_NET_WM_WINDOW_TYPE_NORMAL", False);
    XChangeProperty(fl_display, xid, XInternAtom(fl_display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&normal), 1);
    sendToManager(xid, "_NET_WM_DESKTOP", {everyDesktop, fromApplication});
    changeState(xid, StateChange::add, "_NET_WM_STATE_STICKY");
    XFlush(fl_display);
}

std::vector<Fl_Window*>& followedWindows()
{
    static std::vector<Fl_Window*> windows;
    return windows;
}

// Sees every X event before FLTK does. A window manager forgets what it was
// asked about a window when the window is unmapped, as the calendar is each
// time it closes, so the requests are made at every MapNotify, when the
// manager has taken the window on.
int onXEvent(void* xevent, void*)
{
    const XEvent& event = *static_cast<const XEvent*>(xevent);
    if (event.type != MapNotify)
        return 0;
    for (Fl_Window* window : followedWindows()) {
        if (fl_xid(window) == event.xmap.window)
            showOnEveryWorkspace(event.xmap.window);
    }
    return 0;
}

} // namespace

void followEveryWorkspace(Fl_Window& window)
{
    if (followedWindows().empty())
        Fl::add_system_handler(onXEvent, nullptr);
    followedWindows().push_back(&window);
}

void keepAbove(Fl_Window& window)
{
    const Window xid = fl_xid(&window);
    if (!xid)
        return;
    changeState(xid, StateChange::add, "_NET_WM_STATE_ABOVE");
    changeState(xid, StateChange::remove, "_NET_WM_STATE_SKIP_TASKBAR");
    XFlush(fl_display);
}

std::optional<double> xftDpiIn(const char* resources)
{
    if (!resources)
        return std::nullopt;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database)
        return std::nullopt;
    std::optional<double> dpi;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        // The whole value must be the number: "192" or "192.5", not "192dpi".
        char* end = nullptr;
        const double number = std::strtod(value.addr, &end);
        while (end && (*end == ' ' || *end == '\t'))
            ++end;
        if (end != value.addr && end && *end == '\0' && number > 0)
            dpi = number;
    }
    XrmDestroyDatabase(database);
    return dpi;
}

std::optional<double> xftDpi()
{
    fl_open_display();
    return fl_display ? xftDpiIn(XResourceManagerString(fl_display)) : std::nullopt;
}
