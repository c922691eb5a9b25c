#include "tools/RenderCommands.h"

#include "display/GlyphSheet.h"
#include "engine/Keypad.h"
#include "engine/Readout.h"
#include "display/ButtonFace.h"

namespace {
constexpr int surfaceWidth = 128;
constexpr int surfaceHeight = 68;
} // namespace

Bitmap renderMainWindow(const MainPictureRequest& request, std::string& overflowReport)
{
    // The same steps as the window: creation draws both rows at the width,
    // then every key goes through the key handlers, each ending in a redraw.
    Bitmap surface(surfaceWidth, surfaceHeight, colour::black);
    const Bitmap& sheet = builtinSheet();
    Keypad keypad;
    keypad.ResetEngine();
    TimeDisplay(surface, sheet, request.cells, request.time);
    CalcDisplay(surface, sheet, keypad.engine(), request.cells);
    for (const EngineKey key : request.keys) {
        if (auto failure = pressEngineKey(keypad, key, request.cells)) {
            overflowReport += failure->text + '\n';
            continue;
        }
        CalcDisplay(surface, sheet, keypad.engine(), request.cells);
    }

    // The window shows the surface 1:1 and its black background beyond it.
    Bitmap visible(6 * request.cells, 12 * request.rows, colour::black);
    visible.copyRect(surface, 0, 0, std::min(visible.width(), surfaceWidth), visible.height(), 0, 0);
    drawButtonFaces(visible);
    return visible;
}

std::optional<Bitmap> renderCalendar(std::uint16_t year, std::uint16_t month, CalendarDate today, std::string& failure)
{
    MonthView view;
    view.setFontImage(builtinSheet());
    view.setToday(today);
    view.setShown(year, month);
    if (auto error = view.DrawCalendar()) {
        failure = error->text;
        return std::nullopt;
    }
    Bitmap visible(MonthView::visibleWidth, MonthView::visibleHeight);
    visible.copyRect(view.image(), 0, 0, visible.width(), visible.height(), 0, 0);
    return visible;
}

std::array<std::uint8_t, 6070> lcdSheetBmp()
{
    // The built-in sheet's pixels use four palette entries only; recolouring
    // those four entries recolours the sheet.
    auto bytes = builtinSheetBmp();
    constexpr int paletteOffset = 54;
    const auto setEntry = [&bytes](int index, Pixel p) {
        const auto at = static_cast<std::size_t>(paletteOffset + 4 * index);
        bytes[at] = blueOf(p);
        bytes[at + 1] = greenOf(p);
        bytes[at + 2] = redOf(p);
    };
    setEntry(1, rgb(150, 176, 104)); // calculator style background
    setEntry(4, rgb(176, 198, 128)); // clock style background
    setEntry(255, rgb(28, 44, 28));  // ink
    setEntry(0, rgb(96, 112, 72));   // the ruler row
    return bytes;
}

namespace {

// Copies a block of source enlarged k times, pixel by pixel.
void copyEnlarged(Bitmap& target, const Bitmap& source, Rect from, int dx, int dy, int k)
{
    for (int y = from.top; y < from.bottom; ++y)
        for (int x = from.left; x < from.right; ++x) {
            const Pixel p = source.pixel(x, y);
            const int tx = dx + (x - from.left) * k;
            const int ty = dy + (y - from.top) * k;
            target.rectangle({tx, ty, tx + k, ty + k}, p, p);
        }
}

} // namespace

Bitmap renderSheetChart(const Bitmap& sheet)
{
    constexpr int sheetScale = 6;
    constexpr int labelScale = 2;
    constexpr int cellPixels = 6 * sheetScale;
    constexpr int labelHeight = 12 * labelScale;
    constexpr int gap = 6;
    // Two digits at twice the size leave a margin on either side of a cell.
    constexpr int margin = (cellPixels - 2 * 6 * labelScale) / 2;
    Bitmap chart(192 * sheetScale, labelHeight + gap + 26 * sheetScale, colour::black);
    for (int cell = 0; cell < 32; ++cell) {
        const int digits[] = {cell / 10, cell % 10};
        for (int i = 0; i < 2; ++i) {
            const int sx = 6 * (16 + digits[i]);
            copyEnlarged(chart, sheet, {sx, 13, sx + 6, 25}, cell * cellPixels + margin + i * 6 * labelScale, 0,
                          labelScale);
        }
    }
    copyEnlarged(chart, sheet, sheet.bounds(), 0, labelHeight + gap, sheetScale);
    return chart;
}
