// The timer: the first tick places and opens the calendar as the settings
// file says, once; every tick redraws the clock row.

#include <FL/Fl.H>

#include <string_view>

#include "display/ClockRow.h"
#include "display/GlyphSheet.h"
#include "tests/gui/Events.h"
#include "tests/gui/Pictures.h"
#include "tests/gui/WindowTest.h"

namespace {

class FirstTickTest : public WindowTest {};

struct TickRow {
    std::string_view settings;
    bool shown;
    int left;
    int top;
};

TEST_F(FirstTickTest, TheFirstTickPlacesTheCalendarAndOpensItAsTheSettingsSay)
{
    constexpr std::array<TickRow, 7> rows{{
        {"", false, 250, 250},
        {"[Calc]\nCalDisp=0\nCalLeft=300\nCalTop=350\n", false, 300, 350},
        {"[Calc]\nCalDisp=1\nCalLeft=300\nCalTop=350\n", true, 300, 350},
        {"[Calc]\nCalDisp=7\nCalLeft=301\nCalTop=351\n", true, 301, 351},
        {"[Calc]\nCalDisp=-1\n", true, 250, 250},
        {"[Calc]\nCalDisp=1\nCalLeft=0\nCalTop=5\n", true, 815, 412},
        {"[Calc]\nCalDisp=0\nCalLeft=-40\nCalTop=5\n", false, 815, 412},
    }};
    for (const TickRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "settings \"" << row.settings << "\"");
        writeSettings(row.settings);
        open();
        ASSERT_TRUE(calc().FirstTick());
        EXPECT_FALSE(cal().shown()) << "the calendar waits for the first tick";
        EXPECT_EQ(cal().x(), 815);
        EXPECT_EQ(cal().y(), 412);
        calc().Timer1Timer();
        EXPECT_FALSE(calc().FirstTick());
        EXPECT_EQ(cal().shown() != 0, row.shown);
        EXPECT_EQ(calc().CalendarShown(), row.shown ? 1 : 0);
        EXPECT_EQ(calc().calendarChecked(), row.shown);
        EXPECT_EQ(cal().x(), row.left);
        EXPECT_EQ(cal().y(), row.top);
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(FirstTickTest, TogglingBeforeTheFirstTickClosesTheCalendarForGood)
{
    writeSettings("[Calc]\nCalDisp=1\nCalLeft=300\nCalTop=350\n");
    open();
    ASSERT_EQ(calc().CalendarShown(), 1) << "the value read waits for the first tick";
    calc().DispCalendar();
    EXPECT_EQ(calc().CalendarShown(), 0);
    EXPECT_FALSE(calc().calendarChecked());
    EXPECT_FALSE(cal().shown());
    calc().Timer1Timer();
    EXPECT_EQ(calc().CalendarShown(), 0);
    EXPECT_FALSE(calc().calendarChecked());
    EXPECT_FALSE(cal().shown());
    EXPECT_EQ(cal().x(), 300) << "the place is still taken from the settings";
    EXPECT_EQ(cal().y(), 350);
}

// Opened by hand before the first tick, the calendar is already shown when
// the tick's toggle shows it again; a window that is already shown is not
// being shown, so the month paged to stays on display.
TEST_F(FirstTickTest, TheFirstTickLeavesACalendarOpenedBeforeItOnTheMonthShown)
{
    open();
    events::type(calc(), "d");
    cal().Next();
    ASSERT_EQ(cal().view().ShownMonth(), 4);
    calc().Timer1Timer();
    EXPECT_TRUE(cal().shown());
    EXPECT_EQ(calc().CalendarShown(), 1);
    EXPECT_TRUE(calc().calendarChecked());
    EXPECT_EQ(cal().view().ShownMonth(), 4);
}

TEST_F(FirstTickTest, LaterTicksLeaveTheCalendarAlone)
{
    writeSettings("[Calc]\nCalDisp=1\nCalLeft=300\nCalTop=350\n");
    open();
    calc().Timer1Timer();
    calc().DispCalendar();
    cal().position(640, 480);
    calc().Timer1Timer();
    calc().Timer1Timer();
    EXPECT_FALSE(cal().shown());
    EXPECT_EQ(calc().CalendarShown(), 0);
    EXPECT_EQ(cal().x(), 640);
    EXPECT_EQ(cal().y(), 480);
}

TEST_F(FirstTickTest, TheClockRowShowsTheTimeFromCreationAndEveryTickRedrawsIt)
{
    open();
    Bitmap expected(Tcalc::surfaceWidth, Tcalc::surfaceHeight);
    TimeDisplay(expected, builtinSheet(), 9, {10, 20, 30});
    EXPECT_TRUE(samePicture(crop(calc().image(), 0, 0, Tcalc::surfaceWidth, 12),
                            crop(expected, 0, 0, Tcalc::surfaceWidth, 12)));
    for (const std::chrono::seconds later : {std::chrono::seconds{1}, std::chrono::seconds{13 * 3600 + 39 * 60 + 29}}) {
        now += later;
        calc().Timer1Timer();
        const std::time_t seconds = Services::Clock::to_time_t(now);
        std::tm local{};
        gmtime_r(&seconds, &local);
        SCOPED_TRACE(::testing::Message() << local.tm_hour << ":" << local.tm_min << ":" << local.tm_sec);
        TimeDisplay(expected, builtinSheet(), 9, {local.tm_hour, local.tm_min, local.tm_sec});
        EXPECT_TRUE(samePicture(crop(calc().image(), 0, 0, Tcalc::surfaceWidth, 12),
                                crop(expected, 0, 0, Tcalc::surfaceWidth, 12)));
    }
}

} // namespace
