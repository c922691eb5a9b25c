// Paging the calendar a thousand years past either end of its range and back,
// which the soak cannot reach by clicking. Every month of the years 1 to 9999
// draws, every other one fails with a report and a black surface, the year
// wraps round its 16 bits below 0, and the way back ends on the picture the
// paging started from.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "calendar/MonthView.h"
#include "display/GlyphSheet.h"

namespace {

constexpr long monthsInARound = 65536L * 12;

struct Trip {
    const char* what;
    std::uint16_t year;
    std::uint16_t month;
    Outcome (MonthView::*away)();
    Outcome (MonthView::*back)();
    int direction;
    long months;
};

// Pages one month at a time, checking each month shown against the count.
void page(MonthView& view, Outcome (MonthView::*step)(), int direction, long months, long& index)
{
    const Bitmap black(MonthView::surfaceWidth, MonthView::surfaceHeight, colour::black);
    for (long k = 0; k < months; ++k) {
        const Outcome outcome = (view.*step)();
        index = (index + direction + monthsInARound) % monthsInARound;
        const auto year = static_cast<std::uint16_t>(index / 12);
        const auto month = static_cast<std::uint16_t>(index % 12 + 1);
        ASSERT_EQ(view.ShownYear(), year) << "after " << k + 1 << " months";
        ASSERT_EQ(view.ShownMonth(), month) << "after " << k + 1 << " months";
        const bool drawable = year >= 1 && year <= 9999;
        ASSERT_EQ(outcome.has_value(), !drawable) << year << "-" << month;
        if (outcome) {
            ASSERT_FALSE(outcome->text.empty());
            ASSERT_EQ(view.image(), black) << year << "-" << month;
        }
    }
}

TEST(CalendarFarRange, PagingFarOutsideTheRangeAndBackRestoresThePicture)
{
    const std::vector<Trip> trips = {
        {"past the year 9999", 9990, 6, &MonthView::Next, &MonthView::Prev, 1, 12000},
        {"before the year 1, round to 65535", 10, 6, &MonthView::Prev, &MonthView::Next, -1, 12000},
    };
    for (const Trip& trip : trips) {
        SCOPED_TRACE(trip.what);
        MonthView view;
        view.setFontImage(builtinSheet());
        view.setToday({trip.year, trip.month, 15});
        view.setShown(trip.year, trip.month);
        ASSERT_FALSE(view.DrawCalendar());
        const Bitmap start = view.image();
        long index = trip.year * 12L + trip.month - 1;
        page(view, trip.away, trip.direction, trip.months, index);
        page(view, trip.back, -trip.direction, trip.months, index);
        EXPECT_EQ(view.ShownYear(), trip.year);
        EXPECT_EQ(view.ShownMonth(), trip.month);
        EXPECT_EQ(view.image(), start);
    }
}

} // namespace
