/*
 * Checks how Bitmap stores pixels, treats coordinates outside itself, and draws copies, lines and
 * rectangles. The table-driven tests draw each case on a fresh bitmap and compare it with a
 * picture spelled out as text, one string per row from the top. In those strings X is white, n
 * navy, a dot black and g the green some targets start with. Coordinates may lie far outside the
 * bitmap, up to the ends of the int range, and only the part inside may change.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "PictureText.h"
#include "display/Bitmap.h"

namespace {

using picture::fromText;
using picture::samePicture;

TEST(Bitmap, PixelMemoryReadsRedGreenBlueUnused)
{
    Bitmap image(2, 1);
    image.setPixel(1, 0, rgb(10, 20, 30));
    // Two pixels of four bytes each: the unset first one gives four zeros, so a new bitmap starts
    // black, and the second fills bytes 4 to 7.
    const std::vector<int> bytes(image.bytes(), image.bytes() + 8);
    EXPECT_EQ(bytes, (std::vector<int>{0, 0, 0, 0, 10, 20, 30, 0}));
}

TEST(Bitmap, OutsideReadsBlackAndWritesNothing)
{
    Bitmap image(3, 2, colour::white);
    image.setPixel(-1, 0, colour::navy);
    // Column 3 and row 2 are the first ones past a 3 x 2 picture, so an off-by-one bounds check
    // shows here.
    image.setPixel(3, 1, colour::navy);
    image.setPixel(0, 2, colour::navy);
    EXPECT_TRUE(samePicture(Bitmap(3, 2, colour::white), image));
    // The picture is all white, so black can only come from the rule for reads outside it.
    EXPECT_EQ(image.pixel(-1, 0), colour::black);
    EXPECT_EQ(image.pixel(0, 2), colour::black);
    EXPECT_EQ(Bitmap(-4, 5).width(), 0);
    EXPECT_EQ(Bitmap(4, -5).height(), 0);
}

// The rectangle at sx, sy of size w x h goes to dx, dy; expected holds the whole 6 x 5 target.
struct CopyCase {
    const char* name;
    int sx, sy, w, h, dx, dy;
    std::vector<std::string_view> expected;
};

TEST(Bitmap, CopyRectClipsToTheTargetAndReadsBlackOutsideTheSource)
{
    // The source has a different colour in every column and row pair, so a
    // shifted copy shows.
    const Bitmap source = fromText({
        "Xrna",
        "rnaX",
        "naXr",
    });
    // Target pixels outside the destination rectangle stay green, while those inside it with no
    // source pixel behind them turn black. With destination -2, -1 the target's top left pixel
    // takes source column 2, row 1, an a. The int range cases would overflow if a corner and a
    // size were added as plain ints.
    const std::vector<CopyCase> cases{
        {"inside", 0, 0, 4, 3, 1, 1, {"gggggg", "gXrnag", "grnaXg", "gnaXrg", "gggggg"}},
        {"negative destination", 0, 0, 4, 3, -2, -1, {"aXgggg", "Xrgggg", "gggggg", "gggggg", "gggggg"}},
        {"past the right and bottom", 0, 0, 4, 3, 4, 3, {"gggggg", "gggggg", "gggggg", "ggggXr", "ggggrn"}},
        {"source partly right of the source", 2, 0, 4, 2, 0, 0, {"na..gg", "aX..gg", "gggggg", "gggggg", "gggggg"}},
        {"source partly above the source", 0, -1, 2, 3, 0, 0, {"..gggg", "Xrgggg", "rngggg", "gggggg", "gggggg"}},
        {"source wholly outside", INT_MIN, INT_MIN, 2, 2, 1, 1, {"gggggg", "g..ggg", "g..ggg", "gggggg", "gggggg"}},
        {"source wholly left of the source", -100, 0, 3, 2, 1, 1, {"gggggg", "g...gg", "g...gg", "gggggg", "gggggg"}},
        {"source wholly right of the last row", 10, 2, 2, 1, 0, 4, {"gggggg", "gggggg", "gggggg", "gggggg", "..gggg"}},
        {"zero width", 0, 0, 0, 3, 1, 1, {"gggggg", "gggggg", "gggggg", "gggggg", "gggggg"}},
        {"negative height", 0, 0, 4, -3, 1, 1, {"gggggg", "gggggg", "gggggg", "gggggg", "gggggg"}},
        {"far right", 0, 0, 4, 3, 100, 0, {"gggggg", "gggggg", "gggggg", "gggggg", "gggggg"}},
        {"at the end of the int range",
         0,
         0,
         INT_MAX,
         INT_MAX,
         INT_MAX,
         INT_MAX,
         {"gggggg", "gggggg", "gggggg", "gggggg", "gggggg"}},
        {"from the start of the int range",
         INT_MIN,
         0,
         INT_MAX,
         1,
         0,
         0,
         {"......", "gggggg", "gggggg", "gggggg", "gggggg"}},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Green occurs nowhere in the source, so an untouched pixel can't be mistaken for a copied
        // or blackened one.
        Bitmap target(6, 5, rgb(0, 128, 0));
        target.copyRect(source, c.sx, c.sy, c.w, c.h, c.dx, c.dy);
        EXPECT_TRUE(samePicture(fromText(c.expected), target));
    }
}

TEST(Bitmap, CopyRectFromAnEmptySourceGivesBlack)
{
    Bitmap target(3, 2, colour::white);
    target.copyRect(Bitmap(), 0, 0, 2, 1, 1, 1);
    EXPECT_TRUE(samePicture(fromText({"XXX", "X.."}), target));
}

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
    std::vector<std::string_view> expected;
};

TEST(Bitmap, LineCoversItsStartButNotItsEnd)
{
    // Direction matters because the end point is left out: 1 to 5 paints columns 1 to 4, but 5 to
    // 1 paints columns 5 to 2. So a line from 100 to -1 still reaches column 0, and a line whose
    // ends coincide paints nothing.
    const std::vector<LineCase> cases{
        {"left to right", 1, 2, 5, 2, {".......", ".......", ".XXXX..", ".......", "......."}},
        {"right to left", 5, 2, 1, 2, {".......", ".......", "..XXXX.", ".......", "......."}},
        {"downwards", 3, 0, 3, 4, {"...X...", "...X...", "...X...", "...X...", "......."}},
        {"upwards", 3, 4, 3, 0, {".......", "...X...", "...X...", "...X...", "...X..."}},
        {"diagonal", 0, 0, 4, 4, {"X......", ".X.....", "..X....", "...X...", "......."}},
        {"diagonal back", 4, 4, 0, 0, {".......", ".X.....", "..X....", "...X...", "....X.."}},
        {"a point", 2, 2, 2, 2, {".......", ".......", ".......", ".......", "......."}},
        {"across the whole picture", -3, 1, 100, 1, {".......", "XXXXXXX", ".......", ".......", "......."}},
        {"ending at the left edge", 100, 3, -1, 3, {".......", ".......", ".......", "XXXXXXX", "......."}},
        {"above the picture", 0, -1, 7, -1, {".......", ".......", ".......", ".......", "......."}},
        {"entering from above", 6, -2, 6, 2, {"......X", "......X", ".......", ".......", "......."}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap image(7, 5);
        image.line(c.x0, c.y0, c.x1, c.y1, colour::white);
        EXPECT_TRUE(samePicture(fromText(c.expected), image));
    }
}

TEST(Bitmap, LineAtTheEndsOfTheIntRangeStaysInside)
{
    Bitmap image(3, 2);
    // The distance between these ends is 2^32 - 1, which doesn't fit in a 32-bit int, and stepping
    // through it pixel by pixel would take over four billion steps.
    image.line(INT_MIN, 0, INT_MAX, 0, colour::white);
    image.line(INT_MAX, 1, INT_MIN, 1, colour::navy);
    EXPECT_TRUE(samePicture(fromText({"XXX", "nnn"}), image));
}

struct RectangleCase {
    const char* name;
    Rect r;
    std::vector<std::string_view> expected;
};

TEST(Bitmap, RectangleHasExclusiveRightAndBottomEdges)
{
    // The edges are left, top, right, bottom, so {1, 1, 6, 5} covers columns 1 to 5 and rows 1 to
    // 4. Clipping must not move the outline: {-1, -1, 3, 3} shows only its right and bottom sides,
    // at column 2 and row 2, with fill up to the picture's edge. Empty or reversed edges draw
    // nothing.
    const std::vector<RectangleCase> cases{
        {"outline and fill", {1, 1, 6, 5}, {"ggggggg", "gXXXXXg", "gXnnnXg", "gXnnnXg", "gXXXXXg", "ggggggg"}},
        {"two wide: outline only", {1, 1, 3, 4}, {"ggggggg", "gXXgggg", "gXXgggg", "gXXgggg", "ggggggg", "ggggggg"}},
        {"one pixel", {2, 2, 3, 3}, {"ggggggg", "ggggggg", "ggXgggg", "ggggggg", "ggggggg", "ggggggg"}},
        {"empty", {2, 2, 2, 5}, {"ggggggg", "ggggggg", "ggggggg", "ggggggg", "ggggggg", "ggggggg"}},
        {"turned round", {5, 5, 1, 1}, {"ggggggg", "ggggggg", "ggggggg", "ggggggg", "ggggggg", "ggggggg"}},
        {"over the top left corner",
         {-1, -1, 3, 3},
         {"nnXgggg", "nnXgggg", "XXXgggg", "ggggggg", "ggggggg", "ggggggg"}},
        {"over the bottom right corner",
         {4, 3, 9, 8},
         {"ggggggg", "ggggggg", "ggggggg", "ggggXXX", "ggggXnn", "ggggXnn"}},
        {"larger than the picture",
         {-5, -5, 20, 20},
         {"nnnnnnn", "nnnnnnn", "nnnnnnn", "nnnnnnn", "nnnnnnn", "nnnnnnn"}},
    };
    for (const RectangleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap image(7, 6, rgb(0, 128, 0));
        // The outline colour comes first, then the fill.
        image.rectangle(c.r, colour::white, colour::navy);
        EXPECT_TRUE(samePicture(fromText(c.expected), image));
    }
}

} // namespace
