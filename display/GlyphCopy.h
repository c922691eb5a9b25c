#pragma once
// The two ways a glyph cell of a sheet is put onto a window's drawing image.
// Neither ever writes into the sheet.

#include "display/Bitmap.h"

namespace glyph {
constexpr int cellWidth = 6;
constexpr int cellHeight = 12;
constexpr int calculatorStyleY = 0; // white on dark red
constexpr int clockStyleY = 13;     // white on navy

// Source x of the cell of a character: codes 32 to 63 lie on the sheet.
constexpr int sourceX(int code) { return cellWidth * (code - 32); }
// Source x of cell index g.
constexpr int cellX(int g) { return cellWidth * g; }
} // namespace glyph

// The main window's full-cell copy: the 6 x 12 cell at (sx, sy) of the sheet
// onto (dx, dy) of the image, background included. A negative dx draws
// nothing; everything else falls where it falls and is clipped.
void MojiDisp(Bitmap& image, const Bitmap& sheet, int sx, int sy, int dx, int dy);

// The calendar's trimmed copy: rows 1 to 10 of the cell only, so rows dy and
// dy + 11 of the image keep what they held (today's frame lies there).
void MojiDispTrimmed(Bitmap& image, const Bitmap& sheet, int sx, int sy, int dx, int dy);
