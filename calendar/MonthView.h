#pragma once
// The calendar window's picture and the state it shows: one month laid out
// in glyph cells on a 180 x 120 surface, with paging and today's frame. It
// owns no window, reads no clock and loads no file; the window hands it
// today's date and the glyph sheet and puts its picture on the screen.

#include <cstdint>
#include <string_view>

#include "display/Bitmap.h"
#include "errors/Failure.h"

// A date as the calendar keeps it: three unsigned 16-bit fields, so that
// paging can carry the year anywhere from 0 to 65535.
struct CalendarDate {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
};

class MonthView {
public:
    static constexpr int surfaceWidth = 180;
    static constexpr int surfaceHeight = 120;
    // Only the top-left part of the surface lies inside the window.
    static constexpr int visibleWidth = 120;
    static constexpr int visibleHeight = 84;

    // Takes a copy of the sheet; later changes to the caller's sheet do not
    // reach the calendar until it is handed over again.
    void setFontImage(const Bitmap& sheet);

    // The window is being shown: go back to today's month and draw it.
    Outcome OnShow(CalendarDate today);
    // One month back or forward on the unsigned 16-bit fields, then a
    // redraw. The year has no bound of its own: DrawCalendar refuses the
    // years it cannot draw, and paging back brings the picture back.
    Outcome Prev();
    Outcome Next();

    // Clears the surface and draws the shown month, today's frame when today
    // lies in it, and the header. The surface is made at the first drawing,
    // so a calendar that is never opened holds no picture. A year outside 1 to 9999 (or a month
    // outside 1 to 12) fails after the clearing, leaving the surface black.
    Outcome DrawCalendar();

    // Draws the day n (1 to 31) as two cells at (x, y): a blank tens cell
    // for 1 to 9. The Sunday column, x 0, takes the calculator style.
    void numdisp(int x, int y, int n);
    // Draws the text in the clock style in the header band, from x on.
    void StringDisp(int x, std::string_view text);
    // The trimmed copy of the sheet cell at (sx, sy) to (dx, dy): rows dy and
    // dy + 11 keep what they held, which is where today's frame lies.
    void copyTrimmedCell(int sx, int sy, int dx, int dy);

    const Bitmap& image() const { return m_image; }
    const Bitmap& fontImage() const { return m_fontImage; }

    std::uint16_t ShownYear() const { return m_shownYear; }
    std::uint16_t ShownMonth() const { return m_shownMonth; }
    std::uint16_t TodayYear() const { return m_today.year; }
    std::uint16_t TodayMonth() const { return m_today.month; }
    std::uint16_t TodayDay() const { return m_today.day; }

    // Set the state without drawing, for the tests and the render tool.
    void setShown(std::uint16_t year, std::uint16_t month);
    void setToday(CalendarDate today) { m_today = today; }

private:
    bool isToday(int day) const;
    void drawHeader();

    Bitmap m_image;
    Bitmap m_fontImage;
    std::uint16_t m_shownYear = 0;
    std::uint16_t m_shownMonth = 0;
    CalendarDate m_today;
};
