#include "display/GlyphSheet.h"

#include <algorithm>
#include <cstddef>

#include "display/GlyphCopy.h"
#include "display/GlyphTables.h"

namespace sheet {
namespace {

using glyph::cellsPerRow;
using glyph::rulerY;

// Checks that hold the tables to the sheet's rules at compile time: every
// pattern row is six pixels of 'X' and '.', and no ink reaches column 5 or
// rows 0 and 11, which keep neighbouring characters apart.
constexpr bool patternFitsCell(const Pattern& p)
{
    for (std::string_view row : p.rows) {
        if (row.size() != static_cast<std::size_t>(glyph::cellWidth) || row[5] != background)
            return false;
        for (char c : row)
            if (c != ink && c != background)
                return false;
    }
    return !p.rows.empty() && p.firstRow >= 1 && p.firstRow + static_cast<int>(p.rows.size()) - 1 <= 10;
}

constexpr bool everyPatternFits()
{
    for (const Pattern& p : patterns)
        if (!patternFitsCell(p))
            return false;
    return true;
}

constexpr bool segmentsFitCell()
{
    return std::all_of(segment::inCell.begin(), segment::inCell.end(), [](const segment::CellPixels& s) {
        return s.firstColumn >= 0 && s.lastColumn <= 4 && s.firstRow >= 1 && s.lastRow <= 10;
    });
}

constexpr const Pattern* findPattern(Glyph g)
{
    for (const Pattern& p : patterns)
        if (p.glyph == g)
            return &p;
    return nullptr;
}

constexpr bool everyGlyphIsDrawable(const CellTable& cells)
{
    return std::all_of(cells.begin(), cells.end(),
                       [](Glyph g) { return g == Glyph::blank || isDigit(g) || findPattern(g) != nullptr; });
}

constexpr bool clockRepeatsUpperHalf()
{
    constexpr int half = cellsPerRow / 2;
    for (int i = 1; i < half; ++i)
        if (clockCells[static_cast<std::size_t>(i)] != clockCells[static_cast<std::size_t>(i + half)])
            return false;
    return true;
}

static_assert(everyPatternFits());
static_assert(segmentsFitCell());
static_assert(everyGlyphIsDrawable(calculatorCells) && everyGlyphIsDrawable(clockCells));
static_assert(clockRepeatsUpperHalf());

struct StyleRow {
    int top;
    const CellTable& cells;
};

void drawPattern(Bitmap& s, int left, int top, const Pattern& p, Pixel ink)
{
    for (std::size_t r = 0; r < p.rows.size(); ++r)
        for (std::size_t column = 0; column < p.rows[r].size(); ++column)
            if (p.rows[r][column] == sheet::ink)
                s.setPixel(left + static_cast<int>(column), top + p.firstRow + static_cast<int>(r), ink);
}

// Draws the ink of one glyph onto a cell that already holds its background.
void drawGlyph(Bitmap& s, int left, int top, Glyph g, Pixel ink)
{
    if (g == Glyph::blank)
        return;
    if (isDigit(g)) {
        segment::drawInCell(s, left, top, segment::digits[static_cast<std::size_t>(digitValue(g))], ink);
        return;
    }
    drawPattern(s, left, top, *findPattern(g), ink);
}

} // namespace
} // namespace sheet

Bitmap buildSheet(const SheetStyle& style)
{
    using namespace sheet;
    // The clock style's background first: it also fills row 25 below it.
    Bitmap s(width, height, style.clockBackground);
    s.rectangle({0, glyph::calculatorStyleY, width, glyph::calculatorStyleY + glyph::cellHeight},
                style.calculatorBackground, style.calculatorBackground);
    // The ruler row: a dot of ink in the last column of every cell.
    s.line(0, rulerY, width, rulerY, style.ruler);
    for (int i = 0; i < cellsPerRow; ++i)
        s.setPixel(glyph::cellX(i) + glyph::cellWidth - 1, rulerY, style.ink);

    const std::array<StyleRow, 2> rows{{
        {glyph::calculatorStyleY, calculatorCells},
        {glyph::clockStyleY, clockCells},
    }};
    for (const StyleRow& row : rows)
        for (int i = 0; i < cellsPerRow; ++i)
            drawGlyph(s, glyph::cellX(i), row.top, row.cells[static_cast<std::size_t>(i)], style.ink);
    return s;
}

