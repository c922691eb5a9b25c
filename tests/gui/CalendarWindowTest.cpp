// The calendar window: the month view of today's month at each showing,
// paging by month, and its place and look before it is first shown.

#include <FL/Fl.H>

#include <chrono>

#include "calendar/MonthView.h"
#include "display/GlyphSheet.h"
#include "tests/gui/Events.h"
#include "tests/gui/Pictures.h"
#include "tests/gui/WindowTest.h"

namespace {

MonthView expectedView(CalendarDate today)
{
    MonthView view;
    view.setFontImage(builtinSheet());
    EXPECT_FALSE(view.OnShow(today));
    return view;
}

class CalendarWindowTest : public WindowTest {};

TEST_F(CalendarWindowTest, TheCalendarStartsHiddenAtItsInitialPlace)
{
    create();
    EXPECT_FALSE(cal().shown());
    EXPECT_EQ(cal().x(), 815);
    EXPECT_EQ(cal().y(), 412);
    EXPECT_EQ(cal().w(), 120);
    EXPECT_EQ(cal().h(), 84);
    EXPECT_FALSE(cal().border());
    EXPECT_STREQ(cal().label(), "Calendar");
    EXPECT_FALSE(calc().border());
    EXPECT_STREQ(calc().label(), "Abacino");
}

TEST_F(CalendarWindowTest, ShowingDrawsTheMonthViewOfTodaysMonth)
{
    open();
    events::type(calc(), "d");
    EXPECT_EQ(cal().view().ShownYear(), 2024);
    EXPECT_EQ(cal().view().ShownMonth(), 3);
    EXPECT_EQ(cal().view().TodayDay(), 15);
    EXPECT_TRUE(samePicture(cal().view().image(), expectedView({2024, 3, 15}).image()));
}

struct PageRow {
    int steps; // positive: Next, negative: Prev
    int year;
    int month;
};

TEST_F(CalendarWindowTest, PrevAndNextPageOneMonthAcrossTheYears)
{
    constexpr std::array<PageRow, 5> rows{{{9, 2024, 12}, {1, 2025, 1}, {-1, 2024, 12}, {-12, 2023, 12}, {3, 2024, 3}}};
    open();
    events::type(calc(), "d");
    MonthView expected = expectedView({2024, 3, 15});
    for (const PageRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.steps << " months");
        for (int step = 0; step < std::abs(row.steps); ++step) {
            if (row.steps > 0) {
                cal().Next();
                ASSERT_FALSE(expected.Next());
            } else {
                cal().Prev();
                ASSERT_FALSE(expected.Prev());
            }
        }
        EXPECT_EQ(cal().view().ShownYear(), row.year);
        EXPECT_EQ(cal().view().ShownMonth(), row.month);
        EXPECT_TRUE(samePicture(cal().view().image(), expected.image()));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(CalendarWindowTest, TheButtonsPageAndClose)
{
    open();
    events::type(calc(), "d");
    settle();
    const auto click = [this](int x) {
        events::press(cal(), 1, x, 78);
        events::release(cal(), 1, x, 78);
    };
    click(60);
    EXPECT_EQ(cal().view().ShownMonth(), 2);
    click(84);
    click(84);
    EXPECT_EQ(cal().view().ShownMonth(), 4);
    click(108);
    EXPECT_FALSE(cal().shown());
    EXPECT_FALSE(calc().calendarChecked());
}

TEST_F(CalendarWindowTest, ShowingAgainReturnsToTheCurrentMonthAndReadsTodayAgain)
{
    open();
    events::type(calc(), "d");
    cal().Next();
    cal().Next();
    events::type(calc(), "d");
    using namespace std::chrono;
    now = sys_days{year{2024} / July / 4} + hours{23};
    events::type(calc(), "d");
    EXPECT_EQ(cal().view().ShownYear(), 2024);
    EXPECT_EQ(cal().view().ShownMonth(), 7);
    EXPECT_EQ(cal().view().TodayDay(), 4);
    EXPECT_TRUE(samePicture(cal().view().image(), expectedView({2024, 7, 4}).image()));
}

TEST_F(CalendarWindowTest, TodayStaysAsReadWhileTheCalendarStaysShown)
{
    open();
    calc().Timer1Timer();
    events::type(calc(), "d");
    now += std::chrono::hours{24};
    calc().Timer1Timer();
    cal().Next();
    cal().Prev();
    EXPECT_EQ(cal().view().TodayDay(), 15);
    EXPECT_TRUE(samePicture(cal().view().image(), expectedView({2024, 3, 15}).image()));
}

} // namespace
