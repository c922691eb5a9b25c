#include "display/ClockRow.h"

#include <algorithm>
#include <array>
#include <climits>

#include "display/GlyphCopy.h"
#include "display/Surface.h"

namespace {

// One clock-style cell onto the clock row at x. The x is 64-bit because
// 6 x CellCount need not fit an int when CellCount comes from a hand-edited
// settings file. A cell at or beyond the image's right edge shows nothing,
// and a negative x is skipped by the full-cell copy's own rule.
void drawClockCell(Bitmap& image, const Bitmap& sheet, long long x, int g)
{
    if (x >= image.width())
        return;
    MojiDisp(image, sheet, glyph::cellX(g), glyph::clockStyleY, static_cast<int>(std::max<long long>(x, -1)),
             surface::clockRowY);
}

} // namespace

[[gnu::hot]] ClockCells clockCells(TimeOfDay t)
{
    return {
        cell::digit(t.second % 10),
        cell::digit(t.second / 10),
        cell::colon,
        cell::digit(t.minute % 10),
        cell::digit(t.minute / 10),
        cell::colon,
        cell::digit(t.hour % 10),
        t.hour < 10 ? cell::blank : cell::digit(t.hour / 10),
    };
}

[[gnu::hot]] void drawClockCells(Bitmap& image, const Bitmap& sheet, int cellCount, const ClockCells& cells, int count)
{
    long long x = static_cast<long long>(glyph::cellWidth) * cellCount;
    const int drawn = std::clamp(count, 0, static_cast<int>(cells.size()));
    for (int i = 0; i < drawn; ++i) {
        x -= glyph::cellWidth;
        drawClockCell(image, sheet, x, cells[static_cast<std::size_t>(i)]);
    }
}

void TimeDisplay(Bitmap& image, const Bitmap& sheet, int cellCount, TimeOfDay t)
{
    const long long w = static_cast<long long>(glyph::cellWidth) * cellCount;
    const ClockCells cells = clockCells(t);
    drawClockCells(image, sheet, cellCount, cells, static_cast<int>(cells.size()));

    // Blank the cells left of the hours, from x = W - 54 down to cell 1. Only
    // the cells that start inside the image can show anything, so the walk
    // starts at the rightmost of those: a CellCount of two billion still
    // costs at most one copy per visible cell.
    const long long firstBlank = w - 9LL * glyph::cellWidth;
    const long long lastVisible = (static_cast<long long>(image.width()) - 1) / glyph::cellWidth * glyph::cellWidth;
    for (long long bx = std::min(firstBlank, lastVisible); bx >= glyph::cellWidth; bx -= glyph::cellWidth)
        drawClockCell(image, sheet, bx, cell::blank);
}
