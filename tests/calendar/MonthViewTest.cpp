/*
 * Checks the month view's pictures pixel by pixel, and its state after paging, showing and
 * failing. Many tests draw through drawnView, using a sheet whose cells can be told apart, and
 * compare the image either with an ExpectedPicture built from literal slots and lengths or with
 * single cells read back by cellAt. The paging and range tests drive Prev and Next through take
 * and compare with a freshly drawn view or a black surface. An Outcome holds a value only when
 * drawing failed, which is why successful calls are checked with ASSERT_FALSE or EXPECT_FALSE.
 */
#include "calendar/MonthView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CalendarPictures.h"
#include "display/GlyphSheet.h"

namespace {

// The fields are 16 bits wide, so a table row can hold both 0 and 65535 and the wrap between them
// can be tested.
struct YearMonth {
    std::uint16_t year;
    std::uint16_t month;
};

// Labels a month in failure traces without padding: {2025, 3} gives "2025-3".
std::string named(YearMonth shown)
{
    return std::to_string(shown.year) + "-" + std::to_string(shown.month);
}

MonthView viewWithSheet()
{
    MonthView view;
    view.setFontImage(testsheet::make());
    return view;
}

// A view that has drawn the month, today somewhere else unless given.
MonthView drawnView(YearMonth shown, CalendarDate today = {2000, 6, 1})
{
    // Month and today are both set before DrawCalendar because the frame depends on the two
    // together. The default today lies in June 2000, a month no test draws, so no frame appears
    // unless a date is given.
    MonthView view = viewWithSheet();
    view.setShown(shown.year, shown.month);
    view.setToday(today);
    const Outcome outcome = view.DrawCalendar();
    // EXPECT and not ASSERT, since a fatal assertion returns nothing and cannot stand in a
    // function that returns a view. The text is read only when the check fails, and then outcome
    // holds a failure.
    EXPECT_FALSE(outcome) << outcome->text;
    return view;
}

// What DrawCalendar must leave behind when it refuses a month, and also what it draws without a
// sheet: the full surface in black, not an empty picture.
Bitmap blackSurface()
{
    return Bitmap(MonthView::surfaceWidth, MonthView::surfaceHeight, colour::black);
}

// The first slot and length of each month, as a printed calendar has them.
struct MonthCase {
    YearMonth shown;
    // Column of the first, from Sunday as 0 to Saturday as 6. Day n then sits in slot firstSlot +
    // n - 1, so the 31st of a month starting in slot 6 is in slot 36, the second column of the
    // sixth row.
    int firstSlot;
    int length;
    const char* header;
};
// Slots and lengths are written out and not calculated, so a wrong weekday or leap year rule in
// the view cannot bend the expectation as well. Their sum gives the rows used: 4 + 29 = 33 slots
// need five rows, 6 + 30 = 36 need six. The table must not be empty, because monthCaseOf falls
// back to its first entry.
const std::vector<MonthCase> monthCases = {
    {{2026, 2}, 0, 28, "2026 2"},   // starts on a Sunday, exactly four rows
    {{2024, 2}, 4, 29, "2024 2"},   // leap year
    {{2000, 2}, 2, 29, "2000 2"},   // divisible by 400: leap
    {{1900, 2}, 4, 28, "1900 2"},   // divisible by 100 only: common
    {{2025, 8}, 5, 31, "2025 8"},   // 31 days from a Friday: sixth row
    {{2025, 3}, 6, 31, "2025 3"},   // 31 days from a Saturday
    {{2025, 11}, 6, 30, "2025 11"}, // 30 days from a Saturday
    {{2025, 1}, 3, 31, "2025 1"},   {{2025, 12}, 1, 31, "2025 12"},
    {{1, 1}, 1, 31, "1 1"},         // the first month of the calendar
    {{9999, 12}, 3, 31, "9999 12"}, // and its last
    {{2025, 6}, 0, 30, "2025 6"},   {{2024, 1}, 1, 31, "2024 1"},
    {{2025, 2}, 6, 28, "2025 2"},
};

const MonthCase& monthCaseOf(YearMonth shown)
{
    for (const MonthCase& row : monthCases)
        if (row.shown.year == shown.year && row.shown.month == shown.month)
            return row;
    // ADD_FAILURE is not fatal and the function has to return a reference, so the first entry
    // stands in. The test is already marked as failed by then, and picture mismatches after this
    // message follow from it.
    ADD_FAILURE() << named(shown) << " is not in the table of months";
    return monthCases.front();
}

TEST(MonthViewLayout, WholeMonthMatchesThePrintedCalendar)
{
    for (const MonthCase& row : monthCases) {
        SCOPED_TRACE(named(row.shown));
        ExpectedPicture expected;
        expected.month(row.firstSlot, row.length);
        expected.header(row.header);
        EXPECT_TRUE(samePicture(drawnView(row.shown).image(), expected.picture()));
    }
}

TEST(MonthViewLayout, NamedDaysLandAtTheirPlaces)
{
    struct Row {
        YearMonth shown;
        int day;
        int x;
        int y;
    };
    const std::vector<Row> rows = {
        {{2026, 2}, 1, 0, 12},  {{2026, 2}, 28, 108, 48}, {{2024, 2}, 29, 72, 60}, {{2025, 8}, 31, 0, 72},
        {{2025, 3}, 30, 0, 72}, {{2025, 3}, 31, 18, 72},  {{2025, 11}, 30, 0, 72},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(named(row.shown) + "-" + std::to_string(row.day));
        const MonthView view = drawnView(row.shown);
        // Column 0 starts at x 0, so x alone tells a Sunday; the other six columns take the
        // weekday style.
        const int style = row.x == 0 ? sundayStyleY : weekdayStyleY;
        // The tens place is copied for days below 10 too, as a blank cell in the column's style,
        // so cellAt must find that cell and not nothing.
        EXPECT_EQ(cellAt(view.image(), row.x, row.y),
                  (FoundCell{style, row.day < 10 ? cell::blank : cell::digit(row.day / 10)}));
        EXPECT_EQ(cellAt(view.image(), row.x + 6, row.y), (FoundCell{style, cell::digit(row.day % 10)}));
        // The sixth row never reaches the buttons, which start at x 48.
        EXPECT_TRUE(allBlack(view.image(), {30, 72, 120, 84}));
    }
}

TEST(MonthViewStyle, SundayColumnTakesTheCalculatorStyle)
{
    // February 2026 starts on a Sunday, so day d sits in column (d - 1) mod 7.
    struct Row {
        int day;
        FoundCell tens;
        FoundCell units;
    };
    const std::vector<Row> rows = {
        {1, {sundayStyleY, cell::blank}, {sundayStyleY, cell::digit(1)}},
        {2, {weekdayStyleY, cell::blank}, {weekdayStyleY, cell::digit(2)}},
        {7, {weekdayStyleY, cell::blank}, {weekdayStyleY, cell::digit(7)}},
        {8, {sundayStyleY, cell::blank}, {sundayStyleY, cell::digit(8)}},
        {10, {weekdayStyleY, cell::digit(1)}, {weekdayStyleY, cell::digit(0)}},
        {22, {sundayStyleY, cell::digit(2)}, {sundayStyleY, cell::digit(2)}},
    };
    const MonthView view = drawnView({2026, 2});
    for (const Row& row : rows) {
        SCOPED_TRACE("day " + std::to_string(row.day));
        // With the first in slot 0, day d is in slot d - 1: day 10 gives slot 9, so x = 18 * 2 =
        // 36 and y = 12 + 12 * 1 = 24.
        const int x = ExpectedPicture::slotX(row.day - 1);
        const int y = ExpectedPicture::slotY(row.day - 1);
        EXPECT_EQ(cellAt(view.image(), x, y), row.tens);
        EXPECT_EQ(cellAt(view.image(), x + 6, y), row.units);
    }
}

TEST(MonthViewStyle, BlankCellsTakeTheirColumnsColourOnTheBuiltInSheet)
{
    // With the built-in sheet a blank cell is a block of its style's background.
    struct Row {
        const char* what;
        int x;
        int y;
        Pixel colour;
    };
    const std::vector<Row> rows = {
        {"tens of Sunday the 1st", 0, 12, colour::darkRed},  {"tens of Monday the 2nd", 18, 12, colour::navy},
        {"tens of Saturday the 7th", 108, 12, colour::navy}, {"tens of Sunday the 8th", 0, 24, colour::darkRed},
        {"the header's space", 24, 0, colour::navy},
    };
    MonthView view;
    // On the synthetic sheet the pixels of a cell all differ, so a plain background colour can
    // only be checked with the built-in sheet.
    view.setFontImage(builtinSheet());
    view.setShown(2026, 2);
    ASSERT_FALSE(view.DrawCalendar());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Bitmap block(6, 12, colour::black);
        block.copyRect(view.image(), row.x, row.y, 6, 12, 0, 0);
        Bitmap expected(6, 12, row.colour);
        // Only rows 1 to 10 of a cell are copied, so rows 0 and 11 of the 12-pixel block keep the
        // black of the cleared surface. A block filled with the style's colour from top to bottom
        // would not match.
        expected.rectangle({0, 0, 6, 1}, colour::black, colour::black);
        expected.rectangle({0, 11, 6, 12}, colour::black, colour::black);
        EXPECT_TRUE(samePicture(block, expected));
    }
}

