// The calendar window: its place and look before it is first shown, and
// its buttons. What it shows and how it pages is the desk's tests' part.

#include <FL/Fl.H>

#include <chrono>

#include "tests/gui/Events.h"
#include "tests/gui/WindowTest.h"

namespace {

class CalendarWindowTest : public WindowTest { };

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
    EXPECT_FALSE(strip().border());
    EXPECT_STREQ(strip().label(), "Abacino");
}

TEST_F(CalendarWindowTest, TheButtonsPageAndClose)
{
    open();
    events::type(strip(), "d");
    settle();
    const auto click = [this](int x) {
        events::press(cal(), 1, x, 78);
        events::release(cal(), 1, x, 78);
    };
    click(60);
    EXPECT_EQ(desk().view().ShownMonth(), 2);
    click(84);
    click(84);
    EXPECT_EQ(desk().view().ShownMonth(), 4);
    click(108);
    EXPECT_FALSE(cal().shown());
    EXPECT_FALSE(desk().calendar().checked());
}

} // namespace
