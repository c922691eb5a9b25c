#pragma once
// The data the built-in glyph sheet is drawn from: the patterns of the glyphs
// other than the digits (which are seven-segment figures) and which glyph
// lies in which cell of each style. It holds data only; GlyphSheet.cpp draws it.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "display/SevenSegment.h"
#include "display/SheetLayout.h"

namespace sheet {

// Everything a cell of the built-in sheet can show.
enum class Glyph : std::uint8_t {
    blank,
    digit0,
    digit1,
    digit2,
    digit3,
    digit4,
    digit5,
    digit6,
    digit7,
    digit8,
    digit9,
    exclamationMark,
    multiplyLow,
    plusLow,
    comma,
    minusLow,
    point,
    slashLow,
    colon,
    equalsLow,
    minusCentred,
    multiplyCentred,
    slashCentred,
    equalsCentred,
};

constexpr bool isDigit(Glyph g)
{
    return g >= Glyph::digit0 && g <= Glyph::digit9;
}
constexpr int digitValue(Glyph g)
{
    return static_cast<int>(g) - static_cast<int>(Glyph::digit0);
}

constexpr char ink = 'X';
constexpr char background = '.';

// The glyphs other than the digits, each as its pixel rows from the first
// row with ink to the last, columns 0 to 5 from left to right; the rows of
// the cell not listed are background. The calculator style sets its
// operators low in the cell, the clock style centres them.
namespace rows {
constexpr std::array<std::string_view, 9> exclamationMark{"..XX..", "..XX..", "..XX..", "..XX..", "..X...",
                                                          "..X...", "......", "..XX..", "..XX.."};
constexpr std::array<std::string_view, 5> multiplyLow{"X...X.", ".X.X..", "..X...", ".X.X..", "X...X."};
constexpr std::array<std::string_view, 5> plusLow{"..X...", "..X...", "XXXXX.", "..X...", "..X..."};
constexpr std::array<std::string_view, 3> comma{".XX...", ".XX...", ".X...."};
constexpr std::array<std::string_view, 1> minusLow{"XXXXX."};
constexpr std::array<std::string_view, 2> point{".XX...", ".XX..."};
constexpr std::array<std::string_view, 5> slashLow{"....X.", "...X..", "..X...", ".X....", "X....."};
constexpr std::array<std::string_view, 7> colon{"..XX..", "..XX..", "......", "......", "......", "..XX..", "..XX.."};
constexpr std::array<std::string_view, 3> equalsLow{".XXXX.", "......", ".XXXX."};
constexpr std::array<std::string_view, 1> minusCentred{"XXXXX."};
constexpr std::array<std::string_view, 5> multiplyCentred{"X...X.", ".X.X..", "..X...", ".X.X..", "X...X."};
constexpr std::array<std::string_view, 5> slashCentred{"....X.", "...X..", "..X...", ".X....", "X....."};
constexpr std::array<std::string_view, 3> equalsCentred{"XXXXX.", "......", "XXXXX."};
} // namespace rows

// Where each pattern goes: firstRow is the cell row of its first listed row.
struct Pattern {
    Glyph glyph;
    int firstRow;
    std::span<const std::string_view> rows;
};

constexpr std::array<Pattern, 13> patterns{{
    {Glyph::exclamationMark, 1, rows::exclamationMark},
    {Glyph::multiplyLow, 6, rows::multiplyLow},
    {Glyph::plusLow, 6, rows::plusLow},
    {Glyph::comma, 8, rows::comma},
    {Glyph::minusLow, 8, rows::minusLow},
    {Glyph::point, 8, rows::point},
    {Glyph::slashLow, 6, rows::slashLow},
    {Glyph::colon, 2, rows::colon},
    {Glyph::equalsLow, 7, rows::equalsLow},
    {Glyph::minusCentred, 5, rows::minusCentred},
    {Glyph::multiplyCentred, 3, rows::multiplyCentred},
    {Glyph::slashCentred, 3, rows::slashCentred},
    {Glyph::equalsCentred, 4, rows::equalsCentred},
}};

using CellTable = std::array<Glyph, glyph::cellsPerRow>;

// The calculator style's cells, by cell index (character code - 32).
// clang-format off
constexpr CellTable calculatorCells{{
    Glyph::blank,           // 0 space
    Glyph::exclamationMark, // 1 "!"
    Glyph::digit2,          // 2 to 9: the digits 2 to 9 in place of the punctuation
    Glyph::digit3,
    Glyph::digit4,
    Glyph::digit5,
    Glyph::digit6,
    Glyph::digit7,
    Glyph::digit8,
    Glyph::digit9,
    Glyph::multiplyLow, // 10 "*"
    Glyph::plusLow,     // 11 "+"
    Glyph::comma,       // 12 ","
    Glyph::minusLow,    // 13 "-"
    Glyph::point,       // 14 "."
    Glyph::slashLow,    // 15 "/"
    Glyph::digit0,      // 16 to 25: "0" to "9"
    Glyph::digit1,
    Glyph::digit2,
    Glyph::digit3,
    Glyph::digit4,
    Glyph::digit5,
    Glyph::digit6,
    Glyph::digit7,
    Glyph::digit8,
    Glyph::digit9,
    Glyph::colon,     // 26 ":"
    Glyph::blank,     // 27 ";"
    Glyph::blank,     // 28 "<"
    Glyph::equalsLow, // 29 "="
    Glyph::blank,     // 30 ">"
    Glyph::blank,     // 31 "?"
}};
// clang-format on

// The clock style's cells. Cells 1 to 15 repeat cells 17 to 31; only cell 0
// differs from cell 16, blank instead of the digit 0.
// clang-format off
constexpr CellTable clockCells{{
    Glyph::blank,           // 0 space
    Glyph::digit1,          // 1 to 9: the digits 1 to 9
    Glyph::digit2,
    Glyph::digit3,
    Glyph::digit4,
    Glyph::digit5,
    Glyph::digit6,
    Glyph::digit7,
    Glyph::digit8,
    Glyph::digit9,
    Glyph::colon,           // 10 "*"
    Glyph::minusCentred,    // 11 "+"
    Glyph::multiplyCentred, // 12 ","
    Glyph::slashCentred,    // 13 "-"
    Glyph::equalsCentred,   // 14 "."
    Glyph::blank,           // 15 "/"
    Glyph::digit0,          // 16 to 25: "0" to "9"
    Glyph::digit1,
    Glyph::digit2,
    Glyph::digit3,
    Glyph::digit4,
    Glyph::digit5,
    Glyph::digit6,
    Glyph::digit7,
    Glyph::digit8,
    Glyph::digit9,
    Glyph::colon,           // 26 ":"
    Glyph::minusCentred,    // 27 ";"
    Glyph::multiplyCentred, // 28 "<"
    Glyph::slashCentred,    // 29 "="
    Glyph::equalsCentred,   // 30 ">"
    Glyph::blank,           // 31 "?"
}};
// clang-format on

} // namespace sheet
