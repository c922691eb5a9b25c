/*
 * Tests the calculator icon at its three drawn sizes and the choice of a drawing for each
 * installed size. The exact pictures are typed out as text and compared with asText, which merges
 * the pixel colours and the alpha mask into one character per pixel. Further tests check
 * properties that don't depend on the exact picture: the palette, the layout of readout and
 * keypad, transparent corners and the RGBA bytes. The last two tests cover the lookups from a
 * pixel count to a drawing and to a scale.
 */
#include "display/Icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<IconSize, 3> drawnSizes{IconSize::small, IconSize::medium, IconSize::large};

// '.' is a transparent pixel; every other character an opaque one of the
// icon's colours.
constexpr std::string_view transparentChar = ".";

// Looks at the colour alone; asText has already dealt with transparent pixels. A colour outside
// the legend becomes '?', which occurs in no expected picture, so the comparison fails and the odd
// pixel can be seen in the output.
char charOf(Pixel p)
{
    struct Entry {
        Pixel pixel;
        char c;
    };
    static constexpr std::array<Entry, 5> legend = {
        {{colour::black, 'K'}, {colour::silver, 'S'}, {colour::grey, 'G'}, {colour::red, 'R'}, {colour::white, 'W'}}};
    for (const Entry& e : legend)
        if (e.pixel == p)
            return e.c;
    return '?';
}

// The icon as text, one line a row, so that a failing comparison shows the
// two pictures line by line.
std::string asText(const AppIcon& icon)
{
    std::string text;
    for (int y = 0; y < icon.pixels.height(); ++y) {
        for (int x = 0; x < icon.pixels.width(); ++x)
            text += icon.opaque(x, y) ? charOf(icon.pixels.pixel(x, y)) : transparentChar[0];
        text += '\n';
    }
    return text;
}

// Ends every row with a newline, the last one too, because asText does the same and the two
// strings are compared whole.
std::string joined(std::initializer_list<std::string_view> rows)
{
    std::string text;
    // The parentheses matter: assignment operators group from the right, so without them the
    // newline would be appended to the string_view, which has no such operator.
    for (std::string_view row : rows)
        (text += row) += '\n';
    return text;
}

struct PictureRow {
    IconSize size;
    std::string expected;
};

