// The events the X server sends the desk's windows: everything FLTK asks for
// on a window of its own but key releases and keymap states, so that a key
// typed wakes the program once, and the calendar asks for the same each time
// it is shown anew.

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/keysym.h>

#include "tests/gui/Events.h"
#include "tests/gui/WindowTest.h"

namespace {

long selectedEvents(Fl_Window& window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(fl_display, fl_xid(&window), &attributes);
    return attributes.your_event_mask;
}

// What FLTK selects on a plain top-level window of its own.
long fltkEvents()
{
    Fl_Window plain(0, 0, 10, 10);
    plain.end();
    plain.show();
    Fl::check();
    const long mask = selectedEvents(plain);
    plain.hide();
    return mask;
}

// Whether an input method server runs on the display, for which the windows
// also select whatever it reads; Xlib's own input method, the one the test
// display has, reads key releases only to finish braille characters.
bool inputMethodServerRuns()
{
    const Atom servers = XInternAtom(fl_display, "XIM_SERVERS", True);
    if (servers == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), servers, 0, 64, False, AnyPropertyType, &type,
                       &format, &count, &remaining, &data);
    if (data)
        XFree(data);
    return count > 0;
}

// Counts the key events of one window as they arrive from the X server.
struct KeyEventCount {
    Window window = 0;
    int presses = 0;
    int releases = 0;

    static int count(void* xevent, void* data)
    {
        const XEvent& event = *static_cast<const XEvent*>(xevent);
        auto& self = *static_cast<KeyEventCount*>(data);
        if (event.xany.window == self.window) {
            self.presses += event.type == KeyPress;
            self.releases += event.type == KeyRelease;
        }
        return 0;
    }
};

// A key event sent to the window as the X server delivers a real one: to
// every client that selected events of that kind on it, and to no other.
void sendKey(Fl_Window& window, int type)
{
    XEvent event{};
    event.xkey.type = type;
    event.xkey.display = fl_display;
    event.xkey.window = fl_xid(&window);
    event.xkey.root = RootWindow(fl_display, fl_screen);
    event.xkey.keycode = XKeysymToKeycode(fl_display, XK_1);
    event.xkey.same_screen = True;
    XSendEvent(fl_display, fl_xid(&window), False, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
}

class EventMaskTest : public WindowTest {};

TEST_F(EventMaskTest, BothWindowsSelectWhatFltkSelectsButKeyReleasesAndKeymapStates)
{
    if (inputMethodServerRuns())
        GTEST_SKIP() << "an input method server runs on this display; the windows select what it reads too";
    open();
    const long expected = fltkEvents() & ~(KeyReleaseMask | KeymapStateMask);
    ASSERT_TRUE(expected & KeyPressMask);
    EXPECT_EQ(selectedEvents(strip()), expected);

    // The calendar's X window is made anew each time it is shown.
    for (int showing = 0; showing < 2; ++showing) {
        events::type(strip(), "d");
        waitUntilMapped(cal());
        ASSERT_TRUE(cal().shown());
        EXPECT_EQ(selectedEvents(cal()), expected) << "showing " << showing;
        events::type(cal(), "d");
        settle();
        ASSERT_FALSE(cal().shown());
    }
}

TEST_F(EventMaskTest, AKeyReleaseNeverReachesTheProgramAndAKeyPressDoes)
{
    if (inputMethodServerRuns())
        GTEST_SKIP() << "an input method server runs on this display; the windows select what it reads too";
    open();
    KeyEventCount counted;
    counted.window = fl_xid(&strip());
    Fl::add_system_handler(KeyEventCount::count, &counted);
    sendKey(strip(), KeyRelease);
    sendKey(strip(), KeyPress);
    sendKey(strip(), KeyRelease);
    settle();
    Fl::remove_system_handler(KeyEventCount::count);
    EXPECT_EQ(counted.presses, 1);
    EXPECT_EQ(counted.releases, 0);
}

} // namespace
