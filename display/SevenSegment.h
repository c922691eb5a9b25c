#pragma once
// The seven-segment figures, the one table behind the sheet's digits, the
// readout's exponent letter and the icon's readout: which segments each
// figure lights, and where each segment lies inside a 6 x 12 glyph cell.
// Scaled drawings (the icon) place the segments themselves.

#include <array>
#include <cstdint>

#include "display/Bitmap.h"

namespace segment {

// The seven segments, as bits, so that a figure's set of lit segments reads
// like the list of their names.
constexpr std::uint8_t top = 1U << 0U;
constexpr std::uint8_t upperLeft = 1U << 1U;
constexpr std::uint8_t upperRight = 1U << 2U;
constexpr std::uint8_t middle = 1U << 3U;
constexpr std::uint8_t lowerLeft = 1U << 4U;
constexpr std::uint8_t lowerRight = 1U << 5U;
constexpr std::uint8_t bottom = 1U << 6U;

// The lit segments of the digits 0 to 9.
constexpr std::array<std::uint8_t, 10> digits{{
    top | upperLeft | upperRight | lowerLeft | lowerRight | bottom,
    upperRight | lowerRight,
    top | upperRight | middle | lowerLeft | bottom,
    top | upperRight | middle | lowerRight | bottom,
    upperLeft | upperRight | middle | lowerRight,
    top | upperLeft | middle | lowerRight | bottom,
    top | upperLeft | middle | lowerLeft | lowerRight | bottom,
    top | upperRight | lowerRight,
    top | upperLeft | upperRight | middle | lowerLeft | lowerRight | bottom,
    top | upperLeft | upperRight | middle | lowerRight | bottom,
}};

// The exponent letter "E" of scientific notation.
constexpr std::uint8_t letterE = top | upperLeft | middle | lowerLeft | bottom;

// The pixels of one segment inside a glyph cell, first to last inclusive.
struct CellPixels {
    std::uint8_t bit;
    int firstColumn;
    int lastColumn;
    int firstRow;
    int lastRow;
};

// The corners where two segments would meet (columns 0 and 4 of rows 1, 5
// and 9) belong to no segment, so they stay background.
constexpr std::array<CellPixels, 7> inCell{{
    {top, 1, 3, 1, 1},
    {upperLeft, 0, 0, 2, 4},
    {upperRight, 4, 4, 2, 4},
    {middle, 1, 3, 5, 5},
    {lowerLeft, 0, 0, 6, 8},
    {lowerRight, 4, 4, 6, 8},
    {bottom, 1, 3, 9, 9},
}};

// Sets the pixels of the lit segments of a cell whose top-left corner is at
// (cellLeft, cellTop); the other pixels keep what they hold.
inline void drawInCell(Bitmap& image, int cellLeft, int cellTop, std::uint8_t lit, Pixel ink)
{
    for (const CellPixels& s : inCell) {
        if ((lit & s.bit) == 0)
            continue;
        for (int row = s.firstRow; row <= s.lastRow; ++row)
            for (int column = s.firstColumn; column <= s.lastColumn; ++column)
                image.setPixel(cellLeft + column, cellTop + row, ink);
    }
}

} // namespace segment