// The table is built on the first call and then kept, so the returned reference stays valid for
// the rest of the run.
const std::vector<PictureRow>& pictureRows()
{
    // clang-format off
    static const std::vector<PictureRow> rows = {
        {IconSize::small, joined({
                              "..KKKKKKKKKKKK..",
                              ".KSSSSSSSSSSSSK.",
                              ".KSKKKKKKKKKKSK.",
                              ".KSKKKKRKRRRKSK.",
                              ".KSKKKKRKKKRKSK.",
                              ".KSKKKKRKRRRKSK.",
                              ".KSKKKKRKRKKKSK.",
                              ".KSKKKKRKRRRKSK.",
                              ".KSKKKKKKKKKKSK.",
                              ".KSSSSSSSSSSSSK.",
                              ".KSGGGGGGGGGGSK.",
                              ".KSGWWGWWGWWGSK.",
                              ".KSGGGGGGGGGGSK.",
                              ".KSGWWGWWGWWGSK.",
                              ".KSGGGGGGGGGGSK.",
                              "..KKKKKKKKKKKK..",
                          })},
        {IconSize::medium, joined({
                               "...KKKKKKKKKKKKKKKKKK...",
                               "..KWWWWWWWWWWWWWWWWWWK..",
                               "..KWSSSSSSSSSSSSSSSSGK..",
                               "..KWSKKKKKKKKKKKKKKSGK..",
                               "..KWSKKKKRKRRRKRRRKSGK..",
                               "..KWSKKKKRKKKRKKKRKSGK..",
                               "..KWSKKKKRKRRRKRRRKSGK..",
                               "..KWSKKKKRKRKKKKKRKSGK..",
                               "..KWSKKKKRKRRRKRRRKSGK..",
                               "..KWSKKKKKKKKKKKKKKSGK..",
                               "..KWSSSSSSSSSSSSSSSSGK..",
                               "..KWSGGGGGGGGGGGGGGSGK..",
                               "..KWSGGWWGGWWGGWWGGSGK..",
                               "..KWSGGSSGGSSGGSSGGSGK..",
                               "..KWSGGGGGGGGGGGGGGSGK..",
                               "..KWSGGWWGGWWGGWWGGSGK..",
                               "..KWSGGSSGGSSGGSSGGSGK..",
                               "..KWSGGGGGGGGGGGGGGSGK..",
                               "..KWSGGWWGGWWGGWWGGSGK..",
                               "..KWSGGSSGGSSGGSSGGSGK..",
                               "..KWSGGGGGGGGGGGGGGSGK..",
                               "..KWSSSSSSSSSSSSSSSSGK..",
                               "..KWGGGGGGGGGGGGGGGGGK..",
                               "...KKKKKKKKKKKKKKKKKK...",
                           })},
        {IconSize::large, joined({
                              "................................",
                              "....KKKKKKKKKKKKKKKKKKKKKKKK....",
                              "...KWWWWWWWWWWWWWWWWWWWWWWWWK...",
                              "...KWSSSSSSSSSSSSSSSSSSSSSSGK...",
                              "...KWSKKKKKKKKKKKKKKKKKKKKSGK...",
                              "...KWSKKKKKKRKKRRRRKKRRRRKSGK...",
                              "...KWSKKKKKKRKKKKKRKKKKKRKSGK...",
                              "...KWSKKKKKKRKKKKKRKKKKKRKSGK...",
                              "...KWSKKKKKKRKKRRRRKKRRRRKSGK...",
                              "...KWSKKKKKKRKKRKKKKKKKKRKSGK...",
                              "...KWSKKKKKKRKKRKKKKKKKKRKSGK...",
                              "...KWSKKKKKKRKKRRRRKKRRRRKSGK...",
                              "...KWSKKKKKKKKKKKKKKKKKKKKSGK...",
                              "...KWSSSSSSSSSSSSSSSSSSSSSSGK...",
                              "...KWSSSSSSSSSSSSSSSSSSSSSSGK...",
                              "...KWSGGGGGGGGGGGGGGGGGGGGSGK...",
                              "...KWSGWWWGGWWWGGWWWGGWWWGSGK...",
                              "...KWSGSSSGGSSSGGSSSGGSSSGSGK...",
                              "...KWSGGGGGGGGGGGGGGGGGGGGSGK...",
                              "...KWSGWWWGGWWWGGWWWGGWWWGSGK...",
                              "...KWSGSSSGGSSSGGSSSGGSSSGSGK...",
                              "...KWSGGGGGGGGGGGGGGGGGGGGSGK...",
                              "...KWSGWWWGGWWWGGWWWGGWWWGSGK...",
                              "...KWSGSSSGGSSSGGSSSGGSSSGSGK...",
                              "...KWSGGGGGGGGGGGGGGGGGGGGSGK...",
                              "...KWSGWWWGGWWWGGWWWGGWWWGSGK...",
                              "...KWSGSSSGGSSSGGSSSGGSSSGSGK...",
                              "...KWSGGGGGGGGGGGGGGGGGGGGSGK...",
                              "...KWSSSSSSSSSSSSSSSSSSSSSSGK...",
                              "...KWGGGGGGGGGGGGGGGGGGGGGGGK...",
                              "....KKKKKKKKKKKKKKKKKKKKKKKK....",
                              "................................",
                          })},
    };
    // clang-format on
    return rows;
}

TEST(AppIcon, IsTheCalculatorPictureAtEveryDrawnSize)
{
    for (const PictureRow& row : pictureRows()) {
        SCOPED_TRACE(static_cast<int>(row.size));
        EXPECT_EQ(row.expected, asText(drawAppIcon(row.size)));
    }
}

