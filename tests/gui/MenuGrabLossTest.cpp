// The strip's menu under the crossings an X server sends while it is open:
// the pointer leaving for a surface that is no X11 window (a Wayland
// compositor's desktop or native window, as XWayland reports it) closes the
// menu as Escape would, and the crossings of a pointer that moves about on
// an X server of its own leave it open.

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/keysym.h>

#include <array>
#include <string_view>

#include "tests/gui/Events.h"
#include "tests/gui/WindowTest.h"

namespace {

// Where a crossing takes the pointer: a point of the menu window given as
// fractions of its size (outside it below 0 or above 1), and what X says of
// the crossing.
struct Crossing {
    double fx;
    double fy;
    int detail;
};

// A sequence of events as an X server sends them to the menu window: the
// pointer moves onto the menu's first item, then crosses out.
struct Sequence {
    std::string_view name;
    Crossing leave;
    // Whether the pointer moves on at the point the crossing gave, as it
    // does over the root window of an X server of its own.
    bool motionAfter;
    // Whether the pointer enters the strip straight after, as XWayland
    // reports a move from the menu onto another of the program's windows.
    bool entersStrip;
    bool closes;
};

// XWayland: the pointer left for a native surface, so it says the pointer is
// in the root without moving it, at the last point the menu saw, and sends
// nothing more; or it left for the strip, and the entry follows. An X server
// of its own: the pointer left for the root or for another window at a point
// outside the menu, and moves on there.
constexpr std::array<Sequence, 4> sequences{{
    {"XWayland: the pointer leaves for the compositor's desktop", {0.5, 0.06, NotifyAncestor}, false, false, true},
    {"XWayland: the pointer leaves the menu for the strip", {0.5, 0.06, NotifyAncestor}, false, true, false},
    {"X11: the pointer leaves the menu for the empty desktop", {1.6, 0.06, NotifyAncestor}, true, false, false},
    {"X11: the pointer leaves the menu for another window", {1.6, 0.06, NotifyNonlinear}, true, false, false},
}};

void send(Window xid, XEvent& event, long mask)
{
    XSendEvent(fl_display, xid, False, mask, &event);
    XFlush(fl_display);
}

XEvent pointerEvent(int type, Fl_Window& menu, int x, int y)
{
    XEvent event{};
    XCrossingEvent& e = event.xcrossing;
    e.type = type;
    e.display = fl_display;
    e.window = fl_xid(&menu);
    e.root = RootWindow(fl_display, fl_screen);
    e.subwindow = None;
    e.time = CurrentTime;
    e.x = x;
    e.y = y;
    e.x_root = menu.x() + x;
    e.y_root = menu.y() + y;
    e.same_screen = True;
    return event;
}

// What the menu's own loop went through.
struct Visit {
    const Sequence* sequence = nullptr;
    Fl_Window* strip = nullptr;
    bool opened = false;
    bool openAfterCrossing = false;
};

// A second after the crossing: the menu is still open or not; an open one
// is closed with Escape so the test goes on.
void afterCrossing(void* data)
{
    auto* visit = static_cast<Visit*>(data);
    Fl_Window* menu = Fl::grab();
    if (visit)
        visit->openAfterCrossing = menu != nullptr;
    if (!menu)
        return;
    Fl::e_keysym = FL_Escape;
    menu->handle(FL_KEYBOARD);
}

// Inside the menu's loop: the pointer comes onto the first item, then the
// sequence's crossing.
void crossOut(void* data)
{
    auto* visit = static_cast<Visit*>(data);
    Fl_Window* menu = Fl::grab();
    visit->opened = menu != nullptr;
    if (!menu)
        return;
    const Window xid = fl_xid(menu);
    const int inX = menu->w() / 2;
    const int inY = menu->h() * 6 / 100;
    XEvent enter = pointerEvent(EnterNotify, *menu, inX, inY);
    enter.xcrossing.mode = NotifyNormal;
    enter.xcrossing.detail = NotifyAncestor;
    send(xid, enter, EnterWindowMask);
    XEvent motion = pointerEvent(MotionNotify, *menu, inX, inY);
    motion.xmotion.is_hint = NotifyNormal;
    send(xid, motion, PointerMotionMask);

    const Crossing& leave = visit->sequence->leave;
    const int outX = static_cast<int>(menu->w() * leave.fx);
    const int outY = static_cast<int>(menu->h() * leave.fy);
    XEvent crossing = pointerEvent(LeaveNotify, *menu, outX, outY);
    crossing.xcrossing.mode = NotifyNormal;
    crossing.xcrossing.detail = leave.detail;
    send(xid, crossing, LeaveWindowMask);
    if (visit->sequence->entersStrip) {
        XEvent entry = pointerEvent(EnterNotify, *visit->strip, 10, 5);
        entry.xcrossing.mode = NotifyNormal;
        entry.xcrossing.detail = NotifyAncestor;
        send(fl_xid(visit->strip), entry, EnterWindowMask);
    }
    if (visit->sequence->motionAfter) {
        XEvent on = pointerEvent(MotionNotify, *menu, outX + 5, outY + 3);
        send(xid, on, PointerMotionMask);
    }
    Fl::add_timeout(1.0, afterCrossing, visit);
}

class MenuGrabLossTest : public WindowTest {};

TEST_F(MenuGrabLossTest, ThePointerLeavingForANativeSurfaceClosesTheMenuAndNothingElseDoes)
{
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        open();
        const int height = strip().h();
        Visit visit{&sequence, &strip()};
        Fl::add_timeout(0.2, crossOut, &visit);
        events::press(strip(), 3, 20, 5);
        events::release(strip(), 3, 20, 5);
        Fl::remove_timeout(crossOut, &visit);
        Fl::remove_timeout(afterCrossing, &visit);
        ASSERT_TRUE(visit.opened) << "no menu opened on the right click";
        EXPECT_EQ(visit.openAfterCrossing, !sequence.closes);
        EXPECT_EQ(Fl::grab(), nullptr) << "the menu's grab outlived it";
        EXPECT_EQ(strip().h(), height) << "the item under the pointer was chosen";
    }
}

} // namespace

