#pragma once
// The main window's drawing surface: a 128 x 24 picture whose top-left part
// the window shows 1:1, the clock row at its top and the calculator row under
// it. The surface keeps its size whatever the window's width; what lies
// beyond it shows the window's black background. It is as high as the two
// rows and no higher: the strip's client area is one or two rows high, so
// rows below them would never be shown, yet each would be a row of memory
// the program keeps (and, enlarged, zoom x zoom rows of it).

#include "display/SheetLayout.h"

namespace surface {
constexpr int width = 128;
constexpr int height = 2 * glyph::cellHeight;
constexpr int clockRowY = 0;
constexpr int calculatorRowY = clockRowY + glyph::cellHeight;

// The strip's rows are a cell high; its client area is one row high with the
// clock alone and two with the calculator row.
constexpr int rowHeight = glyph::cellHeight;
constexpr int bothRowsHeight = 2 * rowHeight;

// The width of rows of cellCount cells, which the settings may make wider
// than the surface or than any window.
constexpr long long rowsWidth(long long cellCount)
{
    return glyph::cellWidth * cellCount;
}
} // namespace surface
