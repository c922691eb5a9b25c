#include "display/ClockRow.h"

#include <algorithm>
#include <array>
#include <climits>

#include "display/GlyphCopy.h"
#include "display/Surface.h"

namespace {

// The block's cells, left to right.
constexpr std::array<int, 12> blockCells{
    cell::blank,     cell::digit(0), cell::digit(1), cell::digit(2), cell::digit(3), cell::digit(4),
    cell::digit(5), cell::digit(6), cell::digit(7), cell::digit(8), cell::digit(9), cell::colon,
};

// The clock row's cells at or beyond the image's right edge show nothing,
// and a negative x is skipped by the full-cell copy's own rule. The x is
// 64-bit because 6 x CellCount need not fit an int when CellCount comes
// from a hand-edited settings file.
bool drawnAt(const Bitmap& image, long long x)
{
    return x < image.width();
}

int copyX(long long x)
{
    return static_cast<int>(std::max<long long>(x, -1));
}

// One clock-style cell of the sheet onto the clock row at x.
void drawClockCell(Bitmap& image, const Bitmap& sheet, long long x, int g)
{
    if (drawnAt(image, x))
        MojiDisp(image, sheet, glyph::cellX(g), glyph::clockStyleY, copyX(x), surface::clockRowY);
}

// The same from the block.
[[gnu::hot]] void drawClockCell(Bitmap& image, const ClockGlyphs& glyphs, long long x, int g)
{
    if (drawnAt(image, x))
        MojiDisp(image, glyphs.block(), ClockGlyphs::x(g), 0, copyX(x), surface::clockRowY);
}

template <typename Source>
[[gnu::hot]] void drawCells(Bitmap& image, const Source& source, int cellCount, const ClockCells& cells, int count)
{
    long long x = static_cast<long long>(glyph::cellWidth) * cellCount;
    const int drawn = std::clamp(count, 0, static_cast<int>(cells.size()));
    for (int i = 0; i < drawn; ++i) {
        x -= glyph::cellWidth;
        drawClockCell(image, source, x, cells[static_cast<std::size_t>(i)]);
    }
}

} // namespace

ClockGlyphs::ClockGlyphs(const Bitmap& sheet)
    : m_block(glyph::cellWidth * static_cast<int>(blockCells.size()), glyph::cellHeight)
{
    for (int g : blockCells)
        MojiDisp(m_block, sheet, glyph::cellX(g), glyph::clockStyleY, x(g), 0);
}

[[gnu::hot]] int ClockGlyphs::x(int g)
{
    const int slot = g == cell::blank ? 0 : g == cell::colon ? 11 : 1 + g - cell::digit(0);
    return glyph::cellWidth * slot;
}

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

[[gnu::hot]] void drawClockCells(Bitmap& image, const ClockGlyphs& glyphs, int cellCount, const ClockCells& cells,
                                 int count)
{
    drawCells(image, glyphs, cellCount, cells, count);
}

void TimeDisplay(Bitmap& image, const Bitmap& sheet, int cellCount, TimeOfDay t)
{
    const long long w = static_cast<long long>(glyph::cellWidth) * cellCount;
    const ClockCells cells = clockCells(t);
    drawCells(image, sheet, cellCount, cells, static_cast<int>(cells.size()));

    // Blank the cells left of the hours, from x = W - 54 down to cell 1. Only
    // the cells that start inside the image can show anything, so the walk
    // starts at the rightmost of those: a CellCount of two billion still
    // costs at most one copy per visible cell.
    const long long firstBlank = w - 9LL * glyph::cellWidth;
    const long long lastVisible = (static_cast<long long>(image.width()) - 1) / glyph::cellWidth * glyph::cellWidth;
    for (long long bx = std::min(firstBlank, lastVisible); bx >= glyph::cellWidth; bx -= glyph::cellWidth)
        drawClockCell(image, sheet, bx, cell::blank);
}
