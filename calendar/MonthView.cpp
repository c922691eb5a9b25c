#include "calendar/MonthView.h"

#include <array>
#include <charconv>
#include <chrono>
#include <string>

#include "display/GlyphCopy.h"

namespace {
namespace layout {
constexpr int gridTop = 12;     // the header band is y 0 to 11
constexpr int rowHeight = 12;   // one cell high, so the rows touch: the frame lies in the trimmed rows
constexpr int columnWidth = 18; // a 12-pixel day block and a 6-pixel gap
constexpr int daysPerWeek = 7;
// The clearing rectangle reaches past the visible 120 x 84 on purpose, as the
// window has always drawn it; the surface clips it to 150 x 120.
constexpr Rect clearArea{0, 0, 150, 150};
} // namespace layout

namespace range {
constexpr int firstYear = 1;
constexpr int lastYear = 9999;
constexpr int firstMonth = 1;
constexpr int lastMonth = 12;
} // namespace range

// Why the shown month cannot be drawn, built only on the failing path.
Outcome checkShownMonth(std::uint16_t year, std::uint16_t month)
{
    if (year < range::firstYear || year > range::lastYear)
        return fail("The year " + std::to_string(year) + " is outside the calendar's range "
                    + std::to_string(range::firstYear) + " to " + std::to_string(range::lastYear) + ".");
    if (month < range::firstMonth || month > range::lastMonth)
        return fail("The month " + std::to_string(month) + " is outside the range " + std::to_string(range::firstMonth)
                    + " to " + std::to_string(range::lastMonth) + ".");
    return std::nullopt;
}
} // namespace

void MonthView::setFontImage(const Bitmap& sheet)
{
    m_fontImage = sheet;
}

void MonthView::setShown(std::uint16_t year, std::uint16_t month)
{
    m_shownYear = year;
    m_shownMonth = month;
}

Outcome MonthView::OnShow(CalendarDate today)
{
    m_shownYear = today.year;
    m_shownMonth = today.month;
    m_today = today;
    return DrawCalendar();
}

Outcome MonthView::Prev()
{
    // Year 1's January steps to year 0 and year 0's to 65535, as the
    // unsigned fields do; DrawCalendar then reports the year.
    --m_shownMonth;
    if (m_shownMonth == 0) {
        --m_shownYear;
        m_shownMonth = 12;
    }
    return DrawCalendar();
}

Outcome MonthView::Next()
{
    ++m_shownMonth;
    if (m_shownMonth == 13) {
        ++m_shownYear;
        m_shownMonth = 1;
    }
    return DrawCalendar();
}

bool MonthView::isToday(int day) const
{
    return m_shownYear == m_today.year && m_shownMonth == m_today.month && day == m_today.day;
}

Outcome MonthView::DrawCalendar()
{
    if (m_image.width() == 0)
        m_image = Bitmap(surfaceWidth, surfaceHeight, colour::black);
    m_image.rectangle(layout::clearArea, colour::black, colour::black);
    if (Outcome refused = checkShownMonth(m_shownYear, m_shownMonth))
        return refused;

    using namespace std::chrono;
    const year shownYear{m_shownYear};
    const month shownMonth{m_shownMonth};
    // The slot of the first: Sunday's c_encoding is 0, the Sunday column.
    int slot = static_cast<int>(weekday{sys_days{shownYear / shownMonth / 1}}.c_encoding());
    const unsigned lastDay{year_month_day_last{shownYear / shownMonth / last}.day()};
    const int length = static_cast<int>(lastDay);

    for (int day = 1; day <= length; ++day, ++slot) {
        const int x = layout::columnWidth * (slot % layout::daysPerWeek);
        const int y = layout::gridTop + layout::rowHeight * (slot / layout::daysPerWeek);
        // The frame's black inside is drawn over by the day's cells; only its
        // outline survives, in the rows the trimmed copy leaves alone.
        if (isToday(day))
            m_image.rectangle({x - 1, y, x + 13, y + 12}, colour::white, colour::black);
        numdisp(x, y, day);
    }
    drawHeader();
    return std::nullopt;
}

void MonthView::drawHeader()
{
    // Room for any two 16-bit numbers ("65535 65535"), so filling it needs no
    // check of its own; after the range check it holds at most "9999 12".
    constexpr std::size_t maxDigits = 5;
    std::array<char, 2 * maxDigits + 1> text{};
    char* const first = text.data();
    char* end = std::to_chars(first, first + maxDigits, m_shownYear).ptr;
    *end++ = ' ';
    end = std::to_chars(end, first + text.size(), m_shownMonth).ptr;
    StringDisp(0, std::string_view(first, static_cast<std::size_t>(end - first)));
}

void MonthView::numdisp(int x, int y, int n)
{
    const int styleY = x == 0 ? glyph::calculatorStyleY : glyph::clockStyleY;
    const int tens = n / 10;
    const int tensCell = tens == 0 ? cell::blank : cell::digit(tens);
    copyTrimmedCell(glyph::cellX(tensCell), styleY, x, y);
    copyTrimmedCell(glyph::cellX(cell::digit(n % 10)), styleY, x + glyph::cellWidth, y);
}

void MonthView::StringDisp(int x, std::string_view text)
{
    for (std::size_t k = 0; k < text.size(); ++k)
        copyTrimmedCell(glyph::sourceX(static_cast<unsigned char>(text[k])), glyph::clockStyleY,
                        x + glyph::cellWidth * static_cast<int>(k), 0);
}

void MonthView::copyTrimmedCell(int sx, int sy, int dx, int dy)
{
    MojiDispTrimmed(m_image, m_fontImage, sx, sy, dx, dy);
}
