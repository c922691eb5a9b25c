// The two small buttons, the menu items and the command keys: each way of
// giving a command flips the same state and keeps the check marks in step.

#include <FL/Fl.H>

#include <functional>
#include <string>

#include "display/ClockRow.h"
#include "display/GlyphSheet.h"
#include "engine/Readout.h"
#include "tests/gui/Events.h"
#include "tests/gui/Pictures.h"
#include "tests/gui/WindowTest.h"

namespace {

// The small buttons: CalcButton above CalendarButton, each 6 x 6 at x 0.
constexpr int calcButtonY = 2;
constexpr int calendarButtonY = 8;

// The calendar's close button lies at x 96 to 119, y 72 to 83.
constexpr int closeButtonX = 100;
constexpr int closeButtonY = 78;

void click(Fl_Window& window, int x, int y)
{
    events::press(window, 1, x, y);
    events::release(window, 1, x, y);
}

struct Way {
    const char* name;
    std::function<void(Tcalc&)> give;
};

class CommandsTest : public WindowTest {};

TEST_F(CommandsTest, ButtonMenuItemAndKeyFlipTheSameCalculatorRow)
{
    const std::array<Way, 3> ways{{
        {"CalcButton", [](Tcalc& calc) { click(calc, 2, calcButtonY); }},
        {"show calc", [](Tcalc& calc) { events::choose(calc, events::menuItem(calc.menu(), "show calc")); }},
        {"key c", [](Tcalc& calc) { events::type(calc, "c"); }},
    }};
    open();
    // Every pair of ways in turn: the second undoes what the first did.
    for (const Way& first : ways) {
        for (const Way& second : ways) {
            SCOPED_TRACE(::testing::Message() << first.name << " then " << second.name);
            first.give(calc());
            EXPECT_EQ(calc().h(), 24);
            EXPECT_TRUE(calc().calcRowChecked());
            EXPECT_TRUE(events::menuItem(calc().menu(), "show calc").value());
            second.give(calc());
            EXPECT_EQ(calc().h(), 12);
            EXPECT_FALSE(calc().calcRowChecked());
            EXPECT_FALSE(events::menuItem(calc().menu(), "show calc").value());
        }
    }
    EXPECT_EQ(calc().w(), 54);
    EXPECT_EQ(calc().CalendarShown(), 0);
}

TEST_F(CommandsTest, ButtonMenuItemKeyAndCloseButtonKeepTheCalendarAndItsCheckMarkInStep)
{
    const std::array<Way, 3> ways{{
        {"CalendarButton", [](Tcalc& calc) { click(calc, 2, calendarButtonY); }},
        {"show calendar", [](Tcalc& calc) { events::choose(calc, events::menuItem(calc.menu(), "show calendar")); }},
        {"key d", [](Tcalc& calc) { events::type(calc, "d"); }},
    }};
    open();
    for (const Way& opening : ways) {
        for (const Way& closing : ways) {
            SCOPED_TRACE(::testing::Message() << opening.name << " then " << closing.name);
            opening.give(calc());
            EXPECT_TRUE(cal().shown());
            EXPECT_EQ(calc().CalendarShown(), 1);
            EXPECT_TRUE(events::menuItem(calc().menu(), "show calendar").value());
            closing.give(calc());
            EXPECT_FALSE(cal().shown());
            EXPECT_EQ(calc().CalendarShown(), 0);
            EXPECT_FALSE(events::menuItem(calc().menu(), "show calendar").value());
        }
        SCOPED_TRACE(::testing::Message() << opening.name << " then the close button");
        opening.give(calc());
        settle();
        click(cal(), closeButtonX, closeButtonY);
        EXPECT_FALSE(cal().shown());
        EXPECT_EQ(calc().CalendarShown(), 0);
        EXPECT_FALSE(calc().calendarChecked());
    }
    EXPECT_EQ(calc().h(), 12);
}

struct WidthRow {
    const char* caption;
    int cellCount;
    int width;
};

TEST_F(CommandsTest, WidthItemsSetTheWidthRedrawBothRowsAndNeverShowACheckMark)
{
    constexpr std::array<WidthRow, 3> rows{{{"8", 9, 54}, {"10", 11, 66}, {"12", 13, 78}}};
    open();
    calc().FlipDispSet();
    events::type(calc(), "123456789012");
    for (const WidthRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "width item " << row.caption);
        Fl_Menu_Item& item = events::menuItem(calc().menu(), row.caption);
        events::choose(calc(), item);
        EXPECT_EQ(calc().CellCount(), row.cellCount);
        EXPECT_EQ(calc().w(), row.width);
        EXPECT_EQ(calc().h(), 24);
        Bitmap expected = calc().image();
        TimeDisplay(expected, builtinSheet(), row.cellCount, {10, 20, 30});
        CalcDisplay(expected, builtinSheet(), calc().engine(), row.cellCount);
        EXPECT_TRUE(samePicture(calc().image(), expected));
        for (const WidthRow& other : rows) {
            const Fl_Menu_Item& any = events::menuItem(calc().menu(), other.caption);
            EXPECT_FALSE(any.value()) << "item " << other.caption;
            EXPECT_FALSE(any.checkbox()) << "item " << other.caption;
        }
    }
}

