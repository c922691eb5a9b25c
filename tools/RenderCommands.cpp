#include "tools/RenderCommands.h"

#include "display/GlyphSheet.h"
#include "engine/CalcEngine.h"
#include "engine/KeyTable.h"
#include "engine/Readout.h"
#include "shell/ButtonFace.h"

namespace {
constexpr char deleteKey = '\x7f';
constexpr int surfaceWidth = 128;
constexpr int surfaceHeight = 68;
} // namespace

Bitmap renderMainWindow(const MainPictureRequest& request, std::string& overflowReport)
{
    // The same steps as the window: creation draws both rows at the width,
    // then every key goes through the key handlers, each ending in a redraw.
    Bitmap surface(surfaceWidth, surfaceHeight, colour::black);
    const Bitmap& sheet = builtinSheet();
    CalcEngine engine;
    engine.ResetEngine();
    TimeDisplay(surface, sheet, request.cells, request.time);
    CalcDisplay(surface, sheet, engine, request.cells);
    for (const char key : request.keys) {
        if (key == deleteKey) {
            engine.ClearEntry();
        } else if (auto failure = applyEngineKey(engine, key, request.cells)) {
            overflowReport += failure->text + '\n';
            continue;
        }
        CalcDisplay(surface, sheet, engine, request.cells);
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
