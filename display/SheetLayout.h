#pragma once
// Where things lie on a glyph sheet: its size, the cells' size, the rows of
// the two styles, and the cells the program addresses, by name. Any sheet,
// built in or loaded, is read with this layout; what the built-in cells hold
// is GlyphTables.h's business.

namespace sheet {
constexpr int width = 192;
constexpr int height = 26;
} // namespace sheet

namespace glyph {
constexpr int cellWidth = 6;
constexpr int cellHeight = 12;
constexpr int cellsPerRow = sheet::width / cellWidth;
constexpr int calculatorStyleY = 0; // white on dark red
constexpr int rulerY = calculatorStyleY + cellHeight;
constexpr int clockStyleY = 13; // white on navy
static_assert(clockStyleY == rulerY + 1 && clockStyleY + cellHeight < sheet::height);

// Source x of cell index g.
constexpr int cellX(int g)
{
    return cellWidth * g;
}
} // namespace glyph

// The cells by index. A character's cell is its code minus 32, so the sheet
// holds the codes 32 (space) to 63 (question mark).
namespace cell {
constexpr int firstCode = 32;
constexpr int ofCode(int code)
{
    return code - firstCode;
}

constexpr int blank = ofCode(' ');           // 0
constexpr int exclamationMark = ofCode('!'); // 1
constexpr int multiply = ofCode('*');        // 10; a colon in the clock style
constexpr int plus = ofCode('+');            // 11
constexpr int comma = ofCode(',');           // 12
constexpr int minus = ofCode('-');           // 13
constexpr int point = ofCode('.');           // 14
constexpr int slash = ofCode('/');           // 15
constexpr int digit0 = ofCode('0');          // 16
constexpr int colon = ofCode(':');           // 26
constexpr int equals = ofCode('=');          // 29
// The exponent letter of scientific notation lies beyond the sheet's 32
// cells, at the x its code gives; the readout draws it itself.
constexpr int exponent = ofCode('E'); // 37

// The cell of the digit d, 0 to 9.
constexpr int digit(int d)
{
    return digit0 + d;
}

constexpr bool onSheet(int g)
{
    return g >= 0 && g < glyph::cellsPerRow;
}

static_assert(blank == 0 && digit(9) == 25 && colon == 26 && equals == 29 && exponent == 37);
static_assert(!onSheet(exponent));
} // namespace cell

namespace glyph {
// Source x of the cell of a character code.
constexpr int sourceX(int code)
{
    return cellX(cell::ofCode(code));
}
} // namespace glyph
