// A window that would show less than a whole glyph cell on every screen is
// brought to the nearest place wholly on a screen; every other place is
// kept exactly.

#include <gtest/gtest.h>

#include <vector>

#include "desk/WindowReach.h"

namespace {

// The strip at 9 cells with both rows (54 x 24) or the calendar (120 x 84).
Rect at(int left, int top, int width = 54, int height = 24)
{
    return {left, top, left + width, top + height};
}

struct ReachCase {
    const char* what;
    Rect window;
    std::vector<Rect> screens;
    int zoom;
    Rect expected;
};

const Rect screen{0, 0, 1280, 1024};
// Two screens side by side, the right one smaller and lower.
const std::vector<Rect> pair{{0, 0, 1280, 1024}, {1280, 200, 2304, 968}};

TEST(WindowReach, OnlyAWindowWithoutAWholeCellOnAScreenIsMoved)
{
    const std::vector<ReachCase> cases = {
        {"wholly on the screen", at(200, 200), {screen}, 1, at(200, 200)},
        {"left of and above the screen, a cell still in view", at(-48, -12), {screen}, 1, at(-48, -12)},
        {"beyond the bottom right, one cell exactly in view", at(1274, 1012), {screen}, 1, at(1274, 1012)},
        {"5 x 1 pixels in view", at(1275, 1023), {screen}, 1, at(1226, 1000)},
        {"far beyond the bottom right", at(5000, 5000), {screen}, 1, at(1226, 1000)},
        {"far left of the screen, its top kept", at(-3000, 500), {screen}, 1, at(0, 500)},
        {"above the screen with 11 rows in view", at(300, -13), {screen}, 1, at(300, 0)},
        {"a cell in view at zoom 1 is not one at zoom 2", at(1274, 500, 108, 48), {screen}, 2, at(1172, 500, 108, 48)},
        {"two cells in view at zoom 2", at(1268, 1000, 108, 48), {screen}, 2, at(1268, 1000, 108, 48)},
        {"the calendar beyond the right edge", at(1279, 100, 120, 84), {screen}, 1, at(1160, 100, 120, 84)},
        {"the clock row alone, 12 high, half off the top", at(100, -6, 54, 12), {screen}, 1, at(100, 0, 54, 12)},
        {"a window narrower than a cell, wholly in view", at(10, 10, 4, 24), {screen}, 1, at(10, 10, 4, 24)},
        {"on the second screen", at(1500, 300), pair, 1, at(1500, 300)},
        {"in the gap above the second screen: the nearest screen's edge", at(1500, 50), pair, 1, at(1500, 200)},
        {"below both screens, nearer the first", at(600, 1100), pair, 1, at(600, 1000)},
        {"across both screens, a cell on each", at(1260, 300), pair, 1, at(1260, 300)},
        {"a screen made smaller under the window", at(1000, 700), {{0, 0, 800, 600}}, 1, at(746, 576)},
        {"a window larger than the screen: its corner at the screen's", at(5000, 900, 2000, 84), {screen}, 1,
         at(0, 900, 2000, 84)},
        {"no screens at all", at(5000, 5000), {}, 1, at(5000, 5000)},
    };
    for (const ReachCase& c : cases)
        EXPECT_EQ(reachablePlace(c.window, c.screens, 6 * c.zoom, 12 * c.zoom), c.expected) << c.what;
}

} // namespace
