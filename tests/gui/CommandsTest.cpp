// The two small buttons, the menu items and the command keys as the windows
// take them: each reaches the same command, the window takes the size it
// gives and the menu shows the check marks. The menu's items and order.

#include <FL/Fl.H>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "display/ClockRow.h"
#include "display/GlyphSheet.h"
#include "desk/MenuTable.h"
#include "engine/Readout.h"
#include "tests/gui/Events.h"
#include "tests/gui/Pictures.h"
#include "tests/gui/WindowTest.h"

namespace {

// The small buttons: CalcButton above CalendarButton, each 6 x 6 at x 0.
constexpr int calcButtonY = 2;
// Both values are points to click, not top edges: two buttons of height 6 fill the strip's 12
// pixels, so 2 falls in the upper one (0 to 5) and 8 in the lower (6 to 11).
constexpr int calendarButtonY = 8;

// The calendar's close button lies at x 96 to 119, y 72 to 83.
constexpr int closeButtonX = 100;
constexpr int closeButtonY = 78;

// A full left click, press and release at one point, so no drag can come of it. The button has to
// be 1: a right release on the strip opens the menu instead.
void click(Fl_Window& window, int x, int y)
{
    events::press(window, 1, x, y);
    events::release(window, 1, x, y);
}

// One way for the user to give a command, with the name that a failing check reports.
struct Way {
    const char* name;
    std::function<void()> give;
};

class CommandsTest : public WindowTest { };

TEST_F(CommandsTest, ButtonMenuItemAndKeyFlipTheSameCalculatorRow)
{
    // The lambdas look up the strip and the menu only when they are called, so the table can be
    // built before open().
    const std::array<Way, 3> ways{{
        {"CalcButton", [this] { click(strip(), 2, calcButtonY); }},
        {"show calc", [this] { events::choose(strip(), events::menuItem(menu(), "show calc")); }},
        {"key c", [this] { events::type(strip(), "c"); }},
    }};
    open();
    // Every pair of ways in turn: the second undoes what the first did.
    for (const Way& first : ways) {
        // All nine pairs run on the same open window. Each pair starts with the row hidden (height
        // 12), shows it (24) and hides it again, so the next pair finds the state it needs.
        for (const Way& second : ways) {
            SCOPED_TRACE(::testing::Message() << first.name << " then " << second.name);
            first.give();
            EXPECT_EQ(strip().h(), 24);
            EXPECT_TRUE(desk().layout().calcRowChecked());
            EXPECT_TRUE(events::menuItem(menu(), "show calc").value());
            second.give();
            EXPECT_EQ(strip().h(), 12);
            EXPECT_FALSE(desk().layout().calcRowChecked());
            EXPECT_FALSE(events::menuItem(menu(), "show calc").value());
        }
    }
    // Flipping the row changes the height only; the width stays 9 cells of 6 pixels.
    EXPECT_EQ(strip().w(), 54);
    EXPECT_EQ(desk().calendar().calDisp, 0);
}

TEST_F(CommandsTest, ButtonMenuItemKeyAndCloseButtonKeepTheCalendarAndItsCheckMarkInStep)
{
    const std::array<Way, 3> ways{{
        {"CalendarButton", [this] { click(strip(), 2, calendarButtonY); }},
        {"show calendar", [this] { events::choose(strip(), events::menuItem(menu(), "show calendar")); }},
        {"key d", [this] { events::type(strip(), "d"); }},
    }};
    open();
    for (const Way& opening : ways) {
        for (const Way& closing : ways) {
            SCOPED_TRACE(::testing::Message() << opening.name << " then " << closing.name);
            opening.give();
            EXPECT_TRUE(cal().shown());
            EXPECT_EQ(desk().calendar().calDisp, 1);
            EXPECT_TRUE(events::menuItem(menu(), "show calendar").value());
            closing.give();
            EXPECT_FALSE(cal().shown());
            EXPECT_EQ(desk().calendar().calDisp, 0);
            EXPECT_FALSE(events::menuItem(menu(), "show calendar").value());
        }
        // The close button can only close, so it is no entry in the table of ways and is tried
        // once after each way of opening. The pairs above leave the calendar hidden, so this
        // give() shows it.
        SCOPED_TRACE(::testing::Message() << opening.name << " then the close button");
        opening.give();
        settle();
        click(cal(), closeButtonX, closeButtonY);
        EXPECT_FALSE(cal().shown());
        EXPECT_EQ(desk().calendar().calDisp, 0);
        EXPECT_FALSE(desk().calendar().checked());
    }
    EXPECT_EQ(strip().h(), 12);
}

// The numbers hang together: a width item gives one cell more than its caption says, and a cell is
// 6 pixels wide. For "10" that is 11 cells and 66 pixels.
struct WidthRow {
    const char* caption;
    int cellCount;
    int width;
};

TEST_F(CommandsTest, WidthItemsSetTheWidthRedrawBothRowsAndNeverShowACheckMark)
{
    constexpr std::array<WidthRow, 3> rows{{{"8", 9, 54}, {"10", 11, 66}, {"12", 13, 78}}};
    open();
    // With the calculator row shown, the strip is 24 high and both rows can be compared below.
    app().run(MenuCommand::flipCalcRow);
    events::type(strip(), "123456789012");
    for (const WidthRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "width item " << row.caption);
        Fl_Menu_Item& item = events::menuItem(menu(), row.caption);
        // The strip opens 54 wide, so the first pass chooses the width already in force, and only
        // the later two change it.
        events::choose(strip(), item);
        EXPECT_EQ(desk().layout().cellCount, row.cellCount);
        EXPECT_EQ(strip().w(), row.width);
        EXPECT_EQ(strip().h(), 24);
        // Starts from the desk's own picture and draws both rows over it once more at the new cell
        // count. If the desk has redrawn them, no pixel changes; a row left from the former width
        // would differ. The time passed here must be the one the desk shows.
        Bitmap expected = desk().image();
        TimeDisplay(expected, builtinSheet(), row.cellCount, {10, 20, 30});
        CalcDisplay(expected, builtinSheet(), desk().engine(), row.cellCount);
        EXPECT_TRUE(samePicture(desk().image(), expected));
        // The item just chosen is checked too: it must not be marked any more than the other two.
        for (const WidthRow& other : rows) {
            const Fl_Menu_Item& any = events::menuItem(menu(), other.caption);
            EXPECT_FALSE(any.value()) << "item " << other.caption;
            EXPECT_FALSE(any.checkbox()) << "item " << other.caption;
        }
    }
}

