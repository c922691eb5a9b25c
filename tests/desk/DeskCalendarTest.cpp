// The calendar: the first tick places and opens it as the settings say,
// once; each showing goes back to today's month; paging by month; the clock
// row on every tick.

#include <array>
#include <cstdlib>
#include <string_view>

#include "display/ClockRow.h"
#include "display/GlyphSheet.h"
#include "settings/IniText.h"
#include "tests/desk/DeskTest.h"
#include "tests/support/DeskCases.h"

namespace {

using picture::samePicture;

// Builds the picture the desk should show, from a second view with the built-in sheet. OnShow sets
// today, goes to its month and draws, so no other call is needed; a test may then page the
// returned view alongside the desk's.
MonthView expectedView(CalendarDate today)
{
    MonthView view;
    view.setFontImage(builtinSheet());
    EXPECT_FALSE(view.OnShow(today));
    return view;
}

class DeskCalendarTest : public DeskTest {
protected:
    // Goes through the settings reader, so a test gives the calendar's values as INI text and not
    // as a filled-in Settings.
    void startWith(std::string_view file) { start(readSettings(IniText(std::string(file)))); }
};

TEST_F(DeskCalendarTest, TheFirstTickPlacesTheCalendarAndOpensItAsTheSettingsSay)
{
    for (const deskCases::FirstTickCase& row : deskCases::firstTicks) {
        SCOPED_TRACE(::testing::Message() << "settings \"" << row.settings << "\"");
        startWith(row.settings);
        // Until the first tick the calendar stays off the screen at 815, 412, whatever the file
        // says; the tick applies the saved place and CalDisp.
        ASSERT_TRUE(desk.calendar().firstTickDue);
        EXPECT_FALSE(desk.calendar().onScreen) << "the calendar waits for the first tick";
        EXPECT_EQ(desk.place(WindowRole::calendar), (Place{815, 412}));
        const DeskEffects effects = tick();
        EXPECT_FALSE(desk.calendar().firstTickDue);
        EXPECT_EQ(effects.screen.calendar, row.shown ? CalendarChange::show : CalendarChange::none);
        EXPECT_EQ(desk.calendar().onScreen, row.shown);
        EXPECT_EQ(desk.calendar().calDisp, row.shown ? 1 : 0);
        EXPECT_EQ(desk.calendar().checked(), row.shown);
        EXPECT_EQ(desk.place(WindowRole::calendar), (Place{row.left, row.top}));
        // The left edge alone decides whether a move is expected, so a table row that moves the
        // calendar must have a left other than 815.
        if (row.left != 815)
            EXPECT_EQ(effects.screen.calendarPlace, (Place{row.left, row.top}));
        else
            EXPECT_FALSE(effects.screen.calendarPlace);
        EXPECT_TRUE(failures.empty());
    }
}

TEST_F(DeskCalendarTest, TogglingBeforeTheFirstTickClosesTheCalendarForGood)
{
    startWith("[Calc]\nCalDisp=1\nCalLeft=300\nCalTop=350\n");
    ASSERT_EQ(desk.calendar().calDisp, 1) << "the value read waits for the first tick";
    // The 1 read from the file is a request the first tick has yet to carry out. Flipping turns it
    // to 0 and asks for a hide although nothing is on the screen, so the tick finds nothing to
    // open.
    EXPECT_EQ(desk.command(MenuCommand::flipCalendar, now).screen.calendar, CalendarChange::hide);
    EXPECT_EQ(desk.calendar().calDisp, 0);
    EXPECT_FALSE(desk.calendar().checked());
    EXPECT_EQ(tick().screen.calendar, CalendarChange::none);
    EXPECT_EQ(desk.calendar().calDisp, 0);
    EXPECT_FALSE(desk.calendar().checked());
    EXPECT_FALSE(desk.calendar().onScreen);
    EXPECT_EQ(desk.place(WindowRole::calendar), (Place{300, 350})) << "the place is still taken from the settings";
}

// Opened by hand before the first tick, the calendar is already shown when
// the tick's toggle shows it again; a window that is already shown is not
// being shown, so the month paged to stays on display.
TEST_F(DeskCalendarTest, TheFirstTickLeavesACalendarOpenedBeforeItOnTheMonthShown)
{
    start();
    type("d");
    click(DeskButton::next);
    ASSERT_EQ(desk.view().ShownMonth(), 4);
    const DeskEffects effects = tick();
    EXPECT_EQ(effects.screen.calendar, CalendarChange::show);
    // Showing a hidden calendar asks for a repaint and returns to today's month. Neither may
    // happen here, or April would be replaced by March.
    EXPECT_FALSE(effects.screen.calendarRepaint);
    EXPECT_TRUE(desk.calendar().onScreen);
    EXPECT_EQ(desk.calendar().calDisp, 1);
    EXPECT_TRUE(desk.calendar().checked());
    EXPECT_EQ(desk.view().ShownMonth(), 4);
}

TEST_F(DeskCalendarTest, LaterTicksLeaveTheCalendarAlone)
{
    startWith("[Calc]\nCalDisp=1\nCalLeft=300\nCalTop=350\n");
    // This tick uses up the first tick's work: the calendar moves to 300, 350 and opens. It is
    // then closed and moved by hand, so a later tick that repeated the work would show in both its
    // state and its place.
    tick();
    desk.command(MenuCommand::flipCalendar, now);
    desk.moved(WindowRole::calendar, {640, 480});
    for (int k = 0; k < 2; ++k) {
        const DeskEffects effects = tick();
        EXPECT_EQ(effects.screen.calendar, CalendarChange::none);
        EXPECT_FALSE(effects.screen.calendarPlace);
    }
    EXPECT_FALSE(desk.calendar().onScreen);
    EXPECT_EQ(desk.calendar().calDisp, 0);
    EXPECT_EQ(desk.place(WindowRole::calendar), (Place{640, 480}));
}

// Started late in a second, the program shows the next second before the
// timer's first tick is due: that tick shows the time alone, and the
// calendar settings from the file still wait for the timer.
TEST_F(DeskCalendarTest, AClockTickShowsTheSecondAndLeavesTheFirstTicksWorkWaiting)
{
    startWith("[Calc]\nCalDisp=1\nCalLeft=300\nCalTop=350\n");
    now.time = {10, 20, 31};
    const DeskEffects shown = note(desk.clockTick(now));
    EXPECT_EQ(shown.screen.repaintRows, stripRow::clock);
    EXPECT_EQ(shown.screen.calendar, CalendarChange::none);
    EXPECT_FALSE(shown.screen.calendarPlace);
    // Only the clock row is drawn on this surface, so both pictures are cut down to that row
    // before they are compared.
    Bitmap expected(surface::width, surface::height);
    TimeDisplay(expected, builtinSheet(), 9, now.time);
    EXPECT_TRUE(samePicture(clockRow(expected), clockRow(desk.image())));
    EXPECT_TRUE(desk.calendar().firstTickDue);
    EXPECT_FALSE(desk.calendar().onScreen);
    EXPECT_EQ(desk.place(WindowRole::calendar), (Place{815, 412}));

    now.time = {10, 20, 32};
    const DeskEffects first = tick();
    EXPECT_FALSE(desk.calendar().firstTickDue);
    EXPECT_EQ(first.screen.calendar, CalendarChange::show);
    EXPECT_EQ(first.screen.calendarPlace, (Place{300, 350}));
    EXPECT_TRUE(failures.empty());
}

TEST_F(DeskCalendarTest, TheClockRowShowsTheTimeFromTheStartAndEveryTickRedrawsIt)
{
    start();
    Bitmap expected(surface::width, surface::height);
    TimeDisplay(expected, builtinSheet(), 9, {10, 20, 30});
    EXPECT_TRUE(samePicture(clockRow(expected), clockRow(desk.image())));
    // The first pass is also the desk's first tick, and with the default settings it too asks for
    // the clock row alone. The same expected surface is drawn over on each pass.
    for (const TimeOfDay later : {TimeOfDay{10, 20, 31}, TimeOfDay{23, 59, 59}, TimeOfDay{0, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << later.hour << ":" << later.minute << ":" << later.second);
        now.time = later;
        EXPECT_EQ(tick().screen.repaintRows, stripRow::clock);
        TimeDisplay(expected, builtinSheet(), 9, later);
        EXPECT_TRUE(samePicture(clockRow(expected), clockRow(desk.image())));
    }
}

TEST_F(DeskCalendarTest, ShowingDrawsTheMonthViewOfTodaysMonth)
{
    start();
    // The key toggles the calendar. Showing it takes today from now, here 15 March 2024, and draws
    // that month.
    const DeskEffects effects = type("d");
    EXPECT_TRUE(effects.screen.calendarRepaint);
    EXPECT_EQ(desk.view().ShownYear(), 2024);
    EXPECT_EQ(desk.view().ShownMonth(), 3);
    EXPECT_EQ(desk.view().TodayDay(), 15);
    EXPECT_TRUE(samePicture(expectedView({2024, 3, 15}).image(), desk.view().image()));
}

// The year and month are those reached after the steps, counted from where the row before ended
// and not from the start.
struct PageRow {
    int steps; // positive: next, negative: prev
    int year;
    int month;
};

TEST_F(DeskCalendarTest, PrevAndNextPageOneMonthAcrossTheYears)
{
    // From March 2024, nine forward is December, one more crosses into January 2025, one back
    // crosses again, twelve back is December 2023, and three forward ends in March 2024, where
    // today's frame has to reappear.
    constexpr std::array<PageRow, 5> rows{{{9, 2024, 12}, {1, 2025, 1}, {-1, 2024, 12}, {-12, 2023, 12}, {3, 2024, 3}}};
    start();
    type("d");
    MonthView expected = expectedView({2024, 3, 15});
    for (const PageRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.steps << " months");
        for (int step = 0; step < std::abs(row.steps); ++step) {
            const DeskEffects effects = click(row.steps > 0 ? DeskButton::next : DeskButton::prev);
            EXPECT_TRUE(effects.screen.calendarRepaint);
            // Only the chosen branch runs, so the expected view takes the same single step as the
            // desk.
            ASSERT_FALSE(row.steps > 0 ? expected.Next() : expected.Prev());
        }
        EXPECT_EQ(desk.view().ShownYear(), row.year);
        EXPECT_EQ(desk.view().ShownMonth(), row.month);
        EXPECT_TRUE(samePicture(expected.image(), desk.view().image()));
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(DeskCalendarTest, ShowingAgainReturnsToTheCurrentMonthAndReadsTodayAgain)
{
    start();
    type("d");
    click(DeskButton::next);
    click(DeskButton::next);
    // Hides the calendar, which stood at May. The date changes while it is hidden, and the next
    // showing must take both the month and today's frame from the new date.
    type("d");
    now = {{2024, 7, 4}, {23, 0, 0}};
    type("d");
    EXPECT_EQ(desk.view().ShownYear(), 2024);
    EXPECT_EQ(desk.view().ShownMonth(), 7);
    EXPECT_EQ(desk.view().TodayDay(), 4);
    EXPECT_TRUE(samePicture(expectedView({2024, 7, 4}).image(), desk.view().image()));
}

TEST_F(DeskCalendarTest, TodayStaysAsReadWhileTheCalendarStaysShown)
{
    start();
    // Takes the first tick before the calendar opens, so that the tick after the date change is an
    // ordinary one.
    tick();
    type("d");
    now.date = {2024, 3, 16};
    tick();
    // Paging away and back draws March anew. The frame must still be on the 15th although the date
    // is now the 16th, because today is read when the calendar is shown and not when it is paged.
    click(DeskButton::next);
    click(DeskButton::prev);
    EXPECT_EQ(desk.view().TodayDay(), 15);
    EXPECT_TRUE(samePicture(expectedView({2024, 3, 15}).image(), desk.view().image()));
}

TEST_F(DeskCalendarTest, PagingBeforeYearOneIsReportedWithTheYearAndPagingBackRecovers)
{
    start();
    type("d");
    // From March 2024 back to January of year 1, one month at a time.
    const int toJanuaryOfYearOne = (2024 - 1) * 12 + 2;
    // 2023 whole years make 24276 months, and two more lead from March to January: 24278 steps,
    // none of which may report a failure.
    for (int step = 0; step < toJanuaryOfYearOne; ++step)
        click(DeskButton::prev);
    ASSERT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(desk.view().ShownYear(), 1);
    EXPECT_EQ(desk.view().ShownMonth(), 1);

    // This step leaves the view in December of year 0 with its picture cleared. The calendar stays
    // open, so one step forward can lead out of that state again.
    const DeskEffects failed = click(DeskButton::prev);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("year 0"), std::string::npos) << failures[0];
    EXPECT_TRUE(failed.screen.calendarRepaint) << "the cleared picture is shown";
    EXPECT_TRUE(desk.calendar().onScreen);

    click(DeskButton::next);
    EXPECT_EQ(failures.size(), 1u);
    // expectedView does not fit here, since OnShow goes to today's month. The shown month is
    // January of year 1 while today is in 2024, so the two are set separately and drawn directly.
    MonthView expected;
    expected.setFontImage(builtinSheet());
    expected.setToday({2024, 3, 15});
    expected.setShown(1, 1);
    ASSERT_FALSE(expected.DrawCalendar());
    EXPECT_TRUE(samePicture(expected.image(), desk.view().image()));
}

} // namespace