// Transparent pixels are checked as well, so a drawing must hold a palette colour even where the
// mask hides it. The sizes are asserted first, since the pixel loop relies on them.
TEST(AppIcon, UsesOnlyTheSixteenColours)
{
    for (IconSize size : drawnSizes) {
        const AppIcon icon = drawAppIcon(size);
        const int side = static_cast<int>(size);
        ASSERT_EQ(side, icon.pixels.width());
        ASSERT_EQ(side, icon.pixels.height());
        ASSERT_EQ(static_cast<std::size_t>(side * side), icon.alpha.size());
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                EXPECT_NE(std::find(colour::vga.begin(), colour::vga.end(), icon.pixels.pixel(x, y)), colour::vga.end())
                    << "size " << side << ", pixel (" << x << ", " << y << ")";
    }
}

// Independently of the exact pixels: the red digits sit in a black readout
// (the box around every red pixel, one pixel wider on each side, holds only
// black and red), and below it lies a keypad with grey in it.
TEST(AppIcon, ShowsRedDigitsOnABlackReadoutAboveAGreyKeypad)
{
    for (IconSize size : drawnSizes) {
        SCOPED_TRACE(static_cast<int>(size));
        const AppIcon icon = drawAppIcon(size);
        const int side = static_cast<int>(size);
        // The box starts inside out, with left and top at the far side and right and bottom at -1,
        // so the first red pixel sets all four edges. Right and bottom are exclusive. In the small
        // drawing the red pixels span columns 7 to 11 and rows 3 to 7, which gives {7, 3, 12, 8}.
        Rect red{side, side, -1, -1};
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                if (icon.pixels.pixel(x, y) == colour::red) {
                    red = {std::min(red.left, x), std::min(red.top, y), std::max(red.right, x + 1),
                           std::max(red.bottom, y + 1)};
                }
            }
        }
        // Stops here when nothing was red, because the loops below would otherwise run over the
        // inside-out starting box.
        ASSERT_FALSE(red.empty()) << "no red digits";
        EXPECT_GE(red.bottom - red.top, 5) << "digits too short to read";
        int blackAroundDigits = 0;
        // Running up to and including the exclusive bottom edge reaches one row past the digits,
        // and the column loop does the same on the right. For the small drawing this visits rows 2
        // to 8 and columns 6 to 12.
        for (int y = red.top - 1; y <= red.bottom; ++y) {
            for (int x = red.left - 1; x <= red.right; ++x) {
                const Pixel p = icon.pixels.pixel(x, y);
                EXPECT_TRUE(p == colour::black || p == colour::red) << "(" << x << ", " << y << ")";
                EXPECT_TRUE(icon.opaque(x, y)) << "(" << x << ", " << y << ")";
                // The comparison adds 1 for black and 0 for red.
                blackAroundDigits += p == colour::black;
            }
        }
        EXPECT_GT(blackAroundDigits, 0);
        int greyBelow = 0;
        // Row red.bottom belongs to the black margin just checked, so the search for grey starts
        // one row lower.
        for (int y = red.bottom + 1; y < side; ++y)
            for (int x = 0; x < side; ++x)
                greyBelow += icon.opaque(x, y) && icon.pixels.pixel(x, y) == colour::grey;
        // The side serves as a threshold that scales with the drawing, more than one full row's
        // worth of grey. The small drawing has 38 grey pixels there against a side of 16.
        EXPECT_GT(greyBelow, side) << "no grey keypad below the readout";
    }
}

