#include "gui/X11.h"

#include "gui/ScreenQueries.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xresource.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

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
void ignoreWarning(const char*, ...)
{
}

// The atoms FLTK and this program ask for before the window is on screen
// and as it is first mapped. Xlib keeps the atoms it has learnt, so asking
// for all of them at once saves about forty round trips to the X server,
// one atom each.
constexpr const char* startupAtoms[] = {
    "WM_DELETE_WINDOW",
    "WM_PROTOCOLS",
    "_MOTIF_WM_HINTS",
    "TARGETS",
    "CLIPBOARD",
    "TIMESTAMP",
    "PRIMARY_TIMESTAMP",
    "CLIPBOARD_TIMESTAMP",
    "XdndAware",
    "XdndSelection",
    "XdndEnter",
    "XdndTypeList",
    "XdndPosition",
    "XdndLeave",
    "XdndDrop",
    "XdndStatus",
    "XdndActionCopy",
    "XdndFinished",
    "text/uri-list",
    "text/plain;charset=UTF-8",
    "text/plain;charset=utf-8",
    "text/plain",
    "TEXT",
    "COMPOUND_TEXT",
    "UTF8_STRING",
    "image/bmp",
    "image/png",
    "INCR",
    "_NET_WM_PID",
    "_NET_WM_NAME",
    "_NET_WM_ICON_NAME",
    "_NET_SUPPORTING_WM_CHECK",
    "_NET_WM_STATE",
    "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_FULLSCREEN_MONITORS",
    "_NET_WORKAREA",
    "_NET_WM_ICON",
    "_NET_ACTIVE_WINDOW",
    "WM_LOCALE_NAME",
    "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_ABOVE",
    "_NET_WM_STATE_STICKY",
    "_NET_WM_DESKTOP",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
};

// The kinds of X error noted so far: an error's code with the request that
// met it. Any client can make the program's requests fail (a requestor
// window destroyed before the answer gives BadWindow), so each kind is noted
// once, and after a few kinds none more: stderr never fills up.
struct ErrorKind {
    unsigned char errorCode;
    unsigned char requestCode;
    unsigned char minorCode;
};
constexpr int notedKinds = 16;
std::array<ErrorKind, notedKinds> errorsNoted{};
int errorKindCount = 0;

// Whether the error is the first of its kind; the count goes one past the
// table for the kinds that no longer fit, and stops there.
bool firstOfItsKind(const XErrorEvent& error)
{
    for (int i = 0; i < std::min(errorKindCount, notedKinds); ++i) {
        const ErrorKind& kind = errorsNoted[static_cast<std::size_t>(i)];
        if (kind.errorCode == error.error_code && kind.requestCode == error.request_code
            && kind.minorCode == error.minor_code)
            return false;
    }
    if (errorKindCount > notedKinds)
        return false;
    if (errorKindCount < notedKinds)
        errorsNoted[static_cast<std::size_t>(errorKindCount)] = {error.error_code, error.request_code, error.minor_code};
    ++errorKindCount;
    return true;
}

// A request the X server refused is noted, and the program goes on: Xlib's
// own handler would end it, whichever request of whichever part failed.
// Only Xlib's tables are read here; a handler must send no request.
int noteXError(Display* display, XErrorEvent* error)
{
    if (!firstOfItsKind(*error))
        return 0;
    if (errorKindCount > notedKinds) {
        std::fputs("abacino: more kinds of X error; they are not noted\n", stderr);
        return 0;
    }
    char what[128] = "";
    XGetErrorText(display, error->error_code, what, sizeof what);
    char number[32];
    std::snprintf(number, sizeof number, "%d", error->request_code);
    char request[128] = "";
    XGetErrorDatabaseText(display, "XRequest", number, number, request, sizeof request);
    std::fprintf(stderr,
                 "abacino: the X server refused a request (%s: %s, resource 0x%lx); going on, and not noting this "
                 "kind again\n",
                 request, what, error->resourceid);
    return 0;
}

// A lost connection to the X server ends the program at once, with nothing
// saved: nothing can be shown any more, and Xlib gives no way back.
int connectionLost(Display*)
{
    constexpr char message[] = "abacino: the connection to the X server was lost\n";
    [[maybe_unused]] const auto written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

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

bool openDisplay(const std::string& displayName)
{
    if (!displayName.empty())
        setenv("DISPLAY", displayName.c_str(), 1);
    // Before the first request: the handlers hold for every display.
    XSetErrorHandler(noteXError);
    XSetIOErrorHandler(connectionLost);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "abacino: cannot open the X display %s%s%s; Abacino needs X11 or XWayland.\n",
                     name && *name ? "\"" : "", name && *name ? name : "(DISPLAY is not set)",
                     name && *name ? "\"" : "");
        return false;
    }
    // FLTK asks about RandR as it opens the display and about Xinerama as
    // it first places a window; the questions go with the atoms instead.
    screens::askAhead(display);
    constexpr int atomCount = static_cast<int>(std::size(startupAtoms));
    Atom atoms[atomCount];
    XInternAtoms(display, const_cast<char**>(startupAtoms), atomCount, False, atoms);

    const auto warning = Fl::warning;
    Fl::warning = ignoreWarning;
    deferInputMethod = true;
    fl_open_display(display);
    deferInputMethod = false;
    Fl::warning = warning;
    // FLTK asks about the screens as it first places a window; asked now,
    // once FLTK hears of their changes, the answers come while the program
    // makes its windows.
    screens::askScreensAhead(display);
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
    XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

// The desktop number EWMH reserves for "on every desktop".
constexpr long everyDesktop = 0xFFFFFFFF;
constexpr long fromApplication = 1;

