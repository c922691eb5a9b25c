#include "engine/Readout.h"

#include <algorithm>
#include <cmath>

#include "display/GlyphCopy.h"
#include "display/SevenSegment.h"
#include "display/Surface.h"
#include "engine/FormatGeneral.h"

namespace {

constexpr int rowY = surface::calculatorRowY;
// The minus bar is row 3 of cell 0, above the operator glyphs; the dot is
// row 10 of a cell, in its last column.
constexpr int minusBarY = rowY + 3;
constexpr int dotY = rowY + 10;

// The exponent letter, drawn in place of the missing sheet cell as a
// seven-segment "E" in the colours of the sheet in use: those of its blank
// cell and of the lit top segment of the digit 8, both of the calculator style.
namespace exponentLetter {
constexpr int backgroundX = glyph::cellX(cell::blank);
constexpr int backgroundY = glyph::calculatorStyleY;
constexpr int inkX = glyph::cellX(cell::digit(8)) + segment::inCell[0].firstColumn;
constexpr int inkY = glyph::calculatorStyleY + segment::inCell[0].firstRow;
static_assert(segment::inCell[0].bit == segment::top && (segment::digits[8] & segment::top) != 0);
} // namespace exponentLetter

int operatorGlyph(char op)
{
    switch (op) {
    case CalcEngine::opMultiply:
        return cell::multiply;
    case CalcEngine::opAdd:
        return cell::plus;
    case CalcEngine::opSubtract:
        return cell::minus;
    case CalcEngine::opDivide:
        return cell::slash;
    default:
        return cell::equals; // nothing pending
    }
}

// The readout text: the formatted magnitude, then, while zeros are being
// typed after the point of a whole number, the point and those zeros
// ("12." and "12.00" for 12 typed so).
class ReadoutText {
public:
    ReadoutText(double magnitude, bool point, int zeros)
        : m_base(FormatGeneral(magnitude, 14))
        , m_point(point)
        , m_zeros(zeros)
    {
    }
    int length() const { return m_base.length + (m_point ? 1 : 0) + m_zeros; }
    // The glyph index of character n, counted from 1; blank before the text.
    int glyphAt(int n) const
    {
        if (n <= 0)
            return cell::blank;
        if (n <= m_base.length)
            return cell::ofCode(m_base.chars[static_cast<std::size_t>(n - 1)]);
        return n == m_base.length + 1 && m_point ? cell::point : cell::digit0;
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
    image.rectangle({dx, rowY, dx + glyph::cellWidth, rowY + glyph::cellHeight}, background, background);
    segment::drawInCell(image, dx, rowY, segment::letterE, ink);
}

void drawCell(Bitmap& image, const Bitmap& sheet, int g, int dx)
{
    if (g == cell::exponent)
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
        if (g == cell::point) {
            g = text.glyphAt(n--);
            layout.dotCell = i;
        }
        if (i < ReadoutLayout::maxCells)
            layout.glyphs[static_cast<std::size_t>(i)] = g;
    }
    return layout;
}

ReadoutCells changedCells(const ReadoutLayout& before, const ReadoutLayout& after)
{
    const int count = std::min(after.cellCount, ReadoutLayout::maxCells);
    int first = count;
    int last = 0;
    const auto mark = [&](int from, int to) {
        from = std::max(from, 0);
        to = std::min(to, count);
        if (from < to) {
            first = std::min(first, from);
            last = std::max(last, to);
        }
    };
    for (int i = 0; i < count; ++i)
        if (before.glyphs[static_cast<std::size_t>(i)] != after.glyphs[static_cast<std::size_t>(i)])
            mark(i, i + 1);
    if (before.minusBar != after.minusBar)
        mark(0, 1);
    if (before.dotCell != after.dotCell) {
        mark(before.dotCell, before.dotCell + 2);
        mark(after.dotCell, after.dotCell + 2);
    }
    return first < last ? ReadoutCells{first, last} : ReadoutCells{};
}

void CalcDisplay(Bitmap& image, const Bitmap& sheet, const CalcEngine& engine, int cellCount)
{
    drawReadout(image, sheet, layoutReadout(engine, cellCount));
}

void drawReadout(Bitmap& image, const Bitmap& sheet, const ReadoutLayout& layout)
{
    drawCell(image, sheet, layout.glyphs[0], 0);
    if (layout.minusBar)
        image.line(1, minusBarY, 5, minusBarY, colour::white);
    // Cells from maxCells on lie far right of the surface.
    for (int i = std::min(layout.cellCount, ReadoutLayout::maxCells) - 1; i >= 1; --i)
        drawCell(image, sheet, layout.glyphs[static_cast<std::size_t>(i)], glyph::cellX(i));
    if (layout.dotCell < ReadoutLayout::maxCells) {
        const int x = glyph::cellX(layout.dotCell) + glyph::cellWidth - 1;
        image.line(x, dotY, x + 1, dotY, colour::white);
    }
}
