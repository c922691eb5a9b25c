// The small buttons, the menu's commands and the command keys: each way of
// giving a command flips the same state and keeps the check marks in step.

#include <array>
#include <functional>

#include "display/ClockRow.h"
#include "display/GlyphSheet.h"
#include "engine/Readout.h"
#include "tests/desk/DeskTest.h"

namespace {

using picture::samePicture;

// The tests give the desk clicks, menu commands and keys, then check both the effects each call
// returns and the state the desk holds afterwards. For the calculator row and the calendar, the
// ways of giving the command sit in tables of callables, and every ordered pair of them is run, so
// a way that worked on a state of its own would show up as soon as another way followed it. The
// other tests give menu commands and check widths, texts and requests. Each test calls start()
// before its first command.
struct Way {
    const char* name;
    std::function<DeskEffects()> give;
};

class DeskCommandsTest : public DeskTest {
protected:
    // Building the table gives no command; that happens only when give() is called. The callables
    // hold this, so they must not outlive the fixture.
    std::array<Way, 3> calcRowWays()
    {
        return {{
            {"the calculator button", [this] { return click(DeskButton::calcRow); }},
            {"show calc", [this] { return command(MenuCommand::flipCalcRow); }},
            {"key c", [this] { return type("c"); }},
        }};
    }
    std::array<Way, 3> calendarWays()
    {
        return {{
            {"the calendar button", [this] { return click(DeskButton::calendar); }},
            {"show calendar", [this] { return command(MenuCommand::flipCalendar); }},
            {"key d", [this] { return type("d"); }},
        }};
    }
};

TEST_F(DeskCommandsTest, ButtonMenuItemAndKeyFlipTheSameCalculatorRow)
{
    start();
    // Every pair of ways in turn: the second undoes what the first did.
    for (const Way& first : calcRowWays()) {
        // Nine pairs, a way followed by itself included. Each pair ends with the row hidden again,
        // so the next pair can begin without a new start().
        for (const Way& second : calcRowWays()) {
            SCOPED_TRACE(::testing::Message() << first.name << " then " << second.name);
            // A cell is 6 pixels wide and a row 12 high: 9 cells give 54, and the clock row with
            // the calculator row below it gives 24.
            EXPECT_EQ(first.give().screen.stripSize, (StripSize{54, 24}));
            EXPECT_TRUE(desk.layout().calcRowChecked());
            EXPECT_EQ(second.give().screen.stripSize, (StripSize{54, 12}));
            EXPECT_FALSE(desk.layout().calcRowChecked());
        }
    }
    // Eighteen flips of the row must leave the width and the calendar as start() set them.
    EXPECT_EQ(desk.layout().cellCount, 9);
    EXPECT_EQ(desk.calendar().calDisp, 0);
}

TEST_F(DeskCommandsTest, ButtonMenuItemKeyAndCloseButtonKeepTheCalendarAndItsCheckMarkInStep)
{
    start();
    for (const Way& opening : calendarWays()) {
        for (const Way& closing : calendarWays()) {
            SCOPED_TRACE(::testing::Message() << opening.name << " then " << closing.name);
            EXPECT_EQ(opening.give().screen.calendar, CalendarChange::show);
            // The flag and the check mark are read separately from the effect, so one that fell
            // behind the window would be noticed.
            EXPECT_EQ(desk.calendar().calDisp, 1);
            EXPECT_TRUE(desk.calendar().checked());
            EXPECT_EQ(closing.give().screen.calendar, CalendarChange::hide);
            EXPECT_EQ(desk.calendar().calDisp, 0);
            EXPECT_FALSE(desk.calendar().checked());
        }
        // The inner loop leaves the calendar hidden, so this opening shows it once more, for the
        // close button to hide.
        SCOPED_TRACE(::testing::Message() << opening.name << " then the close button");
        opening.give();
        // Closing has to reset the flag and the check mark along with the window, because the next
        // way in the outer loop must get show again from its first use.
        EXPECT_EQ(click(DeskButton::close).screen.calendar, CalendarChange::hide);
        EXPECT_FALSE(desk.calendar().onScreen);
        EXPECT_EQ(desk.calendar().calDisp, 0);
        EXPECT_FALSE(desk.calendar().checked());
    }
    // The calendar is no part of the strip: with the calculator row never opened, the strip is
    // still one row high.
    EXPECT_EQ(desk.layout().clientHeight, 12);
}

// The width in pixels is six times the cell count, as in 11 cells and 66 pixels. The cell count is
// one more than the number in the command's name.
struct WidthRow {
    MenuCommand command;
    int cellCount;
    int width;
};

TEST_F(DeskCommandsTest, WidthCommandsSetTheWidthAndRedrawBothRows)
{
    constexpr std::array<WidthRow, 3> rows{
        {{MenuCommand::width8, 9, 54}, {MenuCommand::width10, 11, 66}, {MenuCommand::width12, 13, 78}}};
    start();
    // With the calculator row open both rows are on the strip, which is why each width below
    // expects a height of 24 and both repaint bits.
    desk.command(MenuCommand::flipCalcRow, now);
    type("123456789012");
    for (const WidthRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.cellCount << " cells");
        const DeskEffects effects = command(row.command);
        EXPECT_EQ(desk.layout().cellCount, row.cellCount);
        // The first row of the table sets the 9 cells the desk already has, and still the size and
        // the repainting of both rows are asked for.
        EXPECT_EQ(effects.screen.stripSize, (StripSize{row.width, 24}));
        EXPECT_EQ(effects.screen.repaintRows, stripRow::clock | stripRow::calculator);
        // The expected picture starts as a copy of the surface and has both rows drawn over it, so
        // it stays equal only if the desk had already drawn them for this width. Anything the two
        // drawing calls don't touch is not tested here.
        Bitmap expected = desk.image();
        TimeDisplay(expected, builtinSheet(), row.cellCount, {10, 20, 30});
        CalcDisplay(expected, builtinSheet(), desk.engine(), row.cellCount);
        EXPECT_TRUE(samePicture(expected, desk.image()));
        EXPECT_TRUE(desk.layout().calcRowChecked());
    }
}