TEST(MonthViewFrame, TodayIsFramedOnlyInItsOwnMonth)
{
    struct Row {
        const char* what;
        YearMonth shown;
        CalendarDate today;
        int frameSlot; // -1: no frame
    };
    // frameSlot is firstSlot + day - 1, so 15 January 2025 gives 3 + 15 - 1 = 17. The last two
    // rows differ from today in the month alone and in the year alone: a view that left either out
    // of its comparison would draw a frame and fail.
    const std::vector<Row> rows = {
        {"a Wednesday", {2025, 1}, {2025, 1, 15}, 17},
        {"a Sunday: left side off the surface", {2025, 6}, {2025, 6, 8}, 7},
        {"a Saturday: right side outside the window", {2025, 6}, {2025, 6, 14}, 13},
        {"the sixth row", {2025, 3}, {2025, 3, 31}, 36},
        {"the first", {2026, 2}, {2026, 2, 1}, 0},
        {"another month, same day number", {2025, 2}, {2025, 1, 15}, -1},
        {"another year, same month", {2024, 1}, {2025, 1, 15}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const MonthCase& month = monthCaseOf(row.shown);
        ExpectedPicture expected;
        expected.month(month.firstSlot, month.length);
        expected.header(month.header);
        if (row.frameSlot >= 0)
            expected.frame(row.frameSlot);
        EXPECT_TRUE(samePicture(drawnView(row.shown, row.today).image(), expected.picture()));
    }
}

TEST(MonthViewFrame, SundayAndSaturdayFramesShowThreeSides)
{
    // The frame takes the first and last rows of the 12-pixel block, here y 24 and 35, and the
    // columns just outside it, x - 1 and x + 12. For a Sunday x - 1 is -1, so halfway down no
    // white is found at x 0.
    const Pixel white = colour::white;
    // Sunday the 8th of June 2025 at (0, 24): no left side on the surface.
    const Bitmap sunday = drawnView({2025, 6}, {2025, 6, 8}).image();
    EXPECT_EQ(sunday.pixel(0, 24), white);
    EXPECT_EQ(sunday.pixel(12, 30), white);
    EXPECT_EQ(sunday.pixel(0, 35), white);
    EXPECT_NE(sunday.pixel(0, 30), white);
    // Saturday the 14th at (108, 24): the right side at x 120, outside the window.
    const Bitmap saturday = drawnView({2025, 6}, {2025, 6, 14}).image();
    EXPECT_EQ(saturday.pixel(107, 30), white);
    EXPECT_EQ(saturday.pixel(119, 24), white);
    EXPECT_EQ(saturday.pixel(119, 35), white);
    // The surface goes on past the window's edge, so the right side is present in the picture even
    // though the window shows only three sides.
    EXPECT_EQ(saturday.pixel(120, 30), white);
}

TEST(MonthViewCopyTrimmedCell, TrimmedCopyLeavesTheFrameRows)
{
    // Today's block at (54, 24) in January 2025; copy another cell over its units.
    MonthView view = drawnView({2025, 1}, {2025, 1, 8});
    // Source x 6 * 30 = 180 is where cell 30 begins. Copying all 12 rows would wipe out the white
    // at y 24 and 35 above and below the units; the trimmed copy touches only rows 25 to 34.
    view.copyTrimmedCell(6 * 30, weekdayStyleY, 60, 24);
    for (int x = 60; x < 66; ++x) {
        EXPECT_EQ(view.image().pixel(x, 24), colour::white) << "top row at x " << x;
        EXPECT_EQ(view.image().pixel(x, 35), colour::white) << "bottom row at x " << x;
    }
    EXPECT_EQ(cellAt(view.image(), 60, 24), (FoundCell{weekdayStyleY, 30}));
    // The tens cell must be as it was: a copy that began left of x 60 would damage it.
    EXPECT_EQ(cellAt(view.image(), 54, 24), (FoundCell{weekdayStyleY, cell::blank}));
}

TEST(MonthViewHeader, YearSpaceMonthWithoutPadding)
{
    struct Row {
        YearMonth shown;
        std::string text;
    };
    const std::vector<Row> rows = {
        {{2025, 1}, "2025 1"}, {{2025, 12}, "2025 12"}, {{2025, 10}, "2025 10"},
        {{1, 1}, "1 1"},       {{9999, 12}, "9999 12"}, {{100, 7}, "100 7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const MonthView view = drawnView(row.shown);
        const int cells = static_cast<int>(row.text.size());
        for (int k = 0; k < cells; ++k)
            EXPECT_EQ(cellAt(view.image(), 6 * k, 0),
                      (FoundCell{weekdayStyleY, cell::ofCode(row.text[static_cast<std::size_t>(k)])}))
                << "cell " << k;
        // For "2025 1" the six cells end at x 36, and from there on the row must be black. A
        // padding cell would show up, since even a blank cell of the synthetic sheet has no black
        // pixel.
        EXPECT_TRUE(allBlack(view.image(), {6 * cells, 0, MonthView::surfaceWidth, 12}));
    }
}

TEST(MonthViewRedraw, NothingOfThePreviousMonthSurvives)
{
    struct Row {
        YearMonth first;
        CalendarDate today;
        YearMonth second;
    };
    const std::vector<Row> rows = {
        {{2025, 3}, {2025, 3, 31}, {2026, 2}},  // six rows and a framed sixth row, then four rows
        {{2025, 12}, {2025, 12, 6}, {2026, 1}}, // a seven-cell header, then a six-cell one
        {{2025, 8}, {2025, 8, 31}, {2025, 8}},  // the same month again
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(named(row.first) + " then " + named(row.second));
        MonthView view = drawnView(row.first, row.today);
        view.setShown(row.second.year, row.second.month);
        ASSERT_FALSE(view.DrawCalendar());
        // A fresh view has nothing to leave behind, so equality shows that the second drawing
        // cleared the surface: an old sixth row, a seventh header cell or an outdated frame would
        // differ. Today is the same in both views, so a frame can differ only by being left over.
        EXPECT_TRUE(samePicture(view.image(), drawnView(row.second, row.today).image()));
    }
}

enum class Step { prev, next };

Outcome take(MonthView& view, Step step)
{
    switch (step) {
    case Step::prev:
        return view.Prev();
    case Step::next:
        return view.Next();
    }
    // Neither enumerator gets here; the return covers the path past the switch, and an empty
    // Outcome means success.
    return std::nullopt;
}

TEST(MonthViewPaging, PrevAndNextStepOnUnsigned16BitFields)
{
    struct Row {
        YearMonth start;
        Step step;
        YearMonth expected;
    };
    // A step across the year's end counts in unsigned 16 bits, so 0 - 1 gives 65535 and 65535 + 1
    // gives 0. Nothing is clamped at the calendar's limits: paging lands on year 0 or 10000, and
    // it is the drawing that fails.
    const std::vector<Row> rows = {
        {{2025, 1}, Step::prev, {2024, 12}}, {{2025, 12}, Step::next, {2026, 1}}, {{2025, 6}, Step::prev, {2025, 5}},
        {{2025, 6}, Step::next, {2025, 7}},  {{1, 1}, Step::prev, {0, 12}},       {{9999, 12}, Step::next, {10000, 1}},
        {{0, 1}, Step::prev, {65535, 12}},   {{65535, 12}, Step::next, {0, 1}},   {{10000, 1}, Step::prev, {9999, 12}},
        {{0, 12}, Step::next, {1, 1}},
    };
    const CalendarDate today{2025, 6, 15};
    for (const Row& row : rows) {
        SCOPED_TRACE(named(row.start) + " -> " + named(row.expected));
        // Starts without drawing, because the years 0, 10000 and 65535 cannot be drawn and
        // drawnView would report a failure. The picture compared below therefore comes from the
        // page step itself.
        MonthView view = viewWithSheet();
        view.setShown(row.start.year, row.start.month);
        view.setToday(today);
        const Outcome outcome = take(view, row.step);
        EXPECT_EQ(view.ShownYear(), row.expected.year);
        EXPECT_EQ(view.ShownMonth(), row.expected.month);
        // Paging moves the shown month only; today has to stay as it was set.
        EXPECT_EQ(view.TodayYear(), today.year);
        EXPECT_EQ(view.TodayMonth(), today.month);
        EXPECT_EQ(view.TodayDay(), today.day);
        const bool drawable = row.expected.year >= 1 && row.expected.year <= 9999;
        EXPECT_EQ(outcome.has_value(), !drawable);
        if (drawable) {
            EXPECT_TRUE(samePicture(view.image(), drawnView(row.expected, today).image()));
        }
    }
}

TEST(MonthViewRange, OutsideTheCalendarFailsAfterClearingAndRecovers)
{
    struct Row {
        YearMonth start;
        Step away;
        Step back;
        std::string text;
    };
    const std::vector<Row> rows = {
        {{1, 1}, Step::prev, Step::next, "The year 0 is outside the calendar's range 1 to 9999."},
        {{9999, 12}, Step::next, Step::prev, "The year 10000 is outside the calendar's range 1 to 9999."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Today is the first of the starting month, so the picture has a frame as well, and paging
        // back must restore header, days and frame together.
        MonthView view = drawnView(row.start, {row.start.year, row.start.month, 1});
        // A bitmap of its own, since the view's picture is cleared and drawn again before the
        // comparison.
        const Bitmap before = view.image();
        const Outcome outcome = take(view, row.away);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->text, row.text);
        EXPECT_TRUE(samePicture(view.image(), blackSurface()));
        // Drawing again changes nothing: the state stayed where paging put it.
        const std::uint16_t year = view.ShownYear();
        ASSERT_TRUE(view.DrawCalendar());
        EXPECT_EQ(view.ShownYear(), year);
        // The failed step was not undone, so a single step the other way leads from month 12 of
        // year 0 to 1-1, or from 10000-1 to 9999-12, and draws without a failure.
        EXPECT_FALSE(take(view, row.back));
        EXPECT_TRUE(samePicture(view.image(), before));
    }
}

TEST(MonthViewRange, BadStateGivesAClearFailure)
{
    struct Row {
        YearMonth shown;
        std::string text;
    };
    const std::vector<Row> rows = {
        {{65535, 12}, "The year 65535 is outside the calendar's range 1 to 9999."},
        {{2025, 13}, "The month 13 is outside the range 1 to 12."},
        {{2025, 0}, "The month 0 is outside the range 1 to 12."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // A framed month of six rows is drawn first, so a failure that left the old picture
        // standing could not pass for black. setShown reports nothing about a bad month or year;
        // the failure comes from DrawCalendar.
        MonthView view = drawnView({2025, 3}, {2025, 3, 31});
        view.setShown(row.shown.year, row.shown.month);
        const Outcome outcome = view.DrawCalendar();
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->text, row.text);
        EXPECT_TRUE(samePicture(view.image(), blackSurface()));
    }
}

TEST(MonthViewShow, OnShowReturnsToTodaysMonth)
{
    MonthView view = viewWithSheet();
    ASSERT_FALSE(view.OnShow({2025, 3, 31}));
    // Two steps lead to May 2025, so neither the paged month nor the first date can be mistaken
    // for February 2026.
    ASSERT_FALSE(view.Next());
    ASSERT_FALSE(view.Next());
    ASSERT_FALSE(view.OnShow({2026, 2, 10}));
    EXPECT_EQ(view.ShownYear(), 2026);
    EXPECT_EQ(view.ShownMonth(), 2);
    EXPECT_EQ(view.TodayYear(), 2026);
    EXPECT_EQ(view.TodayMonth(), 2);
    EXPECT_EQ(view.TodayDay(), 10);
    ExpectedPicture expected;
    expected.month(0, 28);
    expected.header("2026 2");
    // The 10th of a month whose first is in slot 0 sits in slot 9.
    expected.frame(9);
    EXPECT_TRUE(samePicture(view.image(), expected.picture()));
}

TEST(MonthViewSurfaces, StartWithoutAPictureOrASheet)
{
    MonthView view;
    // A calendar never drawn holds no picture at all.
    EXPECT_EQ(view.image().width(), 0);
    EXPECT_EQ(view.image().height(), 0);
    EXPECT_EQ(view.fontImage().width(), 0);
    EXPECT_EQ(view.fontImage().height(), 0);
    // Without a sheet every cell copies black; drawing still works.
    view.setShown(2025, 1);
    // The first drawing makes the picture, so the 0 x 0 bitmap becomes a full-size surface even
    // with no sheet to copy from.
    EXPECT_FALSE(view.DrawCalendar());
    EXPECT_TRUE(samePicture(view.image(), blackSurface()));
}

TEST(MonthViewSurfaces, TheSheetIsTheCalendarsOwnCopy)
{
    Bitmap sheet = testsheet::make();
    MonthView view;
    view.setFontImage(sheet);
    // Changed after the sheet was handed over and before the drawing: a view that shared this
    // bitmap would now copy white cells.
    sheet.fill(colour::white);
    view.setShown(2026, 2);
    ASSERT_FALSE(view.DrawCalendar());
    EXPECT_TRUE(samePicture(view.fontImage(), testsheet::make()));
    ExpectedPicture expected;
    expected.month(0, 28);
    expected.header("2026 2");
    EXPECT_TRUE(samePicture(view.image(), expected.picture()));
}

} // namespace
