#pragma once
// The clock row: the time of day as H:MM:SS in the clock style, right-aligned
// against the window's right edge, cells 1 to CellCount - 1 of y 0 to 11.

#include <array>

#include "display/Bitmap.h"

struct TimeOfDay {
    int hour = 0;   // 0 to 23
    int minute = 0; // 0 to 59
    int second = 0; // 0 to 59
};

// The glyphs of the clock row's eight rightmost cells, right to left:
// seconds, colon, minutes, colon, hours; the hours have no leading zero, so
// 9:05:07 and 13:45:00.
using ClockCells = std::array<int, 8>;
ClockCells clockCells(TimeOfDay t);

// The clock style's cells that the clock row shows (the blank, the ten
// digits and the colon), copied from a sheet side by side into one block of
// 3.4 kB: each second reads its cells there, in one memory page, instead of
// in the sheet's 9 kB band of the clock style.
class ClockGlyphs {
public:
    explicit ClockGlyphs(const Bitmap& sheet);

    const Bitmap& block() const { return m_block; }
    // The x in the block of the sheet's cell g, one that ClockCells holds.
    static int x(int g);

private:
    Bitmap m_block;
};

// Redraws the rightmost count of those cells (1 to 8) and nothing else: what
// a second changes when the rest of the row already shows the same time.
void drawClockCells(Bitmap& image, const ClockGlyphs& glyphs, int cellCount, const ClockCells& cells, int count);

// Redraws the whole clock row from t. Cell 0 lies under the window's buttons
// and is not drawn (unless a narrow CellCount puts the hours there).
void TimeDisplay(Bitmap& image, const Bitmap& sheet, int cellCount, TimeOfDay t);
