// The shown windows on the X server: what they put on the screen, which one
// the window manager keeps above, and where they stay once shown.

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/x.H>

#include <chrono>
#include <vector>

#include "tests/gui/Events.h"
#include "tests/gui/Pictures.h"
#include "tests/gui/Waiting.h"
#include "tests/gui/WindowTest.h"

namespace {

// Blacks out a block of the picture, for parts that buttons cover.
void blackOut(Bitmap& picture, Rect area)
{
    picture.rectangle(area, colour::black, colour::black);
}

std::vector<Atom> netWmState(Fl_Window& window)
{
    const Atom state = XInternAtom(fl_display, "_NET_WM_STATE", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    if (XGetWindowProperty(fl_display, fl_xid(&window), state, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &remaining, &data)
            == Success
        && data) {
        const auto* values = reinterpret_cast<const Atom*>(data);
        atoms.assign(values, values + count);
        XFree(data);
    }
    return atoms;
}

bool hasState(Fl_Window& window, const char* name)
{
    const Atom wanted = XInternAtom(fl_display, name, False);
    for (const Atom atom : netWmState(window))
        if (atom == wanted)
            return true;
    return false;
}

// The window that has the keyboard: the one the window manager calls active
// where one runs, else the X server's input focus.
Window activeWindow()
{
    const Atom active = XInternAtom(fl_display, "_NET_ACTIVE_WINDOW", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), active, 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &remaining, &data)
            == Success
        && data) {
        const Window window = count == 1 ? *reinterpret_cast<const Window*>(data) : 0;
        XFree(data);
        return window;
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(fl_display, &focus, &revert);
    return focus;
}

// Handles events until the window stands at the place expected, on the
// screen and in FLTK's idea of its place, or two seconds have passed; gives
// the place on the screen. A window manager with much to do may first show
// the window where FLTK created it, and take the move back a moment later.
ScreenPlace settledPlace(Fl_Window& window, ScreenPlace expected)
{
    // Counted in time, not in rounds: a wait ends at every event, and a
    // window being mapped brings many. The place must hold at two readings
    // in a row: while the window manager takes a window into its frame, a
    // reading can find it at the frame's passing place for a moment.
    ScreenPlace seen;
    int readingsInPlace = 0;
    handleEventsUntil([&] {
        seen = realPlace(window);
        const bool inPlace = seen == expected && ScreenPlace{window.x(), window.y()} == expected;
        readingsInPlace = inPlace ? readingsInPlace + 1 : 0;
        return readingsInPlace == 2;
    });
    return seen;
}

class WindowPlaceTest : public WindowTest { };

TEST_F(WindowPlaceTest, TheMainWindowShowsItsDrawingSurfaceOneToOne)
{
    open();
    events::type(strip(), "c-12.5");
    ASSERT_EQ(strip().w(), 54);
    ASSERT_EQ(strip().h(), 24);
    // Cell 0 of the clock row lies under the two small buttons.
    const Rect buttons{0, 0, 6, 12};
    Bitmap expected = crop(desk().image(), 0, 0, 54, 24);
    blackOut(expected, buttons);
    EXPECT_TRUE(samePicture(shownPicture(strip(), expected, buttons), expected));
}

TEST_F(WindowPlaceTest, TheCalendarShowsItsPictureOneToOne)
{
    open();
    events::type(strip(), "d");
    const Rect buttons{48, 72, 120, 84};
    Bitmap expected = crop(desk().view().image(), 0, 0, 120, 84);
    blackOut(expected, buttons);
    EXPECT_TRUE(samePicture(shownPicture(cal(), expected, buttons), expected));
}

TEST_F(WindowPlaceTest, OnlyTheMainWindowIsKeptAboveOthers)
{
    open();
    events::type(strip(), "d");
    handleEventsUntil([&] { return hasState(strip(), "_NET_WM_STATE_ABOVE"); });
    EXPECT_TRUE(hasState(strip(), "_NET_WM_STATE_ABOVE"));
    EXPECT_FALSE(hasState(cal(), "_NET_WM_STATE_ABOVE"));
}

TEST_F(WindowPlaceTest, OnlyTheMainWindowHasATaskbarEntry)
{
    open();
    events::type(strip(), "d");
    handleEventsUntil([&] { return !hasState(strip(), "_NET_WM_STATE_SKIP_TASKBAR"); });
    EXPECT_FALSE(hasState(strip(), "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_TRUE(hasState(cal(), "_NET_WM_STATE_SKIP_TASKBAR"));
}

// The window manager takes a new window into a frame of its own; the strip
// must still be where the settings put it, on the screen and in the
// window's own idea of its place, which drags and "save settings" use.
TEST_F(WindowPlaceTest, ShownWindowsStayWhereTheSettingsPutThem)
{
    constexpr int starts = 30;
    int misplaced = 0;
    for (int start = 0; start < starts; ++start) {
        const int left = 200 + 10 * start;
        const int top = 150 + 5 * start;
        writeSettings("[Calc]\nLeft=" + std::to_string(left) + "\nTop=" + std::to_string(top) + "\n");
        open();
        const ScreenPlace real = realPlace(strip());
        if (strip().x() != left || strip().y() != top || real.x != left || real.y != top) {
            ++misplaced;
            ADD_FAILURE() << "start " << start << ": settings " << left << "," << top << ", the window thinks "
                          << strip().x() << "," << strip().y() << ", the screen has it at " << real.x << "," << real.y;
        }
    }
    EXPECT_EQ(misplaced, 0) << "of " << starts << " starts";
}

// FLTK moves a window onto the screen as it maps it; places from the
// settings file or a drag are kept as they are, on the screen or not, at
// every showing, and "save settings" writes them back unchanged.
TEST_F(WindowPlaceTest, PlacesOffTheScreenAreKeptAtEveryShowing)
{
    // The strip shows 29 x 22 pixels of itself, the calendar 30 x 34.
    const std::string text = "[Calc]\nLeft=-25\nTop=-2\nWidth=9\nHeight=24\nCalDisp=1\nCalLeft=1250\nCalTop=990\n";
    writeSettings(text);
    open();
    EXPECT_EQ(settledPlace(strip(), {-25, -2}), (ScreenPlace{-25, -2}));
    EXPECT_EQ(strip().x(), -25);
    EXPECT_EQ(strip().y(), -2);
    app().tick();
    ASSERT_TRUE(cal().shown());
    EXPECT_EQ(settledPlace(cal(), {1250, 990}), (ScreenPlace{1250, 990}));

    cal().position(-20, 1000);
    app().run(MenuCommand::flipCalendar);
    ASSERT_FALSE(cal().shown());
    app().run(MenuCommand::flipCalendar);
    EXPECT_EQ(settledPlace(cal(), {-20, 1000}), (ScreenPlace{-20, 1000})) << "shown again";
    EXPECT_EQ(cal().x(), -20);
    EXPECT_EQ(cal().y(), 1000);

    app().run(MenuCommand::saveSettings);
    EXPECT_EQ(readSettings(), "[Calc]\nLeft=-25\nTop=-2\nWidth=9\nHeight=24\nCalDisp=1\nCalLeft=-20\nCalTop=1000\n");
    EXPECT_TRUE(errors.empty());
}

// A window with less than a glyph cell on the screen cannot be grabbed: it
// is brought to the nearest place wholly on the screen when shown, and
// again when the screens change under it (FLTK passes RandR's notice on as
// FL_SCREEN_CONFIGURATION_CHANGED). The places it is brought to are saved.
TEST_F(WindowPlaceTest, AWindowOutOfReachIsBroughtBackWhenShownAndWhenTheScreensChange)
{
    int sx = 0;
    int sy = 0;
    int sw = 0;
    int sh = 0;
    Fl::screen_xywh(sx, sy, sw, sh, 0);
    ASSERT_EQ(Fl::screen_count(), 1);
    writeSettings("[Calc]\nLeft=5000\nTop=5000\nWidth=9\nHeight=24\nCalDisp=1\nCalLeft=3000\nCalTop=500\n");
    open();
    const ScreenPlace corner{sx + sw - 54, sy + sh - 24};
    EXPECT_EQ(settledPlace(strip(), corner), corner);
    app().tick();
    ASSERT_TRUE(cal().shown());
    EXPECT_EQ(settledPlace(cal(), {sx + sw - 120, 500}), (ScreenPlace{sx + sw - 120, 500}));
    app().run(MenuCommand::saveSettings);
    EXPECT_EQ(readSettings(), "[Calc]\nLeft=" + std::to_string(corner.x) + "\nTop=" + std::to_string(corner.y)
                                  + "\nWidth=9\nHeight=24\nCalDisp=1\nCalLeft=" + std::to_string(sx + sw - 120)
                                  + "\nCalTop=500\n");

    // As if the screen had shrunk under both windows: the strip wholly off
    // it, the calendar with 10 of its rows on it.
    strip().placeAt({sx + sw + 100, 100});
    cal().placeAt({sx + 10, sy + sh - 10});
    ASSERT_EQ(settledPlace(cal(), {sx + 10, sy + sh - 10}), (ScreenPlace{sx + 10, sy + sh - 10}));
    Fl::handle(FL_SCREEN_CONFIGURATION_CHANGED, nullptr);
    EXPECT_EQ(settledPlace(strip(), {sx + sw - 54, 100}), (ScreenPlace{sx + sw - 54, 100}));
    EXPECT_EQ(settledPlace(cal(), {sx + 10, sy + sh - 84}), (ScreenPlace{sx + 10, sy + sh - 84}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(WindowPlaceTest, ShowingTheCalendarMakesItTheActiveWindow)
{
    open();
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(::testing::Message() << "showing " << showing);
        app().run(MenuCommand::flipCalendar);
        waitUntilMapped(cal());
        handleEventsUntil([&] { return activeWindow() == fl_xid(&cal()); });
        EXPECT_EQ(activeWindow(), fl_xid(&cal()));
        app().run(MenuCommand::flipCalendar);
        settle();
    }
}

} // namespace