namespace sheet {
namespace {

// Where the built-in style's four colours lie in the system palette. The
// file of any style puts its colours there, so the same pixel bytes serve
// every style.
struct PaletteRole {
    Pixel SheetStyle::*member;
    int index;
};
constexpr std::array<PaletteRole, 4> paletteRoles{{
    {&SheetStyle::ruler, colour::systemPaletteIndex(sheetStyle::builtin.ruler)},
    {&SheetStyle::calculatorBackground, colour::systemPaletteIndex(sheetStyle::builtin.calculatorBackground)},
    {&SheetStyle::clockBackground, colour::systemPaletteIndex(sheetStyle::builtin.clockBackground)},
    {&SheetStyle::ink, colour::systemPaletteIndex(sheetStyle::builtin.ink)},
}};

// A picture of four distinct colours maps back to its palette entries.
constexpr bool coloursAreDistinct(const SheetStyle& s)
{
    for (std::size_t i = 0; i < paletteRoles.size(); ++i)
        for (std::size_t j = i + 1; j < paletteRoles.size(); ++j)
            if (s.*paletteRoles[i].member == s.*paletteRoles[j].member)
                return false;
    return true;
}
static_assert(coloursAreDistinct(sheetStyle::builtin) && coloursAreDistinct(sheetStyle::lcd));

Pixel paletteEntry(const SheetStyle& style, int index)
{
    for (const PaletteRole& role : paletteRoles)
        if (role.index == index)
            return style.*role.member;
    return colour::systemPaletteEntry(index);
}

std::uint8_t paletteIndexOf(const SheetStyle& style, Pixel p)
{
    for (const PaletteRole& role : paletteRoles)
        if (style.*role.member == p)
            return static_cast<std::uint8_t>(role.index);
    return 0; // A sheet drawn in a style holds no other colour.
}

constexpr int fileHeaderSize = 14;
constexpr int infoHeaderSize = 40;
constexpr int pixelOffset = fileHeaderSize + infoHeaderSize + 4 * colour::paletteSize;
// One byte a pixel; 192 is a multiple of 4, so no row carries filler bytes.
constexpr int rowSize = width;
constexpr int pixelDataSize = rowSize * height;
static_assert(width % 4 == 0);
static_assert(pixelOffset == bmpPixelOffset && pixelOffset + pixelDataSize == bmpFileSize);

// Writes little-endian fields one after the other.
class ByteWriter {
public:
    explicit ByteWriter(BmpBytes& bytes)
        : m_bytes(bytes)
    {
    }
    void u8(std::uint8_t v) { m_bytes[m_at++] = v; }
    void u16(std::uint16_t v)
    {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8U));
    }
    void u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16U));
    }

private:
    BmpBytes& m_bytes;
    std::size_t m_at = 0;
};

} // namespace
} // namespace sheet

sheet::BmpBytes buildSheetBmp(const SheetStyle& style)
{
    using namespace sheet;
    const Bitmap s = buildSheet(style);
    BmpBytes bytes{};
    ByteWriter out(bytes);
    // File header.
    out.u8('B');
    out.u8('M');
    out.u32(bmpFileSize);
    out.u32(0); // two reserved 16-bit fields
    out.u32(pixelOffset);
    // Information header (BITMAPINFOHEADER).
    out.u32(infoHeaderSize);
    out.u32(width);
    out.u32(height); // positive: the rows are stored bottom-up
    out.u16(1);      // planes
    out.u16(8);      // bits per pixel
    out.u32(0);      // no compression
    out.u32(pixelDataSize);
    out.u32(0); // horizontal resolution
    out.u32(0); // vertical resolution
    out.u32(0); // colours used: 0 means the full palette
    out.u32(0); // important colours: all
    // Palette entries are stored blue, green, red, reserved.
    for (int i = 0; i < colour::paletteSize; ++i) {
        const Pixel e = paletteEntry(style, i);
        out.u8(blueOf(e));
        out.u8(greenOf(e));
        out.u8(redOf(e));
        out.u8(0);
    }
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            out.u8(paletteIndexOf(style, s.pixel(x, y)));
    return bytes;
}

const Bitmap& builtinSheet()
{
    static const Bitmap built = buildSheet(sheetStyle::builtin);
    return built;
}

const sheet::BmpBytes& builtinSheetBmp()
{
    static const sheet::BmpBytes built = buildSheetBmp(sheetStyle::builtin);
    return built;
}

void copyPictureIntoSheet(Bitmap& target, const Bitmap& picture)
{
    // Limiting the block to the picture keeps the sheet's own pixels wherever
    // the picture has none, instead of the black that copyRect would read there.
    const int w = std::min(picture.width(), sheet::width);
    const int h = std::min(picture.height(), sheet::height);
    target.copyRect(picture, 0, 0, w, h, 0, 0);
}