TEST_F(CommandsTest, TheMenuListsItsItemsInOrderWithTheWidthsInASubmenu)
{
    open();
    Fl_Menu_Item* items = menu();
    std::vector<std::string> captions;
    // next() steps over the contents of a submenu, so this collects the outer level only. An item
    // without text ends the list.
    for (const Fl_Menu_Item* item = items; item && item->text; item = item->next())
        captions.emplace_back(item->text);
    EXPECT_EQ(captions, (std::vector<std::string>{"show calc", "show calendar", "calc width", "save settings",
                                                  "about...", "exit", "start with the desktop", "zoom"}));
    EXPECT_TRUE(events::menuItem(items, "exit").flags & FL_MENU_DIVIDER) << "a divider ends the specified items";
    EXPECT_TRUE(events::menuItem(items, "start with the desktop").checkbox());
    const Fl_Menu_Item& zoom = events::menuItem(items, "zoom");
    ASSERT_TRUE(zoom.submenu());
    std::vector<std::string> zooms;
    // A submenu's items are stored right after its title, and an item without text ends them, so
    // the walk starts one past the title and stays inside.
    for (const Fl_Menu_Item* item = &zoom + 1; item && item->text; item = item->next()) {
        zooms.emplace_back(item->text);
        EXPECT_TRUE(item->radio()) << item->text;
    }
    EXPECT_EQ(zooms, (std::vector<std::string>{"1x", "2x", "3x", "4x"}));
    const Fl_Menu_Item& width = events::menuItem(items, "calc width");
    ASSERT_TRUE(width.submenu());
    EXPECT_TRUE(width.flags & FL_MENU_DIVIDER) << "a separator follows the submenu";
    std::vector<std::string> widths;
    for (const Fl_Menu_Item* item = &width + 1; item && item->text; item = item->next())
        widths.emplace_back(item->text);
    EXPECT_EQ(widths, (std::vector<std::string>{"8", "10", "12"}));
    EXPECT_TRUE(events::menuItem(items, "show calc").checkbox());
    EXPECT_TRUE(events::menuItem(items, "show calendar").checkbox());
    // Keys such as c and d work through the window that receives them, not through the menu, so
    // the items carry no shortcut. Items inside the submenus are not visited here.
    for (const Fl_Menu_Item* item = items; item && item->text; item = item->next())
        EXPECT_EQ(item->shortcut(), 0) << item->text;
}

