/*
 * Compares the bitmaps written by enlarge and copyEnlarged with pictures typed out as text. One
 * source of three by two pixels serves all tests: fromText turns its characters into pixels, and
 * samePicture reports where a result differs from the expected picture. The tests cover
 * whole-picture enlargement, clipped blocks, zooms below one and reuse of the target's memory.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string_view>
#include <vector>

#include "tests/support/AllocationCount.h"
#include "PictureText.h"
#include "display/Enlarge.h"

namespace {

using picture::fromText;
using picture::samePicture;

// Every pixel differs from its neighbours, so a block out of place shows.
const std::vector<std::string_view> sourceRows{
    "Xrn",
    "naX",
};

TEST(Enlarge, EveryPixelBecomesABlockOfItsColour)
{
    const Bitmap source = fromText(sourceRows);
    const std::vector<std::vector<std::string_view>> expected{
        {"Xrn", "naX"},
        {"XXrrnn", "XXrrnn", "nnaaXX", "nnaaXX"},
        {"XXXrrrnnn", "XXXrrrnnn", "XXXrrrnnn", "nnnaaaXXX", "nnnaaaXXX", "nnnaaaXXX"},
    };
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(::testing::Message() << "zoom " << k);
        Bitmap target;
        enlarge(source, k, target);
        EXPECT_TRUE(samePicture(fromText(expected[static_cast<std::size_t>(k - 1)]), target));
    }
    // At zoom 4 the expected picture is worked out by integer division: target pixel (11, 7) must
    // equal source pixel (2, 1).
    Bitmap four;
    enlarge(source, 4, four);
    for (int y = 0; y < four.height(); ++y)
        for (int x = 0; x < four.width(); ++x)
            ASSERT_EQ(four.pixel(x, y), source.pixel(x / 4, y / 4)) << x << ", " << y;
}

struct BlockCase {
    const char* name;
    Rect from;
    // The destination counts in target pixels and is not multiplied by the zoom. With dx -3 and dy
    // -1 at zoom 2, target pixel (0, 0) lies 3 across and 1 down in the block, so it shows source
    // pixel (1, 0), the 'r'.
    int dx, dy;
    std::vector<std::string_view> expected;
};

TEST(Enlarge, ABlockIsClippedToTheTargetAndReadsBlackOutsideTheSource)
{
    const Bitmap source = fromText(sourceRows);
    const std::vector<BlockCase> cases{
        {"one pixel, inside", {1, 0, 2, 1}, 1, 1, {"ggggg", "grrgg", "grrgg", "ggggg"}},
        {"the top row at the left", {0, 0, 3, 1}, 0, 0, {"XXrrn", "XXrrn", "ggggg", "ggggg"}},
        {"negative destination", {0, 0, 3, 2}, -3, -1, {"rnngg", "aXXgg", "aXXgg", "ggggg"}},
        {"past the right and bottom", {0, 0, 3, 2}, 4, 3, {"ggggg", "ggggg", "ggggg", "ggggX"}},
        {"source partly outside", {2, 1, 4, 2}, 0, 0, {"XX..g", "XX..g", "ggggg", "ggggg"}},
        {"empty", {1, 1, 1, 2}, 0, 0, {"ggggg", "ggggg", "ggggg", "ggggg"}},
        {"wholly right of the target", {0, 0, 3, 2}, 5, 0, {"ggggg", "ggggg", "ggggg", "ggggg"}},
        {"as large as ints go",
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         INT_MIN,
         INT_MIN,
         {".....", ".....", ".....", "....."}},
        {"from the start of the int range", {INT_MIN, 0, INT_MAX, 1}, 0, 0, {".....", ".....", "ggggg", "ggggg"}},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Green stands for pixels the copy must leave alone, which keeps them apart from the black
        // written for places outside the source.
        Bitmap target(5, 4, rgb(0, 128, 0));
        copyEnlarged(target, source, c.from, c.dx, c.dy, 2);
        EXPECT_TRUE(samePicture(fromText(c.expected), target));
    }
}

TEST(Enlarge, AZoomBelowOneWritesNothing)
{
    const Bitmap source = fromText(sourceRows);
    Bitmap target(4, 4, colour::white);
    for (const int k : {0, -1, INT_MIN}) {
        copyEnlarged(target, source, source.bounds(), 0, 0, k);
        // The target is 4 x 4 and the source 3 x 2, so this also shows that the target keeps its
        // size.
        enlarge(source, k, target);
        EXPECT_TRUE(samePicture(Bitmap(4, 4, colour::white), target)) << "zoom " << k;
    }
}

TEST(Enlarge, ATargetOfTheRightSizeIsDrawnInPlaceWithNoAllocation)
{
    const Bitmap source = fromText(sourceRows);
    Bitmap target;
    // The first call gives the target its 9 x 6 size, so the calls counted below have nothing left
    // to allocate.
    enlarge(source, 3, target);
    const Pixel* memory = target.data();
    const long before = allocationCount();
    enlarge(source, 3, target);
    copyEnlarged(target, source, {0, 1, 3, 2}, 0, 3, 3);
    EXPECT_EQ(allocationCount(), before);
    EXPECT_EQ(target.data(), memory);
}

} // namespace