TEST(AppIcon, CornersAreTransparentAndTheRgbaBytesFollowTheMask)
{
    for (IconSize size : drawnSizes) {
        SCOPED_TRACE(static_cast<int>(size));
        const AppIcon icon = drawAppIcon(size);
        // The last valid coordinate, 15 for the small drawing; the side itself is last + 1.
        const int last = static_cast<int>(size) - 1;
        for (int y : {0, last})
            for (int x : {0, last})
                EXPECT_FALSE(icon.opaque(x, y)) << "(" << x << ", " << y << ")";
        EXPECT_TRUE(icon.opaque(last / 2, last / 2));
        // Positions outside the picture must count as transparent instead of being read from the
        // mask. One lies left of the first column, the other below the last row.
        EXPECT_FALSE(icon.opaque(-1, 0));
        EXPECT_FALSE(icon.opaque(0, last + 1));

        const std::vector<std::uint8_t> rgba = icon.rgbaBytes();
        // Asserted before the loop because the indexing below needs four bytes for each mask
        // entry.
        ASSERT_EQ(icon.alpha.size() * 4, rgba.size());
        for (int y = 0; y <= last; ++y) {
            for (int x = 0; x <= last; ++x) {
                // Pixels are stored row by row, four bytes each, in the order red, green, blue,
                // alpha. In the small drawing pixel (2, 1) starts at byte (1 * 16 + 2) * 4 = 72.
                const std::size_t i = static_cast<std::size_t>(y * (last + 1) + x) * 4;
                const Pixel p = icon.pixels.pixel(x, y);
                ASSERT_EQ(redOf(p), rgba[i]);
                ASSERT_EQ(greenOf(p), rgba[i + 1]);
                ASSERT_EQ(blueOf(p), rgba[i + 2]);
                // Alpha is either 0 or 255, with nothing in between. The colour bytes above are
                // compared for transparent pixels too, so they must carry the bitmap's colour and
                // not be cleared.
                ASSERT_EQ(icon.opaque(x, y) ? 255 : 0, rgba[i + 3]) << "(" << x << ", " << y << ")";
            }
        }
    }
}

TEST(AppIcon, SizeFromPixelsAcceptsOnlyTheDrawnSizes)
{
    struct Row {
        int pixels;
        std::optional<IconSize> size;
    };
    // 48 and 64 are refused here although icons are installed at those sides: they have no drawing
    // of their own and are reached through iconSourceFor as enlargements.
    const std::array<Row, 8> rows = {{{16, IconSize::small},
                                      {24, IconSize::medium},
                                      {32, IconSize::large},
                                      {0, std::nullopt},
                                      {-16, std::nullopt},
                                      {20, std::nullopt},
                                      {48, std::nullopt},
                                      {64, std::nullopt}}};
    for (const Row& row : rows)
        EXPECT_EQ(row.size, iconSizeFromPixels(row.pixels)) << row.pixels;
}

// Each installed side comes from the finest drawing that fits it a whole
// number of times.
TEST(AppIcon, EveryInstalledSideIsADrawingEnlargedByAWholeStep)
{
    struct Row {
        int pixels;
        IconSize drawing;
        int scale;
    };
    // Side 48 shows the rule: 32 doesn't divide it, while 24 fits twice and 16 three times, so the
    // finer medium drawing is taken at scale 2. From 64 on the large drawing fits, 256 being 8
    // times 32.
    const std::array<Row, 7> rows = {{{16, IconSize::small, 1},
                                      {24, IconSize::medium, 1},
                                      {32, IconSize::large, 1},
                                      {48, IconSize::medium, 2},
                                      {64, IconSize::large, 2},
                                      {128, IconSize::large, 4},
                                      {256, IconSize::large, 8}}};
    // The loop indexes installedIconSides by the position in this table, so both must have the
    // same length, and a side added there needs a row here.
    ASSERT_EQ(rows.size(), installedIconSides.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        EXPECT_EQ(row.pixels, installedIconSides[i]);
        const std::optional<IconSource> source = iconSourceFor(row.pixels);
        // An assertion rather than an expectation, because the next lines dereference the
        // optional.
        ASSERT_TRUE(source) << row.pixels;
        EXPECT_EQ(row.drawing, source->drawing) << row.pixels;
        EXPECT_EQ(row.scale, source->scale) << row.pixels;
    }
    // 0 and -32 would pass a plain test for divisibility, so they need refusing on their own
    // account. 8 is smaller than every drawing, and 20 and 40 are multiples of none.
    for (int pixels : {0, -32, 8, 20, 40})
        EXPECT_FALSE(iconSourceFor(pixels)) << pixels;
}

} // namespace
