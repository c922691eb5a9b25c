// Dialogs open where the strip stays in view: below it, above it, beside it,
// and on the screen.

#include <gtest/gtest.h>

#include <vector>

#include "desk/DialogPlace.h"

namespace {

struct PlaceCase {
    const char* what;
    Rect strip;
    DialogSpot expected;
};

bool overlaps(Rect a, Rect b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(DialogPlace, LeavesTheStripInViewOnTheScreen)
{
    const Rect screen{0, 0, 1024, 768};
    constexpr int w = 300;
    constexpr int h = 100;
    const std::vector<PlaceCase> cases = {
        {"the first start's place: below", {200, 200, 254, 224}, {200, 256}},
        {"at the bottom of the screen: above", {200, 740, 254, 764}, {200, 608}},
        {"at the right edge: below, kept on the screen", {1000, 200, 1024, 212}, {692, 244}},
        {"a screen-high strip at the left: to its right", {0, 0, 54, 768}, {86, 32}},
        {"a screen-high strip at the right: to its left", {970, 0, 1024, 768}, {638, 32}},
    };
    for (const PlaceCase& c : cases) {
        const DialogSpot spot = placeDialog(c.strip, w, h, screen);
        EXPECT_EQ(spot, c.expected) << c.what;
        // The frame around the dialog as well as the dialog stay off the strip.
        const Rect framed{spot.left - 4, spot.top - dialogFrameAllowance + 4, spot.left + w + 4, spot.top + h + 4};
        EXPECT_FALSE(overlaps(framed, c.strip)) << c.what;
        EXPECT_TRUE(spot.left >= 0 && spot.top >= 0 && spot.left + w <= 1024 && spot.top + h <= 768) << c.what;
    }
}

TEST(DialogPlace, WithNoRoomAnywhereStaysOnTheScreen)
{
    const DialogSpot spot = placeDialog({0, 0, 1024, 768}, 300, 100, {0, 0, 1024, 768});
    EXPECT_TRUE(spot.left >= 0 && spot.top >= 0 && spot.left + 300 <= 1024 && spot.top + 100 <= 768);
}

} // namespace
