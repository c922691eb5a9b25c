// The settings as the desk takes them at a start and gives them for a save:
// places, the width as read, the height rule, the calendar's values waiting
// for the first tick, and a round trip from one start to the next.

#include <array>
#include <string_view>

#include "settings/IniText.h"
#include "tests/desk/DeskTest.h"
#include "tests/support/DeskCases.h"

namespace {

class DeskSettingsTest : public DeskTest { };

TEST_F(DeskSettingsTest, WithoutSettingsTheStripIsAtTwoHundredShowingTheClockRowOnly)
{
    const DeskEffects effects = start();
    EXPECT_EQ(effects.screen.stripPlace, (Place{200, 200}));
    EXPECT_EQ(effects.screen.stripSize, (StripSize{54, 12}));
    EXPECT_EQ(effects.screen.calendar, CalendarChange::none);
    EXPECT_EQ(desk.layout().cellCount, 9);
    EXPECT_FALSE(desk.layout().calcRowChecked());
    EXPECT_FALSE(desk.calendar().checked());
    // The values run strip place, width in cells, height, calDisp and calendar place. Before the
    // first tick the calendar still reports its initial 815, 412; after it the save gives 250,
    // 250.
    EXPECT_EQ(desk.SaveParameter(), (Settings{200, 200, 9, 12, 0, 815, 412}));
    tick();
    EXPECT_EQ(desk.SaveParameter(), (Settings{200, 200, 9, 12, 0, 250, 250}));
}

TEST_F(DeskSettingsTest, ASaveBeforeTheFirstTickGivesTheCalendarsInitialPlaceAndCalDispAsRead)
{
    // The place 100, 120 is still waiting for the tick, so the save gives the initial one, whereas
    // calDisp is given back at once, even as 3.
    start({200, 200, 9, 12, 3, 100, 120});
    const Settings saved = desk.SaveParameter();
    EXPECT_EQ(saved.calDisp, 3);
    EXPECT_EQ(saved.calLeft, 815);
    EXPECT_EQ(saved.calTop, 412);
}

TEST_F(DeskSettingsTest, OnlyAHeightOf24StartsWithTheCalculatorRowShown)
{
    for (const deskCases::HeightCase& row : deskCases::heights) {
        SCOPED_TRACE(::testing::Message() << "Height=" << row.height);
        Settings settings;
        settings.height = row.height;
        // Each start replaces the desk, so no height carries over from the row before.
        EXPECT_EQ(start(settings).screen.stripSize, (StripSize{54, row.expected}));
        EXPECT_EQ(desk.layout().clientHeight, row.expected);
        EXPECT_EQ(desk.layout().calcRowChecked(), row.expected == 24);
        EXPECT_EQ(desk.SaveParameter().height, row.expected);
    }
}

TEST_F(DeskSettingsTest, TheWidthIsTakenAsRead)
{
    for (const deskCases::WidthCase& row : deskCases::widths) {
        SCOPED_TRACE(::testing::Message() << "Width=" << row.width);
        Settings settings;
        settings.width = row.width;
        // The setting counts cells and the strip size counts pixels, so both are checked: the
        // default 9 cells, for instance, are 54 pixels wide.
        EXPECT_EQ(start(settings).screen.stripSize, (StripSize{row.pixels, 12}));
        EXPECT_EQ(desk.layout().cellCount, row.width);
    }
}

// Hand-edited values no window can have: the desk goes on and keeps the
// value as read; what the window makes of the size is the window's affair.
TEST_F(DeskSettingsTest, ImpossibleSizesNeitherCrashNorHang)
{
    for (const std::string_view file : deskCases::impossibleSizeFiles) {
        SCOPED_TRACE(::testing::Message() << "file \"" << file << "\"");
        const Settings read = readSettings(IniText(file));
        // The product is formed in long long, since six times a width near the limit of int would
        // overflow. The arrow relies on a start giving a strip size.
        EXPECT_EQ(start(read).screen.stripSize->width, 6LL * read.width);
        EXPECT_EQ(desk.layout().cellCount, read.width);
        // Typing, ticking and showing the calculator row lead through the drawing with a cell
        // count that no surface can hold; the test passes only if they all come to an end and
        // leave the width as read.
        type("12*3=");
        tick();
        desk.command(MenuCommand::flipCalcRow, now);
        EXPECT_EQ(desk.layout().cellCount, read.width);
        EXPECT_EQ(desk.SaveParameter().width, read.width);
        EXPECT_TRUE(failures.empty());
    }
}

TEST_F(DeskSettingsTest, WhatIsSavedComesBackAtTheNextStart)
{
    start();
    // The tick comes before the changes, because until then the calendar's values from the
    // settings are still waiting.
    tick();
    command(MenuCommand::width12);
    command(MenuCommand::flipCalcRow);
    desk.moved(WindowRole::strip, {321, 123});
    type("d");
    desk.moved(WindowRole::calendar, {600, 500});
    const Settings saved = desk.SaveParameter();
    EXPECT_EQ(saved, deskCases::savedAndReadAgain);

    // The second start gets a new desk, so whatever it knows of the first one came through the
    // saved settings. Its strip is 78 wide, since width12 gives 13 cells of 6 pixels.
    const DeskEffects started = start(saved);
    EXPECT_EQ(started.screen.stripPlace, (Place{321, 123}));
    EXPECT_EQ(started.screen.stripSize, (StripSize{78, 24}));
    EXPECT_TRUE(desk.layout().calcRowChecked());
    // An open calendar is saved as open but does not appear at the start itself; the first tick
    // shows it at its saved place.
    EXPECT_FALSE(desk.calendar().onScreen);
    const DeskEffects ticked = tick();
    EXPECT_EQ(ticked.screen.calendar, CalendarChange::show);
    EXPECT_EQ(ticked.screen.calendarPlace, (Place{600, 500}));
    EXPECT_TRUE(desk.calendar().checked());
    EXPECT_EQ(desk.SaveParameter(), saved);
}

} // namespace
