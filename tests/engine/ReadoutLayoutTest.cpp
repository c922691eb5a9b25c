#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/Readout.h"
#include "tests/engine/KeyString.h"

namespace {

struct LayoutCase {
    const char* keys;
    int cellCount;
    char operatorCell;
    const char* cells; // cells 1 to cellCount - 1, a space for a blank cell
    int dotCell;
    bool minusBar;
};

constexpr LayoutCase layoutCases[] = {
    {"", 9, '=', "       0", 8, false},
    {"12", 9, '=', "      12", 8, false},
    {"12.", 9, '=', "      12", 8, false}, // "12" and "12." look the same
    {"12.0", 9, '=', "     120", 7, false},
    {"1.05", 9, '=', "     105", 6, false},
    {"1.50", 9, '=', "      15", 7, false}, // the zero shows once a digit follows it
    {"5+-", 9, '+', "       5", 8, false},  // the sign is not shown before a digit
    {"5-8=", 9, '=', "       3", 8, true},
    {"1/3=", 9, '=', "03333333", 1, false}, // cut to the row, not rounded
    {"2/3=", 9, '=', "06666666", 1, false},
    {"1/3=", 13, '=', "033333333333", 1, false},
    {"5/0=", 9, '=', "99999999", 8, false}, // the rightmost characters of an integer
    {"5/0=", 13, '=', "  9999999999", 12, false},
    {"99999999*99999999=", 9, '=', "99998E15", 8, false},
    {".00001", 9, '=', "    1E-5", 8, false},
    {".0000000", 9, '=', "00000000", 1, false},
    {".00000000", 9, '=', "00000000", 8, false},
    {"99999999*2=+.5=", 9, '=', "99999998", 8, false},
    {"-0", 9, '=', "       0", 8, false}, // a negative zero has no minus bar
    {"-.", 9, '=', "       0", 8, false},
    {"-1/3=", 9, '=', "03333333", 1, true},
    {"-1234567", 9, '=', " 1234567", 8, true},
    {"1.2345678/100000=", 9, '=', "12345678", 1, false}, // the exponent is cut away
    {"1.2345678/100000=", 13, '=', " 12345678E-5", 2, false},
    {"2*", 9, '*', "       2", 8, false},
    {"2/", 9, '/', "       2", 8, false},
    {"1.5", 2, '=', "1", 1, false},
    {"12", 2, '=', "1", 1, false}, // one digit for two cells
    {"5/0=", 2, '=', "9", 1, false},
    {"12", 30, '=', "                           12", 29, false},
};

std::string cellsText(const ReadoutLayout& layout)
{
    std::string text;
    const int shown = std::min(layout.cellCount, ReadoutLayout::maxCells);
    for (int i = 1; i < shown; ++i) {
        const int g = layout.glyphs[static_cast<std::size_t>(i)];
        text += g == cell::blank ? ' ' : static_cast<char>(g + cell::firstCode);
    }
    return text;
}

TEST(ReadoutLayout, FollowsTheWorkedLayouts)
{
    for (const LayoutCase& c : layoutCases) {
        const ReadoutLayout layout = layoutReadout(engineAfter(c.keys, c.cellCount), c.cellCount);
        const std::string context = std::string("keys \"") + c.keys + "\", " + std::to_string(c.cellCount) + " cells";
        EXPECT_EQ(layout.glyphs[0], cell::ofCode(c.operatorCell)) << context;
        EXPECT_EQ(cellsText(layout), c.cells) << context;
        EXPECT_EQ(layout.dotCell, c.dotCell) << context;
        EXPECT_EQ(layout.minusBar, c.minusBar) << context;
    }
}

TEST(ReadoutLayout, TheExponentLetterIsGlyph37)
{
    const ReadoutLayout layout = layoutReadout(engineAfter(".00001"), 9);
    EXPECT_EQ(layout.glyphs[6], cell::exponent);
}

// A width from a hand-edited settings file: the number lies far right of
// the surface, every cell that can reach it is blank and nothing overflows.
TEST(ReadoutLayout, AHugeWidthLeavesTheVisibleCellsBlank)
{
    for (const int cells : {INT_MAX, INT_MAX - 1, 1000000}) {
        const ReadoutLayout layout = layoutReadout(engineAfter("12.0", cells), cells);
        EXPECT_EQ(layout.cellCount, cells);
        EXPECT_EQ(cellsText(layout), std::string(ReadoutLayout::maxCells - 1, ' ')) << cells << " cells";
        EXPECT_EQ(layout.dotCell, cells - 2) << cells << " cells";
    }
}

// Some 330 zeros after the point take EntryStep down to zero; the readout
// still counts them all and ends.
TEST(ReadoutLayout, EndlessZerosAfterThePointEnd)
{
    const std::string keys = "1." + std::string(400, '0');
    const CalcEngine engine = engineAfter(keys);
    EXPECT_EQ(engine.EntryStep(), 0);
    const ReadoutLayout layout = layoutReadout(engine, 9);
    EXPECT_EQ(cellsText(layout), "00000000");
    EXPECT_EQ(layout.dotCell, 8);
}

TEST(ReadoutLayout, WidthsBelowTwoAreTakenAsTwo)
{
    for (const int cells : {INT_MIN, 0, 1}) {
        const ReadoutLayout layout = layoutReadout(engineAfter("12", cells), cells);
        EXPECT_EQ(layout.cellCount, 2);
        EXPECT_EQ(cellsText(layout), "1") << cells << " cells";
    }
}

} // namespace
