// Dragging either window: the place follows from the pointer's place on the
// screen and the point grabbed at the press, and the release ends the drag;
// a right-button release on the strip opens the menu.

#include <array>

#include "tests/desk/DeskTest.h"

namespace {

// The desk is given presses, moves and releases directly, and the tests compare the place in the
// returned effects with the place the desk keeps. A press names a point inside the window and a
// move names the pointer on the screen, so the new place is the pointer less the grabbed point.
// Each window has its own drag, which lasts from its press to its release. Where both windows are
// tried in a loop, start() runs again for each turn, so no drag or place carries over.
constexpr std::array roles{WindowRole::strip, WindowRole::calendar};

const char* nameOf(WindowRole role)
{
    return role == WindowRole::strip ? "strip" : "calendar";
}

// An empty result means the effects ask for no move of that window, which is different from a move
// to (0, 0).
std::optional<Place> placeIn(const DeskEffects& effects, WindowRole role)
{
    return role == WindowRole::strip ? effects.screen.stripPlace : effects.screen.calendarPlace;
}

class DeskDragTest : public DeskTest { };

// Places are worked out from the grabbed point and not from the previous move, so no error can
// build up: pointer (313, 402) less (10, 7) gives (303, 395). The last step gives (-50, -4), so a
// window may leave the screen at the left and the top.
TEST_F(DeskDragTest, TheGrabbedPointStaysUnderThePointer)
{
    struct Step {
        Place pointer;
        Place window;
    };
    // Grabbed at (10, 7): the window's corner is always 10 left of and 7
    // above the pointer, however far or often it moves.
    constexpr std::array<Step, 4> path{{
        {{313, 402}, {303, 395}},
        {{310, 407}, {300, 400}},
        {{295, 427}, {285, 420}},
        {{-40, 3}, {-50, -4}},
    }};
    for (const WindowRole role : roles) {
        SCOPED_TRACE(nameOf(role));
        start();
        desk.press(role, {10, 7});
        EXPECT_TRUE(desk.dragging(role));
        for (const Step& step : path) {
            const DeskEffects effects = desk.moveTo(role, step.pointer);
            // The effect tells the windows where to go and the desk keeps its own copy of the
            // place; both must agree after every move.
            EXPECT_EQ(placeIn(effects, role), step.window);
            EXPECT_EQ(desk.place(role), step.window);
        }
        // The same pointer place twice moves nothing further.
        EXPECT_EQ(placeIn(desk.moveTo(role, {-40, 3}), role), (Place{-50, -4}));
        desk.release(role, MouseButton::left);
        EXPECT_FALSE(desk.dragging(role));
    }
}

TEST_F(DeskDragTest, AMoveWithoutAPressOrAfterTheReleaseMovesNothing)
{
    for (const WindowRole role : roles) {
        SCOPED_TRACE(nameOf(role));
        start();
        const Place before = desk.place(role);
        EXPECT_FALSE(placeIn(desk.moveTo(role, {40, 10}), role));
        desk.press(role, {3, 3});
        desk.moveTo(role, {100, 100});
        // A press doesn't say which button it was, and a release with the middle one ends the drag
        // just as the left one does.
        desk.release(role, MouseButton::middle);
        const Place dropped = desk.place(role);
        // Without this, the later check that the place stays put could pass for a drag that never
        // moved the window.
        EXPECT_NE(dropped, before);
        EXPECT_FALSE(placeIn(desk.moveTo(role, {140, 160}), role));
        EXPECT_EQ(desk.place(role), dropped);
        // A new press grabs a new point.
        desk.press(role, {1, 2});
        // The new point (1, 2) gives (299, 298); the old point (3, 3) would have given (297, 297).
        EXPECT_EQ(placeIn(desk.moveTo(role, {300, 300}), role), (Place{299, 298}));
    }
}

TEST_F(DeskDragTest, OnlyTheDraggedWindowMoves)
{
    start();
    const Place calendar = desk.place(WindowRole::calendar);
    desk.press(WindowRole::strip, {3, 3});
    const DeskEffects effects = desk.moveTo(WindowRole::strip, {500, 500});
    EXPECT_FALSE(effects.screen.calendarPlace);
    EXPECT_FALSE(desk.dragging(WindowRole::calendar));
    // The strip's drag is still going on here, yet a move reported for the calendar does nothing,
    // because the calendar itself was not pressed.
    EXPECT_FALSE(desk.moveTo(WindowRole::calendar, {10, 10}).screen.calendarPlace);
    EXPECT_EQ(desk.place(WindowRole::calendar), calendar);
}

TEST_F(DeskDragTest, ARightReleaseEndsTheDragAndOpensTheMenuOnTheStripOnly)
{
    constexpr std::array buttons{MouseButton::left, MouseButton::middle, MouseButton::right};
    for (const WindowRole role : roles) {
        for (const MouseButton button : buttons) {
            SCOPED_TRACE(::testing::Message() << nameOf(role) << ", button " << static_cast<int>(button));
            start();
            desk.press(role, {20, 5});
            desk.moveTo(role, {400, 300});
            const DeskEffects effects = desk.release(role, button);
            EXPECT_FALSE(desk.dragging(role)) << "the drag is over before the menu opens";
            // Of the six pairs of window and button, only the right button on the strip opens the
            // menu.
            EXPECT_EQ(effects.requests.openMenu, role == WindowRole::strip && button == MouseButton::right);
        }
    }
}

TEST_F(DeskDragTest, ADraggedPlaceIsThePlaceSaved)
{
    start();
    tick();
    desk.press(WindowRole::strip, {20, 5});
    desk.moveTo(WindowRole::strip, {420, 305});
    desk.release(WindowRole::strip, MouseButton::left);
    desk.press(WindowRole::calendar, {30, 40});
    desk.moveTo(WindowRole::calendar, {130, 140});
    desk.release(WindowRole::calendar, MouseButton::left);
    // The settings must hold the places after the drags: (420, 305) less (20, 5) is (400, 300) for
    // the strip, and (130, 140) less (30, 40) is (100, 100) for the calendar.
    const Settings saved = desk.SaveParameter();
    EXPECT_EQ((Place{saved.left, saved.top}), (Place{400, 300}));
    EXPECT_EQ((Place{saved.calLeft, saved.calTop}), (Place{100, 100}));
}

} // namespace
