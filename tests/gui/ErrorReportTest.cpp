// The one error report: a failure met in either window or in reading the
// settings file reaches it with the failure's text, and the program carries
// on. Which steps fail and what they leave is the desk's tests' part.

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/x.H>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/gui/Events.h"
#include "tests/gui/Waiting.h"
#include "tests/gui/WindowTest.h"

namespace {

class ErrorReportTest : public WindowTest {
protected:
    // Multiplies by 99999999 until the next "*" would leave the double
    // range; each "*" multiplies what is stored by the number typed.
    void typeUpToTheBrink()
    {
        events::type(strip(), "99999999");
        for (int step = 0; step < 38; ++step)
            events::type(strip(), "*99999999");
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_GT(desk().engine().StoredValue() * desk().engine().CalcValue(), 1.7e308) << "the next \"*\" overflows";
    }
};

TEST_F(ErrorReportTest, AnOverflowTypedInTheCalendarIsReportedToo)
{
    open();
    events::type(strip(), "d");
    typeUpToTheBrink();
    events::type(cal(), "*");
    EXPECT_EQ(errors, std::vector<std::string>{"floating point overflow"});
    EXPECT_TRUE(cal().shown());
}

TEST_F(ErrorReportTest, AnUnreadableSettingsFileIsReportedAndTheDefaultsAreUsed)
{
    std::filesystem::create_directory(settingsPath());
    open();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(settingsPath()), std::string::npos) << errors[0];
    EXPECT_EQ(strip().w(), 54);
    EXPECT_EQ(strip().h(), 12);
    events::type(strip(), "c2+2=");
    EXPECT_EQ(desk().engine().CalcValue(), 4);
}

// Each dialog is handed the strip's rectangle on the screen to keep clear
// of: the report of a settings file that cannot be read, met before the
// strip is shown, none.
TEST_F(ErrorReportTest, EachDialogIsHandedTheStripsRectangleAndNoneBeforeTheStripIsShown)
{
    std::filesystem::create_directory(settingsPath());
    open();
    app().run(MenuCommand::flipCalcRow);
    strip().position(300, 200);
    settle();
    // The window manager's answers to the resize and the move can come in
    // late on a loaded machine, and one about an older size sets the
    // window's size back until the next: wait for the one that tells the
    // size the desk asked for.
    // The X server's own size of the window says the answer has been given.
    handleEventsUntil([&] {
        settle();
        XWindowAttributes attributes{};
        return XGetWindowAttributes(fl_display, fl_xid(&strip()), &attributes) && attributes.width == 54 &&
               attributes.height == 24 && strip().w() == 54 && strip().h() == 24;
    });
    ASSERT_EQ(strip().h(), 24);
    // The file dialog, then the report of the file it gave, then About.
    chooserAnswers = {folder() + "/missing.bmp"};
    events::type(strip(), "L");
    app().run(MenuCommand::about);
    const Rect area{strip().x(), strip().y(), strip().x() + 54, strip().y() + 24};
    EXPECT_EQ(dialogStrips, (std::vector<std::optional<Rect>>{std::nullopt, area, area, area}));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(messages.size(), 1u);
}

} // namespace
