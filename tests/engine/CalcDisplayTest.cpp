#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <sstream>
#include <string>
#include <string_view>

#include "display/GlyphSheet.h"
#include "display/Surface.h"
#include "engine/Readout.h"
#include "tests/engine/KeyString.h"

namespace {

constexpr Pixel untouched = rgb(1, 2, 3);
constexpr Pixel sheetTag = 99;

// A stand-in for the glyph sheet in which every pixel is different: pixel
// (x, y) has red x and green y, so a picture shows exactly which sheet pixel
// landed where.
Bitmap syntheticSheet()
{
    Bitmap sheet(192, 26);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            sheet.setPixel(x, y, rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), sheetTag));
    return sheet;
}

// The exponent letter as the digits' segments light it: top, upper left,
// middle, lower left and bottom, in the sheet's blank-cell colour and the
// colour of the top segment of the digit 8.
constexpr std::array<std::string_view, 12> letterE{
    "......", ".XXX..", "X.....", "X.....", "X.....", ".XXX..",
    "X.....", "X.....", "X.....", ".XXX..", "......", "......",
};

// The surface as it should be after CalcDisplay: cells gives the character
// of each cell from 0 on (a space is the blank cell); a dotCell of -1 means
// that no dot reaches the surface.
Bitmap expectedSurface(std::string_view cells, int dotCell, bool minusBar)
{
    Bitmap surface(surface::width, surface::height, untouched);
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const int g = cell::ofCode(cells[static_cast<std::size_t>(i)]);
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 6; ++column) {
                Pixel p = rgb(static_cast<std::uint8_t>(6 * g + column), static_cast<std::uint8_t>(row), sheetTag);
                if (cells[static_cast<std::size_t>(i)] == 'E')
                    p = letterE[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == 'X'
                            ? rgb(145, 1, sheetTag)
                            : rgb(0, 0, sheetTag);
                surface.setPixel(6 * i + column, 12 + row, p);
            }
    }
    if (minusBar)
        for (int x = 1; x <= 4; ++x)
            surface.setPixel(x, 15, colour::white);
    if (dotCell >= 0)
        surface.setPixel(6 * dotCell + 5, 22, colour::white);
    return surface;
}

std::string hex(Pixel p)
{
    std::ostringstream out;
    out << '(' << int{redOf(p)} << ',' << int{greenOf(p)} << ',' << int{blueOf(p)} << ')';
    return out.str();
}

// A map of the calculator row with X where the pictures differ, then the
// first differing pixels.
::testing::AssertionResult samePicture(const Bitmap& actual, const Bitmap& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    std::ostringstream out;
    int differences = 0;
    std::ostringstream first;
    for (int y = 0; y < expected.height(); ++y) {
        std::string line;
        for (int x = 0; x < expected.width(); ++x) {
            const bool differs = actual.pixel(x, y) != expected.pixel(x, y);
            line += differs ? 'X' : '.';
            if (differs && ++differences <= 8)
                first << "  (" << x << ", " << y << "): " << hex(actual.pixel(x, y)) << " instead of "
                      << hex(expected.pixel(x, y)) << '\n';
        }
        if (y >= 10 && y <= 25)
            out << y << ' ' << line << '\n';
    }
    return ::testing::AssertionFailure() << differences << " pixels differ (rows 10 to 25 shown):\n"
                                         << out.str() << first.str();
}

Bitmap drawn(std::string_view keys, int cellCount)
{
    Bitmap surface(surface::width, surface::height, untouched);
    CalcDisplay(surface, syntheticSheet(), engineAfter(keys, cellCount), cellCount);
    return surface;
}

struct PictureCase {
    const char* keys;
    int cellCount;
    std::string cells; // from cell 0
    int dotCell;
    bool minusBar;
};

