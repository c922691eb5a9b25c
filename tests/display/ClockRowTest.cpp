#include <gtest/gtest.h>

#include <climits>
#include <string_view>
#include <vector>

#include "PictureText.h"
#include "display/ClockRow.h"
#include "display/GlyphSheet.h"
#include "display/Surface.h"

namespace {

constexpr Pixel untouched = colour::aqua;

// The surface as it should be: image cell k shows the clock style's cell of
// the character cells[k] (the blank cell for ' ', the digits, the colon), and
// '~' a cell the clock row leaves alone. Cells past the string are left alone
// too.
Bitmap expectedSurface(std::string_view cells)
{
    const Bitmap& s = builtinSheet();
    Bitmap image(surface::width, surface::height, untouched);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const char c = cells[k];
        if (c == '~')
            continue;
        const int g = cell::ofCode(c);
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 6; ++column)
                image.setPixel(6 * static_cast<int>(k) + column, row,
                               s.pixel(glyph::cellX(g) + column, glyph::clockStyleY + row));
    }
    return image;
}

struct ClockCase {
    int cellCount;
    TimeOfDay time;
    std::string_view cells;
};

TEST(ClockRow, DrawsTheTimeRightAlignedAndBlanksTheCellsBeforeIt)
{
    const std::vector<ClockCase> cases{
        // The three widths of the width menu.
        {9, {9, 5, 7}, "~ 9:05:07"},
        {9, {0, 0, 0}, "~ 0:00:00"},
        {9, {10, 0, 0}, "~10:00:00"},
        {9, {23, 59, 59}, "~23:59:59"},
        {11, {9, 5, 7}, "~   9:05:07"},
        {11, {0, 0, 0}, "~   0:00:00"},
        {11, {10, 0, 0}, "~  10:00:00"},
        {11, {23, 59, 59}, "~  23:59:59"},
        {13, {9, 5, 7}, "~     9:05:07"},
        {13, {0, 0, 0}, "~     0:00:00"},
        {13, {10, 0, 0}, "~    10:00:00"},
        {13, {23, 59, 59}, "~    23:59:59"},
        // Widths only a hand-edited settings file gives.
        {10, {13, 45, 0}, "~ 13:45:00"},
        {8, {9, 5, 7}, " 9:05:07"},
        {8, {23, 59, 59}, "23:59:59"},
        {7, {23, 59, 59}, "3:59:59"},
        {7, {9, 5, 7}, "9:05:07"},
        {1, {9, 5, 7}, "7"},
        {0, {9, 5, 7}, ""},
        {-3, {9, 5, 7}, ""},
        {INT_MIN, {9, 5, 7}, ""},
        {21, {23, 59, 59}, "~            23:59:59"},
        // The seconds' units of width 22 start at x 126: two of its columns show.
        {22, {12, 34, 56}, "~             12:34:56"},
        {INT_MAX, {12, 34, 56}, "~                     "},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "CellCount " << c.cellCount << " at " << c.time.hour << ":" << c.time.minute
                                        << ":" << c.time.second);
        Bitmap image(surface::width, surface::height, untouched);
        TimeDisplay(image, builtinSheet(), c.cellCount, c.time);
        EXPECT_TRUE(picture::samePicture(expectedSurface(c.cells), image));
    }
}

TEST(ClockRow, EachCallRepaintsTheWholeRow)
{
    // From width 13 to 9 and back: each picture is the one a fresh surface gets.
    Bitmap image(surface::width, surface::height, untouched);
    TimeDisplay(image, builtinSheet(), 13, {23, 59, 59});
    TimeDisplay(image, builtinSheet(), 9, {0, 0, 0});
    Bitmap expected = expectedSurface("~    23:59:59");
    expected.copyRect(expectedSurface("~ 0:00:00"), 0, 0, 54, 12, 0, 0);
    EXPECT_TRUE(picture::samePicture(expected, image));

    TimeDisplay(image, builtinSheet(), 13, {0, 0, 1});
    EXPECT_TRUE(picture::samePicture(expectedSurface("~     0:00:01"), image));
}

TEST(ClockRow, DrawsFromTheSheetItIsGiven)
{
    // A loaded sheet shows at once: here one whose clock style is all white.
    Bitmap sheet = builtinSheet();
    sheet.rectangle({0, 13, 192, 26}, colour::white, colour::white);
    Bitmap image(surface::width, surface::height, untouched);
    TimeDisplay(image, sheet, 9, {9, 5, 7});
    Bitmap expected(surface::width, surface::height, untouched);
    expected.rectangle({6, 0, 54, 12}, colour::white, colour::white);
    EXPECT_TRUE(picture::samePicture(expected, image));
}

TEST(ClockRow, TheClockGlyphsHoldTheSheetsCellsOfTheClockStyle)
{
    // Every pixel of this sheet differs from its neighbours', so a cell
    // copied from the wrong place or row shows.
    Bitmap sheet(sheet::width, sheet::height);
    for (int y = 0; y < sheet::height; ++y)
        for (int x = 0; x < sheet::width; ++x)
            sheet.setPixel(x, y, rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7));
    const ClockGlyphs glyphs(sheet);
    std::vector<int> shown{cell::blank, cell::colon};
    for (int d = 0; d < 10; ++d)
        shown.push_back(cell::digit(d));
    for (int g : shown) {
        SCOPED_TRACE(testing::Message() << "cell " << g);
        for (int row = 0; row < glyph::cellHeight; ++row)
            for (int column = 0; column < glyph::cellWidth; ++column)
                ASSERT_EQ(glyphs.block().pixel(ClockGlyphs::x(g) + column, row),
                          sheet.pixel(glyph::cellX(g) + column, glyph::clockStyleY + row));
    }
}

TEST(ClockRow, ASecondsRedrawFromTheClockGlyphsMatchesTheWholeRow)
{
    // The cells a second changes, drawn from the block over the row of the
    // second before, give the row drawn afresh; at every width, including
    // those that push the hours under the buttons or off the surface.
    const ClockGlyphs glyphs(builtinSheet());
    for (int cellCount : {9, 11, 13, 8, 7, 1, 0, -3, 22, INT_MAX}) {
        for (TimeOfDay t : {TimeOfDay{9, 59, 59}, TimeOfDay{23, 59, 59}, TimeOfDay{12, 34, 56}}) {
            SCOPED_TRACE(testing::Message() << "CellCount " << cellCount << " after " << t.hour << ":" << t.minute
                                            << ":" << t.second);
            Bitmap image(surface::width, surface::height, untouched);
            TimeDisplay(image, builtinSheet(), cellCount, t);
            const TimeOfDay next{t.second == 59 && t.minute == 59 ? (t.hour + 1) % 24 : t.hour,
                                 t.second == 59 ? (t.minute + 1) % 60 : t.minute, (t.second + 1) % 60};
            drawClockCells(image, glyphs, cellCount, clockCells(next), 8);
            Bitmap expected(surface::width, surface::height, untouched);
            TimeDisplay(expected, builtinSheet(), cellCount, next);
            EXPECT_TRUE(picture::samePicture(expected, image));
        }
    }
}

} // namespace
