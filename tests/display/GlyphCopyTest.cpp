#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "PictureText.h"
#include "display/GlyphCopy.h"

namespace {

using picture::samePicture;

constexpr Pixel green = rgb(0, 128, 0);

// A sheet whose every pixel is different, so that a copy from the wrong
// place or of the wrong rows shows.
Bitmap numberedSheet()
{
    Bitmap s(24, 26);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            s.setPixel(x, y, rgb(static_cast<std::uint8_t>(x + 1), static_cast<std::uint8_t>(y + 1), 200));
    return s;
}

// What a copy of rows firstRow to lastRow of the cell at (sx, sy) onto
// (dx, dy) of a green picture gives, worked out pixel by pixel.
Bitmap expectedCopy(int width, int height, int sx, int sy, int dx, int dy, int firstRow, int lastRow)
{
    const Bitmap s = numberedSheet();
    Bitmap image(width, height, green);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = 0; column < glyph::cellWidth; ++column)
            image.setPixel(dx + column, dy + row, s.pixel(sx + column, sy + row));
    return image;
}

struct CopyCase {
    const char* name;
    int sx, sy, dx, dy;
    bool draws;
};

TEST(GlyphCopy, FullCellCopySkipsOnlyANegativeDestinationX)
{
    const std::vector<CopyCase> cases{
        {"destination x -6", 6, 13, -6, 0, false},
        {"destination x -1", 6, 13, -1, 0, false},
        {"destination x 0", 6, 13, 0, 0, true},
        {"middle", 12, 0, 7, 2, true},
        {"past the right and bottom edges", 0, 13, 16, 8, true},
        {"negative destination y", 6, 0, 3, -4, true},
    };
    const Bitmap sheet = numberedSheet();
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap image(20, 14, green);
        MojiDisp(image, sheet, c.sx, c.sy, c.dx, c.dy);
        const Bitmap expected =
            c.draws ? expectedCopy(20, 14, c.sx, c.sy, c.dx, c.dy, 0, glyph::cellHeight - 1) : Bitmap(20, 14, green);
        EXPECT_TRUE(samePicture(expected, image));
    }
}

TEST(GlyphCopy, TrimmedCopyKeepsTheCellsTopAndBottomRows)
{
    const std::vector<CopyCase> cases{
        {"inside", 6, 13, 4, 1, true},
        {"negative destination x is drawn too", 12, 0, -3, 0, true},
        {"past the bottom edge", 0, 0, 10, 6, true},
    };
    const Bitmap sheet = numberedSheet();
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Today's frame lies on rows dy and dy + 11; the copy leaves it standing.
        Bitmap image(20, 14, green);
        image.line(0, c.dy, 20, c.dy, colour::aqua);
        image.line(0, c.dy + 11, 20, c.dy + 11, colour::aqua);
        MojiDispTrimmed(image, sheet, c.sx, c.sy, c.dx, c.dy);

        Bitmap expected = expectedCopy(20, 14, c.sx, c.sy, c.dx, c.dy, 1, glyph::cellHeight - 2);
        expected.line(0, c.dy, 20, c.dy, colour::aqua);
        expected.line(0, c.dy + 11, 20, c.dy + 11, colour::aqua);
        EXPECT_TRUE(samePicture(expected, image));
    }
}

TEST(GlyphCopy, CellBeyondTheSheetReadsBlack)
{
    // Cell 37, the "E" of scientific notation, lies past the 32 cells of a sheet.
    const Bitmap sheet(192, 26, colour::navy);
    Bitmap image(12, 12, green);
    MojiDisp(image, sheet, glyph::cellX(cell::exponent), glyph::calculatorStyleY, 6, 0);
    Bitmap expected(12, 12, green);
    expected.rectangle({6, 0, 12, 12}, colour::black, colour::black);
    EXPECT_TRUE(samePicture(expected, image));
}

TEST(GlyphCopy, CellPositions)
{
    EXPECT_EQ(glyph::sourceX('0'), 96);
    EXPECT_EQ(glyph::sourceX(' '), 0);
    EXPECT_EQ(glyph::sourceX(':'), 156);
    EXPECT_EQ(glyph::cellX(cell::digit(9)), 150);
}

// The names stand for the cells the sheet's layout gives them.
TEST(GlyphCopy, NamedCellsAreTheSheetsCells)
{
    struct Row {
        const char* name;
        int named;
        int index;
    };
    const std::array<Row, 13> rows{{{"blank", cell::blank, 0},
                                    {"exclamation mark", cell::exclamationMark, 1},
                                    {"multiply", cell::multiply, 10},
                                    {"plus", cell::plus, 11},
                                    {"comma", cell::comma, 12},
                                    {"minus", cell::minus, 13},
                                    {"point", cell::point, 14},
                                    {"slash", cell::slash, 15},
                                    {"digit 0", cell::digit(0), 16},
                                    {"digit 9", cell::digit(9), 25},
                                    {"colon", cell::colon, 26},
                                    {"equals", cell::equals, 29},
                                    {"exponent letter", cell::exponent, 37}}};
    for (const Row& row : rows)
        EXPECT_EQ(row.named, row.index) << row.name;
    EXPECT_EQ(glyph::cellsPerRow, 32);
}

} // namespace