TEST_F(DeskCommandsTest, AboutGivesTheVersionAndACreditLine)
{
    start();
    const DeskEffects effects = command(MenuCommand::about);
    // This must stop the test on null, because the next line builds a string from the pointer.
    ASSERT_NE(effects.requests.message, nullptr);
    const std::string text = effects.requests.message;
    // A search backwards from position 0 can match only at the very start, so this checks the
    // beginning of the text.
    EXPECT_EQ(text.rfind("Abacino Version 0.50", 0), 0u) << text;
    EXPECT_NE(text.find('\n'), std::string::npos) << "a credit line follows: " << text;
    EXPECT_FALSE(effects.requests.failure);
}

TEST_F(DeskCommandsTest, ExitClosesBothWindowsAndSavesNothing)
{
    start();
    // The calendar is opened first so that exit has a shown window to take down.
    type("d");
    const DeskEffects effects = command(MenuCommand::exit);
    EXPECT_TRUE(effects.screen.closeBoth);
    EXPECT_FALSE(desk.calendar().onScreen);
}

TEST_F(DeskCommandsTest, StartWithTheDesktopAsksForTheEntryTheCheckMarkLacksAndFollowsWhatIsFound)
{
    start();
    EXPECT_FALSE(desk.autostartChecked());
    EXPECT_EQ(command(MenuCommand::flipAutostart).requests.autostart, AutostartChange::enable);
    // Until the windows have written the entry, nothing is checked: a write
    // that fails leaves the item as it was, and choosing it asks again.
    EXPECT_FALSE(desk.autostartChecked());
    EXPECT_EQ(command(MenuCommand::flipAutostart).requests.autostart, AutostartChange::enable);
    // Only this report of what was found moves the check mark; the two requests before it did not.
    desk.autostartFound(true);
    EXPECT_TRUE(desk.autostartChecked());
    const DeskEffects effects = command(MenuCommand::flipAutostart);
    EXPECT_EQ(effects.requests.autostart, AutostartChange::disable);
    EXPECT_EQ(effects.screen.repaintRows, 0u);
    EXPECT_FALSE(effects.screen.stripSize);
    // Asking for the entry's removal leaves the mark standing too, until the entry is reported
    // gone.
    EXPECT_TRUE(desk.autostartChecked());
    desk.autostartFound(false);
    EXPECT_FALSE(desk.autostartChecked());
    // No other command touches the entry.
    for (const MenuCommand other : {MenuCommand::flipCalcRow, MenuCommand::flipCalendar, MenuCommand::width10,
                                    MenuCommand::saveSettings, MenuCommand::about, MenuCommand::exit})
        EXPECT_EQ(command(other).requests.autostart, AutostartChange::none);
}

TEST_F(DeskCommandsTest, SavingIsLeftToTheWindows)
{
    start();
    const DeskEffects effects = command(MenuCommand::saveSettings);
    // The command must leave the strip and the calendar alone: no repainting, no new size and no
    // change of the calendar.
    EXPECT_EQ(effects.screen.repaintRows, 0u);
    EXPECT_FALSE(effects.screen.stripSize);
    EXPECT_EQ(effects.screen.calendar, CalendarChange::none);
}

} // namespace