// The menu window is built from the menu's table: each item there is in it,
// with its flags, a submenu's items inside the submenu, and gives its
// command; the marks follow the desk's.
TEST(ContextMenuTable, EachItemOfTheTableIsInTheMenuWithItsFlagsAndGivesItsCommand)
{
    // Declared before the menu because the callback holds a reference to it: the list must outlive
    // the menu.
    std::vector<MenuCommand> given;
    ContextMenu menu([&given](MenuCommand command) { given.push_back(command); });
    // The title of the submenu met last. The table has to list a submenu before its items, or the
    // assertion below fails.
    const Fl_Menu_Item* submenu = nullptr;
    for (const MenuItem& item : menuTable) {
        SCOPED_TRACE(item.label);
        Fl_Menu_Item& shown = events::menuItem(menu.items(), item.label);
        EXPECT_EQ(shown.submenu() != 0, (item.flags & menuFlag::submenu) != 0);
        EXPECT_EQ(shown.radio() != 0, (item.flags & menuFlag::radio) != 0);
        // Radio items are left out explicitly, so that only a plain toggle counts, whatever
        // checkbox() answers for a radio item.
        EXPECT_EQ(shown.checkbox() && !shown.radio(), (item.flags & menuFlag::toggle) != 0);
        EXPECT_EQ((shown.flags & FL_MENU_DIVIDER) != 0, (item.flags & menuFlag::divider) != 0);
        if (item.flags & menuFlag::submenu)
            submenu = &shown;
        if (item.flags & menuFlag::inSubmenu) {
            ASSERT_NE(submenu, nullptr);
            bool inside = false;
            // The walk stops at the end of this submenu, so an item placed after it, or in another
            // one, is not found.
            for (const Fl_Menu_Item* sub = submenu + 1; sub && sub->text; sub = sub->next())
                inside |= sub == &shown;
            EXPECT_TRUE(inside) << "in the submenu " << submenu->text;
        }
        if (item.command) {
            ASSERT_NE(shown.callback(), nullptr);
            // The callback gets no widget, so it must find its command and its receiver through
            // the user data alone. The list is not cleared between items; the newest command is at
            // its back.
            shown.do_callback(nullptr, shown.user_data());
            ASSERT_FALSE(given.empty());
            EXPECT_EQ(given.back(), *item.command);
        }
    }

    // The second set reverses each flag of the first and changes the number, so marks have to be
    // cleared as well as set.
    for (const MenuChecks checks : {MenuChecks{true, false, true, 3}, MenuChecks{false, true, false, 1}}) {
        menu.setChecks(checks);
        for (const MenuItem& item : menuTable) {
            if (item.command) {
                EXPECT_EQ(events::menuItem(menu.items(), item.label).value() != 0,
                          menuItemChecked(*item.command, checks))
                    << item.label;
            }
        }
    }
}

TEST_F(CommandsTest, StartWithTheDesktopWritesAndRemovesTheEntryForThisProgram)
{
    open();
    // The reference is kept across both choices, so the mark must change in this very item; a menu
    // that rebuilt its items would leave it dangling.
    Fl_Menu_Item& item = events::menuItem(menu(), "start with the desktop");
    EXPECT_FALSE(item.value());
    events::choose(strip(), item);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(item.value());
    EXPECT_TRUE(Autostart(autostartPath()).startsProgram(executablePath()));
    std::ifstream entry(autostartPath());
    std::ostringstream text;
    text << entry.rdbuf();
    EXPECT_EQ(text.str(), Autostart::entryText(executablePath()));
    EXPECT_EQ(readSettings(), "") << "nothing else is written";

    events::choose(strip(), item);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(item.value());
    EXPECT_FALSE(std::filesystem::exists(autostartPath()));
}

