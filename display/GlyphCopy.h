#pragma once
// The two ways a glyph cell of a sheet is put onto a window's drawing image.
// Neither ever writes into the sheet.

#include "display/Bitmap.h"
#include "display/SheetLayout.h"

// The main window's full-cell copy: the 6 x 12 cell at (sx, sy) of the sheet
// onto (dx, dy) of the image, background included. A negative dx draws
// nothing; everything else falls where it falls and is clipped.
void MojiDisp(Bitmap& image, const Bitmap& sheet, int sx, int sy, int dx, int dy);

// The calendar's trimmed copy: rows 1 to 10 of the cell only, so rows dy and
// dy + 11 of the image keep what they held (today's frame lies there).
void MojiDispTrimmed(Bitmap& image, const Bitmap& sheet, int sx, int sy, int dx, int dy);