namespace {

// How a menu is closed, as X events to its window.
enum class Close { escapeKey, pressOutside, wheelOutside, pointerLeftForDesktop, itemChosen };

struct Closing {
    std::string_view name;
    Close how;
    bool closes;
};

constexpr std::array<Closing, 5> closings{{
    {"Escape", Close::escapeKey, true},
    {"a press outside the menu", Close::pressOutside, true},
    {"the wheel turned outside the menu, which closes nothing", Close::wheelOutside, false},
    {"the pointer leaving for the compositor's desktop", Close::pointerLeftForDesktop, true},
    // FLTK's own code closes the menu here, as it returns the item.
    {"a click on the first item, \"show calc\"", Close::itemChosen, true},
}};

// The last place the server gave the window before it was unmapped, and
// whether it was unmapped at all.
struct LastPlace {
    bool unmapped = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Watches the menu window through a connection of its own, as the
// compositor sees it: where the window was last put before it went.
struct Watch {
    Display* display = nullptr;
    const Closing* closing = nullptr;
    Window menu = None;
    bool opened = false;
    LastPlace shown;
};

void closeIt(void* data)
{
    auto* watch = static_cast<Watch*>(data);
    Fl_Window* menu = Fl::grab();
    watch->opened = menu != nullptr;
    if (!menu)
        return;
    watch->menu = fl_xid(menu);
    XSelectInput(watch->display, watch->menu, StructureNotifyMask);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(watch->display, watch->menu, &attributes))
        watch->shown = {false, attributes.x, attributes.y, attributes.width, attributes.height};
    switch (watch->closing->how) {
    case Close::escapeKey: {
        XEvent key = pointerEvent(KeyPress, *menu, 5, 5);
        key.xkey.keycode = XKeysymToKeycode(fl_display, XK_Escape);
        key.xkey.state = 0;
        send(watch->menu, key, KeyPressMask);
        break;
    }
    case Close::pressOutside:
    case Close::wheelOutside: {
        XEvent press = pointerEvent(ButtonPress, *menu, -15, -15);
        press.xbutton.button = watch->closing->how == Close::pressOutside ? Button1 : Button4;
        send(watch->menu, press, ButtonPressMask);
        break;
    }
    case Close::pointerLeftForDesktop: {
        XEvent leave = pointerEvent(LeaveNotify, *menu, 5, 5);
        leave.xcrossing.mode = NotifyNormal;
        leave.xcrossing.detail = NotifyAncestor;
        send(watch->menu, leave, LeaveWindowMask);
        break;
    }
    case Close::itemChosen: {
        const int x = menu->w() / 2;
        const int y = menu->h() * 6 / 100;
        XEvent motion = pointerEvent(MotionNotify, *menu, x, y);
        motion.xmotion.is_hint = NotifyNormal;
        send(watch->menu, motion, PointerMotionMask);
        for (const int type : {ButtonPress, ButtonRelease}) {
            XEvent click = pointerEvent(type, *menu, x, y);
            click.xbutton.button = Button1;
            click.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
            send(watch->menu, click, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask);
        }
        break;
    }
    }
    Fl::add_timeout(1.0, afterCrossing, nullptr);
}

LastPlace lastPlaceBeforeUnmap(Display* display, Window window, LastPlace place)
{
    XSync(display, False);
    XEvent event;
    while (!place.unmapped && XCheckWindowEvent(display, window, StructureNotifyMask, &event)) {
        if (event.type == ConfigureNotify) {
            place.x = event.xconfigure.x;
            place.y = event.xconfigure.y;
            place.width = event.xconfigure.width;
            place.height = event.xconfigure.height;
        }
        place.unmapped = event.type == UnmapNotify || event.type == DestroyNotify;
    }
    return place;
}

class MenuCloseTest : public WindowTest {};

TEST_F(MenuCloseTest, TheMenuLeavesTheScreenBeforeItsWindowsCloseSoThatNoSurfaceOfItStaysUnderThePointer)
{
    Display* watcher = XOpenDisplay(DisplayString(fl_display));
    ASSERT_NE(watcher, nullptr);
    for (const Closing& closing : closings) {
        SCOPED_TRACE(closing.name);
        open();
        const int height = strip().h();
        Watch watch{watcher, &closing, None, false, {}};
        Fl::add_timeout(0.2, closeIt, &watch);
        events::press(strip(), 3, 20, 5);
        events::release(strip(), 3, 20, 5);
        Fl::remove_timeout(closeIt, &watch);
        // The second's timeout still waiting: the menu closed by itself.
        const bool closed = Fl::has_timeout(afterCrossing, nullptr);
        Fl::remove_timeout(afterCrossing, nullptr);
        ASSERT_TRUE(watch.opened) << "no menu opened on the right click";
        EXPECT_EQ(closed, closing.closes);
        EXPECT_EQ(strip().h() != height, closing.how == Close::itemChosen) << "the strip's row as chosen";
        // A menu left open was closed by the test's own Escape, which FLTK
        // takes with no X event. With FLTK linked in, every close of a menu
        // window takes it away first, that one too; otherwise the menu stayed
        // where it was shown until then.
#ifdef ABACINO_WRAPS_MENU_WINDOW_HIDE
        const bool away = true;
#else
        const bool away = closing.closes && closing.how != Close::itemChosen;
#endif
        const LastPlace place = lastPlaceBeforeUnmap(watcher, watch.menu, watch.shown);
        EXPECT_TRUE(place.unmapped);
        EXPECT_EQ(place.x + place.width <= 0 && place.y + place.height <= 0, away)
            << "the menu was last at " << place.x << "," << place.y << " " << place.width << "x" << place.height;
    }
    XCloseDisplay(watcher);
}

} // namespace
