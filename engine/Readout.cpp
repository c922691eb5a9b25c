#include "engine/Readout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "display/GlyphCopy.h"
#include "engine/FormatGeneral.h"

namespace {

constexpr int rowY = 12;
constexpr int pointGlyph = '.' - 32;

// The exponent letter, drawn in place of the missing sheet cell with the
// digits' own segment geometry: top, upper left, middle, lower left, bottom.
namespace exponentLetter {
constexpr std::array<std::string_view, glyph::cellHeight> pattern{
    "......", //
    ".XXX..", // top
    "X.....", // upper left
    "X.....", //
    "X.....", //
    ".XXX..", // middle
    "X.....", // lower left
    "X.....", //
    "X.....", //
    ".XXX..", // bottom
    "......", //
    "......", //
};
// Where the sheet in use keeps the colours to draw it in: its blank cell and
// the lit top segment of the digit 8, both of the calculator style.
constexpr int backgroundX = 0;
constexpr int backgroundY = 0;
constexpr int inkX = glyph::cellX(24) + 1;
constexpr int inkY = 1;
} // namespace exponentLetter

int operatorGlyph(char op)
{
    switch (op) {
    case CalcEngine::opMultiply:
        return 10;
    case CalcEngine::opAdd:
        return 11;
    case CalcEngine::opSubtract:
        return 13;
    case CalcEngine::opDivide:
        return 15;
    default:
        return 29; // "=": nothing pending
    }
}

// The readout text: the formatted magnitude, then, while zeros are being
// typed after the point of a whole number, the point and those zeros
// ("12." and "12.00" for 12 typed so).
class ReadoutText {
public:
    ReadoutText(double magnitude, bool point, int zeros)
        : m_base(FormatGeneral(magnitude, 14)), m_point(point), m_zeros(zeros)
    {
    }
    int length() const { return m_base.length + (m_point ? 1 : 0) + m_zeros; }
    // The glyph index of character n, counted from 1; 0 (blank) before the text.
    int glyphAt(int n) const
    {
        if (n <= 0)
            return 0;
        if (n <= m_base.length)
            return m_base.chars[static_cast<std::size_t>(n - 1)] - 32;
        return (n == m_base.length + 1 && m_point ? '.' : '0') - 32;
    }

private:
    GeneralText m_base;
    bool m_point;
    int m_zeros;
};

// The zeros typed after the point that the value does not show: replays the
// products by 0.1 that EnterDigit applied until they meet EntryStep. The
// products reach zero after some 330 steps, which bounds the loop.
int trailingZeros(double step, double entryStep)
{
    int zeros = 0;
    step = step * 0.1;
    while (step != entryStep && step != 0) {
        step = step * 0.1;
        ++zeros;
    }
    return zeros;
}

void drawExponentLetter(Bitmap& image, const Bitmap& sheet, int dx)
{
    using namespace exponentLetter;
    const Pixel background = sheet.pixel(backgroundX, backgroundY);
    const Pixel ink = sheet.pixel(inkX, inkY);
    for (int row = 0; row < glyph::cellHeight; ++row)
        for (int column = 0; column < glyph::cellWidth; ++column)
            image.setPixel(dx + column, rowY + row,
                           pattern[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == 'X' ? ink : background);
}

void drawCell(Bitmap& image, const Bitmap& sheet, int g, int dx)
{
    if (g == exponentGlyph)
        drawExponentLetter(image, sheet, dx);
    else
        MojiDisp(image, sheet, glyph::cellX(g), glyph::calculatorStyleY, dx, rowY);
}

} // namespace

TypedFraction typedFraction(const CalcEngine& engine)
{
    const double value = engine.CalcValue();
    const double entryStep = engine.EntryStep();
    const double step = entryStep >= 0 ? 1 : -1;
    const bool whole = value - std::trunc(value) == 0;
    if (!whole || step == entryStep)
        return {};
    return {true, trailingZeros(step, entryStep)};
}

ReadoutLayout layoutReadout(const CalcEngine& engine, int cellCount)
{
    ReadoutLayout layout;
    layout.cellCount = std::max(cellCount, 2);
    layout.glyphs[0] = operatorGlyph(engine.PendingOp());

    const double value = engine.CalcValue();
    layout.minusBar = value < 0; // a negative zero shows no bar
    layout.dotCell = layout.cellCount - 1;

    const bool whole = value - std::trunc(value) == 0;
    const TypedFraction typed = typedFraction(engine);
    const ReadoutText text(std::fabs(value), typed.point, typed.zeros);

    // A long fraction is cut to the row, never rounded; a whole number keeps
    // all its characters and shows the rightmost ones.
    int n = text.length();
    if (!whole && n > layout.cellCount)
        n = layout.cellCount;
    // Once the text is used up every remaining cell is blank, so the walk is
    // as long as the text, however wide the row.
    for (int i = layout.cellCount - 1; i >= 1 && n > 0; --i) {
        int g = text.glyphAt(n--);
        if (g == pointGlyph) {
            g = text.glyphAt(n--);
            layout.dotCell = i;
        }
        if (i < ReadoutLayout::maxCells)
            layout.glyphs[static_cast<std::size_t>(i)] = g;
    }
    return layout;
}

void CalcDisplay(Bitmap& image, const Bitmap& sheet, const CalcEngine& engine, int cellCount)
{
    const ReadoutLayout layout = layoutReadout(engine, cellCount);
    drawCell(image, sheet, layout.glyphs[0], 0);
    if (layout.minusBar)
        image.line(1, 15, 5, 15, colour::white);
    // Cells from maxCells on lie far right of the surface.
    for (int i = std::min(layout.cellCount, ReadoutLayout::maxCells) - 1; i >= 1; --i)
        drawCell(image, sheet, layout.glyphs[static_cast<std::size_t>(i)], glyph::cellX(i));
    if (layout.dotCell < ReadoutLayout::maxCells) {
        const int x = glyph::cellX(layout.dotCell) + 5;
        image.line(x, 22, x + 1, 22, colour::white);
    }
}
