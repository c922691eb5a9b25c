// Dragging either window with any mouse button, and the main window's menu,
// which a right-button release opens after the drag has ended.

#include <FL/Fl.H>

#include <array>
#include <vector>

#include "tests/gui/Events.h"
#include "tests/gui/WindowTest.h"

namespace {

// Steps of the pointer on the screen, relative to where it was pressed.
struct Step {
    int dx;
    int dy;
};
constexpr std::array<Step, 4> pointerPath{{{10, 3}, {-25, 40}, {100, -60}, {0, 0}}};

constexpr std::array<int, 3> anyButton{1, 2, 3};

// What the menu looked like while it was open, and the keys that end it.
struct MenuVisit {
    Application* app = nullptr;
    std::vector<int> keys;
    bool opened = false;
    bool dragOnWhileOpen = false;
    int visits = 0;
};

void sendKey(Fl_Window& window, int key)
{
    Fl::e_keysym = key;
    static char empty[] = "";
    Fl::e_text = empty;
    Fl::e_length = 0;
    Fl::e_state = 0;
    Fl::handle(FL_KEYBOARD, &window);
}

// Runs inside the menu's own event loop: notes that a menu has the grab and
// whether the drag is still on, which it must not be since the release ended
// it, and then works the menu with the keys.
void visitMenu(void* data)
{
    auto* visit = static_cast<MenuVisit*>(data);
    ++visit->visits;
    Fl_Window* menu = Fl::grab();
    visit->opened = menu != nullptr;
    if (!menu)
        return;
    visit->dragOnWhileOpen = visit->app->desk().dragging(WindowRole::strip);
    for (const int key : visit->keys) {
        if (Fl_Window* still = Fl::grab())
            sendKey(*still, key);
    }
}

class DragTest : public WindowTest {
protected:
    // The next menu to open is closed again with the keys given.
    void expectMenu(std::vector<int> keys)
    {
        m_visit = MenuVisit{&app(), std::move(keys)};
        Fl::add_timeout(0.05, visitMenu, &m_visit);
    }
    // Whether a menu opened since expectMenu, and whether the drag was over.
    const MenuVisit& menuVisit()
    {
        Fl::remove_timeout(visitMenu, &m_visit);
        return m_visit;
    }

    // Presses at (px, py) of the window, then moves the pointer along the
    // path on the screen: the pressed point stays under it all the way.
    void dragAlongPath(Fl_Window& window, int button, int px, int py)
    {
        const int startX = window.x() + px;
        const int startY = window.y() + py;
        events::press(window, button, px, py);
        for (const Step& step : pointerPath) {
            const int screenX = startX + step.dx;
            const int screenY = startY + step.dy;
            events::drag(window, button, screenX - window.x(), screenY - window.y());
            EXPECT_EQ(window.x(), screenX - px) << "step " << step.dx << ", " << step.dy;
            EXPECT_EQ(window.y(), screenY - py) << "step " << step.dx << ", " << step.dy;
        }
    }