const PictureCase pictureCases[] = {
    {"", 9, "=       0", 8, false}, // the start-up picture: the dot at x 53
    {"", 13, "=           0", 12, false},
    {"5-8=", 9, "=       3", 8, true},
    {"-1234567*", 9, "* 1234567", 8, true},
    {"1.05", 9, "=     105", 6, false},
    {"99999999*99999999=", 9, "=99998E15", 8, false},
    {".00001", 11, "=      1E-5", 10, false},
    {"12", 21, "=" + std::string(18, ' ') + "12", 20, false},
    {"12", 22, "=" + std::string(19, ' ') + "12", 21, false}, // the "2" and the dot lie mostly past the edge
};

TEST(CalcDisplay, DrawsTheLayoutCellByCell)
{
    for (const PictureCase& c : pictureCases)
        EXPECT_TRUE(samePicture(drawn(c.keys, c.cellCount), expectedSurface(c.cells, c.dotCell, c.minusBar)))
            << "keys \"" << c.keys << "\", " << c.cellCount << " cells";
}

TEST(CalcDisplay, StartUpDotIsAtX53)
{
    const Bitmap surface = drawn("", 9);
    EXPECT_EQ(surface.pixel(53, 22), colour::white);
    EXPECT_NE(surface.pixel(47, 22), colour::white);
}

// Each call repaints the whole row, so the bar and the dot of the previous
// picture go.
TEST(CalcDisplay, OverwritesThePreviousPicture)
{
    Bitmap surface(surface::width, surface::height, untouched);
    const Bitmap sheet = syntheticSheet();
    CalcDisplay(surface, sheet, engineAfter("5-8=.5"), 9);
    CalcDisplay(surface, sheet, engineAfter("12.0"), 9);
    EXPECT_TRUE(samePicture(surface, expectedSurface("=     120", 7, false)));
}

TEST(CalcDisplay, TheExponentLetterTakesTheColoursOfTheSheetInUse)
{
    Bitmap sheet(192, 26, rgb(10, 20, 30));
    sheet.setPixel(145, 1, rgb(200, 210, 220));
    Bitmap surface(surface::width, surface::height, untouched);
    CalcDisplay(surface, sheet, engineAfter(".00001"), 9);
    // The "E" is cell 6, x 36 to 41: the middle bar, the left edge and the gap column.
    EXPECT_EQ(surface.pixel(37, 17), rgb(200, 210, 220));
    EXPECT_EQ(surface.pixel(36, 19), rgb(200, 210, 220));
    EXPECT_EQ(surface.pixel(40, 17), rgb(10, 20, 30));
    EXPECT_EQ(surface.pixel(41, 13), rgb(10, 20, 30));
}

TEST(CalcDisplay, AHugeWidthDrawsBlankCellsAndNoDot)
{
    const Bitmap surface = drawn("12", INT_MAX);
    EXPECT_TRUE(samePicture(surface, expectedSurface("=" + std::string(21, ' '), -1, false)));
}

// The row as it looks with the built-in sheet: "#" is white ink, "." the
// dark red of the calculator style. The pending "*" and the minus bar share
// cell 0; the "E" stands in cell 6 in the sheet's own colours.
constexpr std::array<std::string_view, 12> builtinMinusOneE5{
    "......................................................", ".....................................###.........###..",
    "..................................#.#...........#.....", ".####.............................#.#...........#.....",
    "..................................#.#...........#.....", ".....................................###.........###..",
    "#...#.............................#.#...............#.", ".#.#..............................#.#...............#.",
    "..#...............................#.#.....#####.....#.", ".#.#.................................###.........###..",
    "#...#................................................#", "......................................................",
};

TEST(CalcDisplay, WithTheBuiltInSheet)
{
    Bitmap surface(surface::width, surface::height, untouched);
    CalcDisplay(surface, builtinSheet(), engineAfter("-.00001*"), 9);
    Bitmap expected(surface::width, surface::height, untouched);
    for (int row = 0; row < 12; ++row)
        for (int x = 0; x < 54; ++x)
            expected.setPixel(x, 12 + row,
                              builtinMinusOneE5[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)] == '#'
                                  ? colour::white
                                  : colour::darkRed);
    EXPECT_TRUE(samePicture(surface, expected));
}

} // namespace
