#pragma once
// The few questions about the screens that FLTK asks of the Xinerama and
// RandR libraries at start, asked by the program itself over Xlib, so that
// neither library (nor the Xext and Xrender that RandR's brings) is mapped
// into the process; and, at the first drag, one of the XInput library's.
// Each does what the library's function of the same name (or the one named)
// does, request for request; a test holds the answers against the
// libraries' own.

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace screens {

// One screen of a Xinerama desktop, laid out as Xinerama's own.
struct XineramaScreen {
    int screenNumber;
    short left;
    short top;
    short width;
    short height;
};

// Asks the server about RandR and Xinerama without waiting for its
// answers, which Xlib then reads with the reply of the next request that
// has one: asked just before the display's first atoms, they cost no round
// trip of their own. Does nothing where the display has asked already.
void askAhead(Display* display);

// Asks the server, without waiting for its answers, what the first
// randrSizes (of the default screen), xineramaIsActive and
// xineramaQueryScreens ask, which then take the answers that have come
// meanwhile. Asked as soon as the display is open and FLTK hears of screen
// changes, the answers come while the program makes its windows. A screen
// change seen meanwhile (randrUpdateConfiguration) makes them be asked
// again.
void askScreensAhead(Display* display);

// Whether the server's Xinerama (its own, or the one RandR stands in for)
// is on: False where the server has no Xinerama at all. The screens are
// asked in the same round trip, and a xineramaQueryScreens that follows
// with no other request between takes them.
Bool xineramaIsActive(Display* display);

// The screens of the Xinerama desktop, in a block the caller frees with
// XFree, and their number in *count; nothing (and 0) where the server does
// not answer or has no screens to tell.
XineramaScreen* xineramaQueryScreens(Display* display, int* count);

// One screen size RandR offers, laid out as RandR's own.
struct RandrSize {
    int width;
    int height;
    int widthMillimetres;
    int heightMillimetres;
};

// Whether the server has RandR, and if so the first numbers of its events
// and errors. It also teaches Xlib to read RandR's screen-change notice,
// which Xlib would otherwise drop as an event it does not know.
Bool randrQueryExtension(Display* display, int* eventBase, int* errorBase);

// Asks for RandR's events of the mask (RRScreenChangeNotifyMask and the
// others) on the window.
void randrSelectInput(Display* display, Window window, int mask);

// Takes a screen-change notice (or a root window's ConfigureNotify) into
// Xlib's own idea of the screen's size, as DisplayWidth and DisplayHeight
// give it: a screen turned a quarter turn has its width and height swapped.
// It gives 1 when the event was one of these, else 0.
int randrUpdateConfiguration(XEvent* event);

// The names of the server's input devices, in the order and as the XInput
// library's XListInputDevices gives them; none where the server has no
// XInput.
std::vector<std::string> inputDeviceNames(Display* display);

// Whether the X server is XWayland, the X server of a Wayland desktop: its
// pointers and keyboards are the compositor's, named "xwayland-pointer:13",
// "xwayland-keyboard:13" and so on (as xinput tells it too). One round trip
// (two the first time on a display). Debian 12's Xwayland 22 has no XWAYLAND
// extension to ask for, and the RandR outputs are named XWAYLAND0 there
// but after the compositor's outputs by Debian 13's Xwayland 24 (weston's
// "screen0", mutter's "LVDS1", sway's "X11-1"); the devices' names are the
// same on both, under weston, mutter, sway and kwin_wayland.
bool serverIsXWayland(Display* display);

// The sizes RandR offers for the screen, in a block that stays valid until the next call; their number
// in *count, 0 where the server has no RandR.
RandrSize* randrSizes(Display* display, int screen, int* count);

} // namespace screens
