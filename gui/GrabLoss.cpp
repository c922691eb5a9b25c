#include "gui/GrabLoss.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/keysym.h>

namespace {

// The first request of the menu's own: events the X server made before it,
// such as the end of the click's own grab that opened the menu, belong to
// what came before.
unsigned long firstSerial = 0;
bool watching = false;
// Whether the program's menu is open: from its popup until FLTK returns the
// item chosen, its windows hidden by then.
bool menuOpen = false;

bool isOwnWindow(Window xid)
{
    return xid != None && xid != PointerRoot && fl_find(xid) != nullptr;
}

bool atOrAfterMenu(const XAnyEvent& event)
{
    // Serials are compared as the X server counts them, wrapping around.
    return static_cast<long>(event.serial - firstSerial) >= 0;
}

// The keyboard focus went to a window that is none of the program's: set by
// the window manager or by another program. Crossings inside one window,
// and the program's own grabs, are no loss.
bool focusLost(const XFocusChangeEvent& event)
{
    if (event.type != FocusOut || !isOwnWindow(event.window))
        return false;
    if (event.mode == NotifyGrab || event.detail == NotifyInferior || event.detail == NotifyPointer)
        return false;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(fl_display, &focus, &revert);
    return !isOwnWindow(focus);
}

// A grab ends for the program only at its own call, once the menu has
// closed; one that ends while it is open was taken from it, as when the
// window it was made on is unmapped.
bool grabLost(const XEvent& event)
{
    switch (event.type) {
    case EnterNotify:
    case LeaveNotify:
        return event.xcrossing.mode == NotifyUngrab && isOwnWindow(event.xcrossing.window);
    case FocusOut:
        return event.xfocus.mode == NotifyUngrab && isOwnWindow(event.xfocus.window);
    default:
        return false;
    }
}

// The pointer went from one of the program's windows to a surface that is
// no X11 window: a native window or the desktop of a Wayland compositor.
// XWayland then says that the pointer left for the root without moving, so
// the crossing's point still lies inside the window it left; on an X server
// of its own a pointer inside a shown window is in that window, and leaving
// for the root takes it out of the window's area. The click that follows
// reaches no X11 client at all, so this is the last the menu can see of it.
// A window unmapped under the pointer gives the same crossing on any X
// server (a submenu closed by a key, the strip iconified): only a window
// still shown counts. And XWayland reports a move between two of the
// program's windows (from the menu into its submenu, or onto the strip) as
// the same leave with the entry into the other one straight after it.
int entersOwnWindow(Display*, XEvent* event, XPointer found)
{
    if (event->type == EnterNotify && isOwnWindow(event->xcrossing.window))
        *reinterpret_cast<bool*>(found) = true;
    // Nothing is taken from the queue: this only looks.
    return False;
}

bool pointerLeftForNativeSurface(const XCrossingEvent& event)
{
    if (event.type != LeaveNotify || event.mode != NotifyNormal || event.detail != NotifyAncestor ||
        !event.same_screen)
        return false;
    const Fl_Window* window = isOwnWindow(event.window) ? fl_find(event.window) : nullptr;
    if (!window || event.x < 0 || event.y < 0 || event.x >= window->w() || event.y >= window->h())
        return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(fl_display, event.window, &attributes) || attributes.map_state != IsViewable)
        return false;
    // The answer to the request above came after whatever the server sent
    // with the leave, so an entry that belongs to it is in the queue now.
    bool entered = false;
    XEvent unused;
    XCheckIfEvent(fl_display, &unused, entersOwnWindow, reinterpret_cast<XPointer>(&entered));
    return !entered;
}

// The menu's windows, as FLTK shows them: the menu, its submenus and their
// titles.
template <typename Each>
void forEachMenuWindow(Each each)
{
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
        if (window->menu_window() && fl_xid(window))
            each(*window);
    }
}

// Takes the menu's windows off the screen just before FLTK closes them.
// XWayland keeps a closed window's surface for a second when the compositor
// has no xwayland_shell_v1 (weston 10), and the compositor goes on showing it
// there: a click where the menu was then lands on that surface, which belongs
// to no window any more, and the click after a closed menu is lost. Moved
// away first, the surface takes its second elsewhere.
void moveAway(Fl_Window& window)
{
    XMoveWindow(fl_display, fl_xid(&window), -2 * window.w() - 10000, -2 * window.h() - 10000);
}

void moveMenuWindowsAway()
{
    forEachMenuWindow(moveAway);
    XFlush(fl_display);
}

// What FLTK's menu closes on for certain: Escape, and a press outside all of
// its windows. A press or key that chooses an item may open a submenu
// instead, so the menu is moved away only where nothing is left to choose.
bool closesForCertain(const XEvent& event)
{
    if (event.type == KeyPress) {
        XKeyEvent key = event.xkey;
        return XLookupKeysym(&key, 0) == XK_Escape;
    }
    // Buttons 4 to 7 are the wheel's, which FLTK's menu takes as no press.
    if (event.type != ButtonPress || (event.xbutton.button >= 4 && event.xbutton.button <= 7))
        return false;
    bool inside = false;
    forEachMenuWindow([&](Fl_Window& window) {
        const int x = event.xbutton.x_root - window.x();
        const int y = event.xbutton.y_root - window.y();
        inside = inside || (x >= 0 && y >= 0 && x < window.w() && y < window.h());
    });
    return !inside;
}

// What Escape does in the menu: nothing chosen, every menu window closed,
// the menu's loop ended.
void closeMenu()
{
    Fl_Window* menu = Fl::grab();
    if (!menu)
        return;
    moveMenuWindowsAway();
    const int key = Fl::e_keysym;
    Fl::e_keysym = FL_Escape;
    menu->handle(FL_KEYBOARD);
    Fl::e_keysym = key;
}

int onXEvent(void* xevent, void*)
{
    const XEvent& event = *static_cast<const XEvent*>(xevent);
    if (!watching || !atOrAfterMenu(event.xany))
        return 0;
    if ((event.type == FocusOut && focusLost(event.xfocus)) || grabLost(event) ||
        (event.type == LeaveNotify && pointerLeftForNativeSurface(event.xcrossing))) {
        watching = false;
        closeMenu();
    } else if (closesForCertain(event)) {
        watching = false;
        moveMenuWindowsAway();
    }
    // FLTK takes the event as it would anyway.
    return 0;
}

} // namespace

const Fl_Menu_Item* popupClosingOnGrabLoss(const Fl_Menu_Item& menu, int x, int y)
{
    firstSerial = NextRequest(fl_display);
    watching = true;
    menuOpen = true;
    Fl::add_system_handler(onXEvent, nullptr);
    const Fl_Menu_Item* chosen = menu.popup(x, y);
    Fl::remove_system_handler(onXEvent);
    watching = false;
    menuOpen = false;
    return chosen;
}

#ifdef ABACINO_WRAPS_MENU_WINDOW_HIDE
// FLTK's hide of a menu window, as every menu window's close calls it (the
// link puts this in place of it, with --wrap): its windows leave the screen
// first, as above, also where FLTK's own code closes the menu, as when an
// item is chosen or a submenu gives way to another. The menu's last move
// and its close then reach the server one after the other.
extern "C" void __real__ZN14Fl_Menu_Window4hideEv(Fl_Menu_Window* window);

extern "C" void __wrap__ZN14Fl_Menu_Window4hideEv(Fl_Menu_Window* window)
{
    if (menuOpen && fl_xid(window))
        moveAway(*window);
    __real__ZN14Fl_Menu_Window4hideEv(window);
}
#endif