// One _NET_WM_STATE request.
void changeState(Window xid, StateChange change, const char* state)
{
    sendToManager(
        xid, "_NET_WM_STATE",
        {static_cast<long>(change), static_cast<long>(XInternAtom(fl_display, state, False)), 0, fromApplication});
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

void showInPlace(Fl_Window& window)
{
    const bool mapping = !window.shown();
    window.show();
    // FLTK creates the X window at the place it moved onto the screen and
    // leaves x() and y() as they were (or as the window's own show put them
    // within reach); the move back goes out in the same batch of requests
    // as the map, before anything is drawn.
    if (mapping && window.shown())
        XMoveWindow(fl_display, fl_xid(&window), window.x(), window.y());
}

void requestPlace(Fl_Window& window)
{
    if (window.shown())
        XMoveWindow(fl_display, fl_xid(&window), window.x(), window.y());
}

namespace {

// The 32-bit items (windows, atoms) of a property of the root window, at
// most maxItems of them; none when it is missing or of another type.
std::vector<unsigned long> rootPropertyItems(Atom property, Atom wantedType, long maxItems)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), property, 0, maxItems, False, wantedType,
                           &type, &format, &count, &remaining, &data)
            == Success
        && type == wantedType && format == 32 && data) {
        // Xlib hands 32-bit items out as longs.
        const auto* first = reinterpret_cast<const unsigned long*>(data);
        items.assign(first, first + count);
    }
    if (data)
        XFree(data);
    return items;
}

// An EWMH window manager names a window of its own on the root window.
bool windowManagerRuns()
{
    return rootPropertyItems(XInternAtom(fl_display, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW, 1).size() == 1;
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

namespace {

// _NET_WM_MOVERESIZE's directions, of which the program asks for two.
constexpr long moveByPointer = 8;
constexpr long cancelMove = 11;

} // namespace

bool managerMovesOnRequest()
{
    if (!windowManagerRuns())
        return false;
    const Atom wanted = XInternAtom(fl_display, "_NET_WM_MOVERESIZE", False);
    const auto supported = rootPropertyItems(XInternAtom(fl_display, "_NET_SUPPORTED", False), XA_ATOM, 4096);
    return std::find(supported.begin(), supported.end(), wanted) != supported.end();
}

bool serverIsXWayland()
{
    static const bool xwayland = screens::serverIsXWayland(fl_display);
    return xwayland;
}

bool buttonStillDown(int button)
{
    if (button < 1 || button > 5)
        return false;
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    if (!XQueryPointer(fl_display, RootWindow(fl_display, fl_screen), &root, &child, &rootX, &rootY, &x, &y, &mask))
        return false;
    return (mask & (Button1Mask << (button - 1))) != 0;
}

void handDragToManager(Fl_Window& window, int xRoot, int yRoot, int button)
{
    const Window xid = fl_xid(&window);
    if (!xid)
        return;
    // The manager takes the pointer for the move; the press's own grab
    // would keep it from doing so.
    XUngrabPointer(fl_display, CurrentTime);
    sendToManager(xid, "_NET_WM_MOVERESIZE", {xRoot, yRoot, moveByPointer, button, fromApplication});
    XFlush(fl_display);
}

void cancelManagerDrag(Fl_Window& window)
{
    const Window xid = fl_xid(&window);
    if (!xid)
        return;
    sendToManager(xid, "_NET_WM_MOVERESIZE", {0, 0, cancelMove, 0, fromApplication});
    XFlush(fl_display);
}

namespace {

// What FLTK 1.3 selects on every top-level window, less KeyReleaseMask and
// KeymapStateMask. A key release would wake the program once more for each
// key typed, only for FLTK to note the key as up again and send an FL_KEYUP
// that the windows drop; a keymap state comes with every focus and crossing
// and also only updates FLTK's table of keys held, which the program never
// reads (Fl::event_key(key) and Fl::get_key), and which FLTK's other windows,
// the dialogs, set right again from their own keymap states.
constexpr long usedEvents = ExposureMask | StructureNotifyMask | KeyPressMask | FocusChangeMask | ButtonPressMask
                            | ButtonReleaseMask | EnterWindowMask | LeaveWindowMask | PropertyChangeMask
                            | PointerMotionMask;

} // namespace

// FLTK's input context, made when the pointer first enters a window and
// again for each window that takes the keyboard; FLTK 1.3 does not ask it
// which events it filters, as it selects key releases on every window anyway.
extern XIC fl_xim_ic;

namespace {

// Whether an input method server has registered on the display (in the
// root window's XIM_SERVERS), asked once. Without one, Xlib's own input
// method serves: it asks for key releases too, but reads them only to
// finish a braille character typed with the braille dot keys, which the
// calculator has no use for.
bool inputMethodServerRuns()
{
    static const bool runs = [] {
        const Atom servers = XInternAtom(fl_display, "XIM_SERVERS", True);
        if (servers == None)
            return false;
        return !rootPropertyItems(servers, XA_ATOM, 64).empty();
    }();
    return runs;
}

// The events the input method reads, which its context filters.
long inputMethodEvents()
{
    if (!fl_xim_ic || !inputMethodServerRuns())
        return 0;
    unsigned long filtered = 0;
    if (XGetICValues(fl_xim_ic, XNFilterEvents, &filtered, nullptr))
        return 0;
    return static_cast<long>(filtered);
}

} // namespace

void selectUsedEvents(Fl_Window& window, SelectedEvents& last)
{
    const Window xid = fl_xid(&window);
    if (!xid)
        return;
    const long mask = usedEvents | inputMethodEvents();
    if (xid == last.window && mask == last.mask)
        return;
    XSelectInput(fl_display, xid, mask);
    last = {xid, mask};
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
