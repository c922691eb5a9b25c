// The first tick on the real windows: the calendar window goes where the
// settings file says and opens when it says so. The rest of the timer's
// work is the desk's tests' part.

#include <FL/Fl.H>

#include <string_view>

#include "display/ClockRow.h"
#include "display/GlyphSheet.h"
#include "tests/gui/Events.h"
#include "tests/gui/Pictures.h"
#include "tests/gui/WindowTest.h"
#include "tests/support/DeskCases.h"

namespace {

class FirstTickTest : public WindowTest { };

TEST_F(FirstTickTest, TheFirstTickPlacesTheCalendarAndOpensItAsTheSettingsSay)
{
    for (const deskCases::FirstTickCase& row : deskCases::firstTicks) {
        SCOPED_TRACE(::testing::Message() << "settings \"" << row.settings << "\"");
        writeSettings(row.settings);
        open();
        ASSERT_TRUE(desk().calendar().firstTickDue);
        EXPECT_FALSE(cal().shown()) << "the calendar waits for the first tick";
        EXPECT_EQ(cal().x(), 815);
        EXPECT_EQ(cal().y(), 412);
        app().tick();
        EXPECT_FALSE(desk().calendar().firstTickDue);
        EXPECT_EQ(cal().shown() != 0, row.shown);
        EXPECT_EQ(desk().calendar().calDisp, row.shown ? 1 : 0);
        EXPECT_EQ(desk().calendar().checked(), row.shown);
        EXPECT_EQ(cal().x(), row.left);
        EXPECT_EQ(cal().y(), row.top);
        EXPECT_TRUE(errors.empty());
    }
}

} // namespace