    MenuVisit m_visit;
};

TEST_F(DragTest, AnyButtonDragsTheMainWindowWithThePressedPointUnderThePointer)
{
    for (const int button : anyButton) {
        SCOPED_TRACE(::testing::Message() << "button " << button);
        open();
        dragAlongPath(strip(), button, 20, 5);
        if (button == 3)
            expectMenu({FL_Escape});
        events::release(strip(), button, 20, 5);
        EXPECT_EQ(menuVisit().opened, button == 3);
        const int x = strip().x();
        const int y = strip().y();
        events::hover(strip(), 40, 9);
        EXPECT_EQ(strip().x(), x) << "the drag ended with the release";
        EXPECT_EQ(strip().y(), y);
    }
}

TEST_F(DragTest, AnyButtonDragsTheCalendarWithThePressedPointUnderThePointer)
{
    for (const int button : anyButton) {
        SCOPED_TRACE(::testing::Message() << "button " << button);
        open();
        app().run(MenuCommand::flipCalendar);
        waitUntilMapped(cal());
        dragAlongPath(cal(), button, 30, 40);
        events::release(cal(), button, 30, 40);
        EXPECT_FALSE(desk().dragging(WindowRole::calendar));
        const int x = cal().x();
        const int y = cal().y();
        events::hover(cal(), 70, 20);
        EXPECT_EQ(cal().x(), x) << "the drag ended with the release";
        EXPECT_EQ(cal().y(), y);
    }
}

// Motion queued while the window moves carries client coordinates measured
// from where the window was; the window goes where the pointer is on the
// screen, so steps that arrive late do not add up.
TEST_F(DragTest, QueuedMotionPlacesTheWindowFromThePointersPlaceOnTheScreen)
{
    open();
    strip().position(300, 400);
    events::press(strip(), 1, 20, 5);
    for (const int step : {10, 20, 30}) {
        events::dragQueued(strip(), 1, 20 + step, 5 + step, 320 + step, 405 + step);
        EXPECT_EQ(strip().x(), 300 + step);
        EXPECT_EQ(strip().y(), 400 + step);
    }
    events::release(strip(), 1, 50, 35);
}

// A window manager that is slow to carry out the moves sends the motion
// with client coordinates measured from where the window still stands; were
// they added to the window's new place, each event would add the whole
// travel so far again.
TEST_F(DragTest, MotionThatArrivesBeforeTheWindowHasMovedDoesNotAddUp)
{
    for (const int button : anyButton) {
        SCOPED_TRACE(::testing::Message() << "button " << button);
        open();
        app().run(MenuCommand::flipCalendar);
        waitUntilMapped(cal());
        for (Fl_Window* window : {static_cast<Fl_Window*>(&strip()), static_cast<Fl_Window*>(&cal())}) {
            const int left = window->x();
            const int top = window->y();
            events::press(*window, button, 20, 5);
            for (int step = 1; step <= 5; ++step) {
                const int x = 20 + 10 * step;
                const int y = 5 - 4 * step;
                events::dragQueued(*window, button, x, y, left + x, top + y);
                EXPECT_EQ(window->x(), left + 10 * step) << "step " << step;
                EXPECT_EQ(window->y(), top - 4 * step) << "step " << step;
            }
            const bool menuOpens = button == 3 && window == &strip();
            if (menuOpens)
                expectMenu({FL_Escape});
            // The last motion before the release was dropped, as FLTK does
            // when a crossing event follows it: the release's own place is
            // where the drag ends.
            events::release(*window, button, 30, 9);
            if (menuOpens) {
                EXPECT_TRUE(menuVisit().opened);
            }
            EXPECT_EQ(window->x(), left + 60);
            EXPECT_EQ(window->y(), top - 16);
        }
    }
}

TEST_F(DragTest, AMoveWithoutAPressLeavesEitherWindowWhereItIs)
{
    open();
    app().run(MenuCommand::flipCalendar);
    waitUntilMapped(cal());
    const int calcX = strip().x();
    const int calcY = strip().y();
    const int calX = cal().x();
    const int calY = cal().y();
    events::hover(strip(), 40, 10);
    events::drag(strip(), 1, -30, 50);
    events::hover(cal(), 70, 20);
    events::drag(cal(), 1, -30, 50);
    EXPECT_EQ(strip().x(), calcX);
    EXPECT_EQ(strip().y(), calcY);
    EXPECT_EQ(cal().x(), calX);
    EXPECT_EQ(cal().y(), calY);
}

TEST_F(DragTest, PressingASmallButtonWithAnyButtonStartsNoDrag)
{
    for (const int button : anyButton) {
        SCOPED_TRACE(::testing::Message() << "button " << button);
        open();
        const int x = strip().x();
        const int y = strip().y();
        // The pointer stays over the button, so the click still counts; a
        // drag of the window would move it by the step.
        events::press(strip(), button, 1, 7);
        events::drag(strip(), button, 4, 10);
        EXPECT_EQ(strip().x(), x);
        EXPECT_EQ(strip().y(), y);
        if (button == 3)
            expectMenu({FL_Escape});
        events::release(strip(), button, 2, 8);
        EXPECT_EQ(menuVisit().opened, button == 3);
        EXPECT_EQ(strip().x(), x);
        EXPECT_EQ(strip().y(), y);
        EXPECT_EQ(desk().calendar().calDisp, button == 1 ? 1 : 0) << "only the left button clicks";
    }
}

TEST_F(DragTest, PressingACalendarButtonRunsItAndStartsNoDrag)
{
    open();
    app().run(MenuCommand::flipCalendar);
    waitUntilMapped(cal());
    const int x = cal().x();
    const int y = cal().y();
    events::press(cal(), 1, 55, 78);
    EXPECT_FALSE(desk().dragging(WindowRole::calendar));
    events::drag(cal(), 1, 58, 80);
    events::release(cal(), 1, 58, 80);
    EXPECT_EQ(cal().x(), x);
    EXPECT_EQ(cal().y(), y);
    EXPECT_EQ(desk().view().ShownMonth(), 2) << "prev went back from March";
}

TEST_F(DragTest, RightReleaseEndsTheDragBeforeTheMenuOpens)
{
    open();
    events::press(strip(), 3, 20, 5);
    events::drag(strip(), 3, 25, 8);
    expectMenu({FL_Escape});
    events::release(strip(), 3, 25, 8);
    const MenuVisit& visit = menuVisit();
    EXPECT_TRUE(visit.opened);
    EXPECT_FALSE(visit.dragOnWhileOpen) << "the drag was still on while the menu was open";
}

TEST_F(DragTest, AnItemChosenInThePopupRunsOnce)
{
    open();
    events::press(strip(), 3, 20, 5);
    expectMenu({FL_Down, FL_Enter});
    events::release(strip(), 3, 20, 5);
    EXPECT_TRUE(menuVisit().opened);
    EXPECT_EQ(strip().h(), 24) << "\"show calc\" ran once";
    EXPECT_TRUE(desk().layout().calcRowChecked());
}

TEST_F(DragTest, RightReleaseOverEitherSmallButtonOpensTheSameMenu)
{
    for (const int y : {2, 8}) {
        SCOPED_TRACE(::testing::Message() << "button at y " << y);
        open();
        events::press(strip(), 3, 3, y);
        expectMenu({FL_Down, FL_Enter});
        events::release(strip(), 3, 3, y);
        EXPECT_TRUE(menuVisit().opened);
        EXPECT_EQ(strip().h(), 24) << "the first item, \"show calc\", ran";
        EXPECT_EQ(desk().calendar().calDisp, 0);
    }
}

} // namespace
