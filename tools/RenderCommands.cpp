#include "tools/RenderCommands.h"

#include "desk/Desk.h"
#include "display/ButtonFace.h"
#include "display/Enlarge.h"
#include "display/GlyphSheet.h"
#include "display/Surface.h"

Bitmap renderMainWindow(const MainPictureRequest& request, std::string& overflowReport)
{
    // The same steps as the program: a start draws both rows at the
    // default width, then at the width of the settings, and every key goes
    // through the one key path as the window hands it over.
    const LocalTime now{{}, request.time};
    Desk desk;
    Settings settings;
    settings.width = request.cells;
    desk.FormCreate(settings, now);
    for (const KeyInput& key : request.keys) {
        const DeskEffects effects = desk.pressKey(key, now);
        if (effects.requests.failure)
            overflowReport += effects.requests.failure->text + '\n';
    }

    // The window shows the surface 1:1 and its black background beyond it.
    Bitmap visible(glyph::cellWidth * request.cells, glyph::cellHeight * request.rows, colour::black);
    visible.copyRect(desk.image(), 0, 0, std::min(visible.width(), surface::width), visible.height(), 0, 0);
    drawButtonFaces(visible);
    return visible;
}

Outcome renderCalendar(std::uint16_t year, std::uint16_t month, CalendarDate today, Bitmap& picture)
{
    MonthView view;
    view.setFontImage(builtinSheet());
    view.setToday(today);
    view.setShown(year, month);
    if (Outcome failure = view.DrawCalendar())
        return failure;
    picture = Bitmap(MonthView::visibleWidth, MonthView::visibleHeight);
    picture.copyRect(view.image(), 0, 0, picture.width(), picture.height(), 0, 0);
    return {};
}

sheet::BmpBytes lcdSheetBmp()
{
    return buildSheetBmp(sheetStyle::lcd);
}

Bitmap renderSheetChart(const Bitmap& sheet)
{
    using glyph::cellHeight;
    using glyph::cellWidth;
    constexpr int sheetScale = 6;
    constexpr int labelScale = 2;
    constexpr int cellPixels = cellWidth * sheetScale;
    constexpr int labelHeight = cellHeight * labelScale;
    constexpr int gap = 6;
    // Two digits at twice the size leave a margin on either side of a cell.
    constexpr int margin = (cellPixels - 2 * cellWidth * labelScale) / 2;
    Bitmap chart(sheet::width * sheetScale, labelHeight + gap + sheet::height * sheetScale, colour::black);
    for (int g = 0; g < glyph::cellsPerRow; ++g) {
        const int digits[] = {g / 10, g % 10};
        for (int i = 0; i < 2; ++i) {
            const int sx = glyph::cellX(cell::digit(digits[i]));
            copyEnlarged(chart, sheet, {sx, glyph::clockStyleY, sx + cellWidth, glyph::clockStyleY + cellHeight},
                         g * cellPixels + margin + i * cellWidth * labelScale, 0, labelScale);
        }
    }
    copyEnlarged(chart, sheet, sheet.bounds(), 0, labelHeight + gap, sheetScale);
    return chart;
}
