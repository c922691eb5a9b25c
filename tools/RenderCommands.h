#pragma once
// The pictures the render tool makes, each drawn through the same core code
// as the windows. Parsing the command line is the caller's business.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calendar/MonthView.h"
#include "display/Bitmap.h"
#include "display/ClockRow.h"
#include "display/GlyphSheet.h"
#include "engine/KeyInput.h"

struct MainPictureRequest {
    // The keys pressed, as the windows describe them.
    std::vector<KeyInput> keys;
    int cells = 9;
    int rows = 2;
    TimeOfDay time;
};

// The visible part of the main window after typing the keys: 6 x cells
// pixels wide, 12 x rows high, with the two buttons in cell 0 of the clock
// row. Overflow texts, one a line, go to overflowReport.
Bitmap renderMainWindow(const MainPictureRequest& request, std::string& overflowReport);

// The calendar window's visible 120 x 84 picture for a month, without its
// buttons, into picture; a year that cannot be drawn is the failure.
Outcome renderCalendar(std::uint16_t year, std::uint16_t month, CalendarDate today, Bitmap& picture);

// A second glyph sheet for users to load: the built-in sheet with the colours
// of a green liquid-crystal display. Same layout, same 6070-byte format.
sheet::BmpBytes lcdSheetBmp();

// The glyph sheet enlarged six times, each cell labelled above with its
// index in the sheet's own clock-style digits: a guide for drawing sheets.
Bitmap renderSheetChart(const Bitmap& sheet);