TEST_F(CommandsTest, TheMenuListsItsItemsInOrderWithTheWidthsInASubmenu)
{
    open();
    Fl_Menu_Item* menu = calc().menu();
    std::vector<std::string> captions;
    for (const Fl_Menu_Item* item = menu; item && item->text; item = item->next())
        captions.emplace_back(item->text);
    EXPECT_EQ(captions, (std::vector<std::string>{"show calc", "show calendar", "calc width", "save settings",
                                                  "about...", "exit"}));
    const Fl_Menu_Item& width = events::menuItem(menu, "calc width");
    ASSERT_TRUE(width.submenu());
    EXPECT_TRUE(width.flags & FL_MENU_DIVIDER) << "a separator follows the submenu";
    std::vector<std::string> widths;
    for (const Fl_Menu_Item* item = &width + 1; item && item->text; item = item->next())
        widths.emplace_back(item->text);
    EXPECT_EQ(widths, (std::vector<std::string>{"8", "10", "12"}));
    EXPECT_TRUE(events::menuItem(menu, "show calc").checkbox());
    EXPECT_TRUE(events::menuItem(menu, "show calendar").checkbox());
    for (const Fl_Menu_Item* item = menu; item && item->text; item = item->next())
        EXPECT_EQ(item->shortcut(), 0) << item->text;
}

TEST_F(CommandsTest, AboutShowsTheVersionAndACreditLine)
{
    open();
    events::choose(calc(), events::menuItem(calc().menu(), "about..."));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Abacino Version 0.50", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find('\n'), std::string::npos) << "a credit line follows: " << messages[0];
    EXPECT_TRUE(errors.empty());
}

TEST_F(CommandsTest, ExitClosesBothWindowsAndLeavesTheSettingsFileAlone)
{
    const std::string text = "[Calc]\nLeft=300\nTop=310\n";
    writeSettings(text);
    open();
    calc().DispCalendar();
    calc().Button1MDown(3, 3);
    calc().Button1MMove(40, 40);
    calc().Button1MUp();
    events::choose(calc(), events::menuItem(calc().menu(), "exit"));
    EXPECT_FALSE(calc().shown());
    EXPECT_FALSE(cal().shown());
    EXPECT_EQ(readSettings(), text);
}

TEST_F(CommandsTest, AKeyTypedWhileTheRowIsHiddenShowsWhenTheRowIsShown)
{
    open();
    events::type(calc(), "42*2=");
    ASSERT_EQ(calc().h(), 12);
    click(calc(), 2, calcButtonY);
    ASSERT_EQ(calc().h(), 24);
    Bitmap expected = calc().image();
    CalcDisplay(expected, builtinSheet(), calc().engine(), 9);
    EXPECT_TRUE(samePicture(calc().image(), expected));
    EXPECT_EQ(calc().engine().CalcValue(), 84);
}

} // namespace