TEST_F(CommandsTest, AnEntryFoundAtStartShowsAsCheckedAndChoosingRemovesIt)
{
    // enable() returns something that tests true on failure, hence ASSERT_FALSE. It has to run
    // before open(), since the test is about an entry already there at the start.
    ASSERT_FALSE(Autostart(autostartPath()).enable(executablePath()));
    open();
    Fl_Menu_Item& item = events::menuItem(menu(), "start with the desktop");
    EXPECT_TRUE(item.value());
    events::choose(strip(), item);
    EXPECT_FALSE(item.value());
    EXPECT_FALSE(std::filesystem::exists(autostartPath()));
}

// The user's own entry for this copy, with settings of its own: checked,
// since it starts this copy, and never removed by the program.
TEST_F(CommandsTest, TheUsersOwnEntryIsReportedAndLeftAsItIs)
{
    std::filesystem::create_directories(std::filesystem::path(autostartPath()).parent_path());
    // The extra argument makes this differ from the text the program writes itself, though it
    // still starts this copy.
    const std::string own = "[Desktop Entry]\nType=Application\nExec=" + Autostart::execArgument(executablePath())
                            + " --settings /x/a.ini\n";
    // The stream is a temporary, closed at the end of the statement, so the whole text is on disk
    // before open().
    std::ofstream(autostartPath()) << own;
    open();
    Fl_Menu_Item& item = events::menuItem(menu(), "start with the desktop");
    EXPECT_TRUE(item.value());
    events::choose(strip(), item);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Abacino did not write it"), std::string::npos) << errors[0];
    // The mark follows the entry, which is still there, and not the choice, which was refused.
    EXPECT_TRUE(item.value());
    std::ifstream entry(autostartPath());
    std::ostringstream text;
    text << entry.rdbuf();
    EXPECT_EQ(text.str(), own);
}

TEST_F(CommandsTest, AnEntryThatCannotBeWrittenIsReportedOnceAndLeftUnchecked)
{
    // A file where the autostart folder should be.
    std::filesystem::create_directories(folder() + "/config");
    // No folder can be made where a plain file stands, whatever rights the user running the test
    // has; a write-protected folder would not stop root.
    std::ofstream(folder() + "/config/autostart") << "not a folder";
    open();
    Fl_Menu_Item& item = events::menuItem(menu(), "start with the desktop");
    events::choose(strip(), item);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("autostart"), std::string::npos) << errors[0];
    EXPECT_FALSE(item.value());
    EXPECT_FALSE(desk().autostartChecked());
}

TEST_F(CommandsTest, AboutShowsTheVersionAndACreditLine)
{
    open();
    events::choose(strip(), events::menuItem(menu(), "about..."));
    ASSERT_EQ(messages.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(messages[0].rfind("Abacino Version 0.50", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find('\n'), std::string::npos) << "a credit line follows: " << messages[0];
    EXPECT_TRUE(errors.empty());
}

TEST_F(CommandsTest, ExitClosesBothWindowsAndLeavesTheSettingsFileAlone)
{
    const std::string text = "[Calc]\nLeft=300\nTop=310\n";
    // Written before open(), so that the program starts with this file in place.
    writeSettings(text);
    open();
    app().run(MenuCommand::flipCalendar);
    // The drag takes the strip 20 pixels right and 37 down from where it opened. Together with the
    // opened calendar this gives exit something new to save, so a write would show as a changed
    // file.
    events::press(strip(), 1, 20, 3);
    events::drag(strip(), 1, 40, 40);
    events::release(strip(), 1, 40, 40);
    events::choose(strip(), events::menuItem(menu(), "exit"));
    EXPECT_FALSE(strip().shown());
    EXPECT_FALSE(cal().shown());
    EXPECT_EQ(readSettings(), text);
}

} // namespace
