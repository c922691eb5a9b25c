#include "display/GlyphSheet.h"

#include <algorithm>
#include <cstddef>

#include "display/GlyphCopy.h"
#include "display/GlyphTables.h"

namespace sheet {
namespace {

constexpr int cellsPerRow = width / glyph::cellWidth;
constexpr int rulerY = glyph::calculatorStyleY + glyph::cellHeight;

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
    return std::all_of(segmentPixels.begin(), segmentPixels.end(), [](const SegmentPixels& s) {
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
    for (int i = 1; i <= 15; ++i)
        if (clockCells[static_cast<std::size_t>(i)] != clockCells[static_cast<std::size_t>(i + 16)])
            return false;
    return true;
}

static_assert(everyPatternFits());
static_assert(segmentsFitCell());
static_assert(everyGlyphIsDrawable(calculatorCells) && everyGlyphIsDrawable(clockCells));
static_assert(clockRepeatsUpperHalf());

struct Style {
    int top;
    Pixel background;
    const CellTable& cells;
};

void drawDigit(Bitmap& s, int left, int top, int digit)
{
    const std::uint8_t lit = digitSegments[static_cast<std::size_t>(digit)];
    for (const SegmentPixels& seg : segmentPixels) {
        if ((lit & seg.bit) == 0)
            continue;
        for (int row = seg.firstRow; row <= seg.lastRow; ++row)
            for (int column = seg.firstColumn; column <= seg.lastColumn; ++column)
                s.setPixel(left + column, top + row, colour::white);
    }
}

void drawPattern(Bitmap& s, int left, int top, const Pattern& p)
{
    for (std::size_t r = 0; r < p.rows.size(); ++r)
        for (std::size_t column = 0; column < p.rows[r].size(); ++column)
            if (p.rows[r][column] == ink)
                s.setPixel(left + static_cast<int>(column), top + p.firstRow + static_cast<int>(r), colour::white);
}

// Draws the ink of one glyph onto a cell that already holds its background.
void drawGlyph(Bitmap& s, int left, int top, Glyph g)
{
    if (g == Glyph::blank)
        return;
    if (isDigit(g)) {
        drawDigit(s, left, top, digitValue(g));
        return;
    }
    drawPattern(s, left, top, *findPattern(g));
}

Bitmap buildSheet()
{
    // Navy first: it is the clock style's background and also row 25 below it.
    Bitmap s(width, height, colour::navy);
    s.rectangle({0, glyph::calculatorStyleY, width, glyph::calculatorStyleY + glyph::cellHeight}, colour::darkRed,
                colour::darkRed);
    // The ruler row: a white dot in the last column of every cell.
    s.line(0, rulerY, width, rulerY, colour::black);
    for (int i = 0; i < cellsPerRow; ++i)
        s.setPixel(glyph::cellX(i) + glyph::cellWidth - 1, rulerY, colour::white);

    const std::array<Style, 2> styles{{
        {glyph::calculatorStyleY, colour::darkRed, calculatorCells},
        {glyph::clockStyleY, colour::navy, clockCells},
    }};
    for (const Style& style : styles)
        for (int i = 0; i < cellsPerRow; ++i)
            drawGlyph(s, glyph::cellX(i), style.top, style.cells[static_cast<std::size_t>(i)]);
    return s;
}


// The twenty static colours of the Windows system palette, which take the
// first ten and the last ten entries of a 256-colour palette.
struct PaletteColour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};
constexpr std::array<PaletteColour, 10> lowStaticColours{{
    {0, 0, 0},       // 0 black
    {128, 0, 0},     // 1 dark red
    {0, 128, 0},     // 2 dark green
    {128, 128, 0},   // 3 olive
    {0, 0, 128},     // 4 navy
    {128, 0, 128},   // 5 purple
    {0, 128, 128},   // 6 teal
    {192, 192, 192}, // 7 silver
    {192, 220, 192}, // 8 money green
    {166, 202, 240}, // 9 sky blue
}};
constexpr std::array<PaletteColour, 10> highStaticColours{{
    {255, 251, 240}, // 246 cream
    {160, 160, 164}, // 247 medium grey
    {128, 128, 128}, // 248 grey
    {255, 0, 0},     // 249 red
    {0, 255, 0},     // 250 lime
    {255, 255, 0},   // 251 yellow
    {0, 0, 255},     // 252 blue
    {255, 0, 255},   // 253 fuchsia
    {0, 255, 255},   // 254 aqua
    {255, 255, 255}, // 255 white
}};
constexpr int paletteSize = 256;
constexpr int firstHighStatic = paletteSize - static_cast<int>(highStaticColours.size());

constexpr PaletteColour paletteEntry(int index)
{
    if (index < static_cast<int>(lowStaticColours.size()))
        return lowStaticColours[static_cast<std::size_t>(index)];
    if (index >= firstHighStatic)
        return highStaticColours[static_cast<std::size_t>(index - firstHighStatic)];
    return {0, 0, 0}; // Entries no pixel uses.
}

// The palette indexes of the four colours the built-in sheet is drawn with.
struct IndexedColour {
    Pixel pixel;
    std::uint8_t index;
};
constexpr std::array<IndexedColour, 4> sheetColours{{
    {colour::black, 0},
    {colour::darkRed, 1},
    {colour::navy, 4},
    {colour::white, 255},
}};

constexpr bool sheetColoursMatchPalette()
{
    return std::all_of(sheetColours.begin(), sheetColours.end(), [](const IndexedColour& c) {
        const PaletteColour e = paletteEntry(c.index);
        return rgb(e.red, e.green, e.blue) == c.pixel;
    });
}
static_assert(sheetColoursMatchPalette());

std::uint8_t paletteIndexOf(Pixel p)
{
    for (const IndexedColour& c : sheetColours)
        if (c.pixel == p)
            return c.index;
    return 0; // The built-in sheet holds no other colour.
}

constexpr int fileHeaderSize = 14;
constexpr int infoHeaderSize = 40;
constexpr int pixelOffset = fileHeaderSize + infoHeaderSize + 4 * paletteSize;
// One byte a pixel; 192 is a multiple of 4, so no row carries filler bytes.
constexpr int rowSize = width;
constexpr int pixelDataSize = rowSize * height;
static_assert(width % 4 == 0);
static_assert(pixelOffset == 1078 && pixelDataSize == 4992);
static_assert(pixelOffset + pixelDataSize == bmpFileSize);

using BmpBytes = std::array<std::uint8_t, bmpFileSize>;

// Writes little-endian fields one after the other.
class ByteWriter {
public:
    explicit ByteWriter(BmpBytes& bytes) : m_bytes(bytes) {}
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

BmpBytes buildSheetBmp(const Bitmap& s)
{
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
    for (int i = 0; i < paletteSize; ++i) {
        const PaletteColour e = paletteEntry(i);
        out.u8(e.blue);
        out.u8(e.green);
        out.u8(e.red);
        out.u8(0);
    }
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            out.u8(paletteIndexOf(s.pixel(x, y)));
    return bytes;
}

} // namespace
} // namespace sheet

const Bitmap& builtinSheet()
{
    static const Bitmap built = sheet::buildSheet();
    return built;
}

const std::array<std::uint8_t, sheet::bmpFileSize>& builtinSheetBmp()
{
    static const sheet::BmpBytes built = sheet::buildSheetBmp(builtinSheet());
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
