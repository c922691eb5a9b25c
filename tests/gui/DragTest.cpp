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
    Tcalc* calc = nullptr;
    std::vector<int> keys;
    bool opened = false;
    bool movedWhileOpen = false;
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

// Runs inside the menu's own event loop: notes that a menu has the grab,
// tries a drag step, which must do nothing since the release ended the
// drag, and then works the menu with the keys.
void visitMenu(void* data)
{
    auto* visit = static_cast<MenuVisit*>(data);
    ++visit->visits;
    Fl_Window* menu = Fl::grab();
    visit->opened = menu != nullptr;
    if (!menu)
        return;
    const int x = visit->calc->x();
    const int y = visit->calc->y();
    visit->calc->Button1MMove(60, 60);
    visit->movedWhileOpen = visit->calc->x() != x || visit->calc->y() != y;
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
        m_visit = MenuVisit{&calc(), std::move(keys)};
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
        dragAlongPath(calc(), button, 20, 5);
        if (button == 3)
            expectMenu({FL_Escape});
        events::release(calc(), button, 20, 5);
        EXPECT_EQ(menuVisit().opened, button == 3);
        const int x = calc().x();
        const int y = calc().y();
        events::hover(calc(), 40, 9);
        EXPECT_EQ(calc().x(), x) << "the drag ended with the release";
        EXPECT_EQ(calc().y(), y);
    }
}

TEST_F(DragTest, AnyButtonDragsTheCalendarWithThePressedPointUnderThePointer)
{
    for (const int button : anyButton) {
        SCOPED_TRACE(::testing::Message() << "button " << button);
        open();
        calc().DispCalendar();
        waitUntilMapped(cal());
        dragAlongPath(cal(), button, 30, 40);
        events::release(cal(), button, 30, 40);
        EXPECT_FALSE(cal().CalDragging());
        const int x = cal().x();
        const int y = cal().y();
        events::hover(cal(), 70, 20);
        EXPECT_EQ(cal().x(), x) << "the drag ended with the release";
        EXPECT_EQ(cal().y(), y);
    }
}

TEST_F(DragTest, TheWindowGoesWhereThePressedPointIsUnderThePointerOnTheScreen)
{
    open();
    calc().position(300, 400);
    calc().Button1MDown(10, 7);
    calc().Button1MMove(313, 402);
    EXPECT_EQ(calc().x(), 303);
    EXPECT_EQ(calc().y(), 395);
    // The press point is kept for the whole drag: the same pointer gives the
    // same place, however far the window has moved.
    calc().Button1MMove(313, 402);
    EXPECT_EQ(calc().x(), 303);
    EXPECT_EQ(calc().y(), 395);
    calc().Button1MMove(298, 415);
    EXPECT_EQ(calc().x(), 288);
    EXPECT_EQ(calc().y(), 408);

    cal().position(500, 100);
    cal().Down(30, 40);
    cal().Move(531, 138);
    EXPECT_EQ(cal().x(), 501);
    EXPECT_EQ(cal().y(), 98);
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
        calc().DispCalendar();
        waitUntilMapped(cal());
        for (Fl_Window* window : {static_cast<Fl_Window*>(&calc()), static_cast<Fl_Window*>(&cal())}) {
            const int left = window->x();
            const int top = window->y();
            events::press(*window, button, 20, 5);
            for (int step = 1; step <= 5; ++step) {
                events::dragWhileAt(*window, button, 20 + 10 * step, 5 - 4 * step, left, top);
                EXPECT_EQ(window->x(), left + 10 * step) << "step " << step;
                EXPECT_EQ(window->y(), top - 4 * step) << "step " << step;
            }
            const bool menuOpens = button == 3 && window == &calc();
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
    calc().DispCalendar();
    waitUntilMapped(cal());
    const int calcX = calc().x();
    const int calcY = calc().y();
    const int calX = cal().x();
    const int calY = cal().y();
    events::hover(calc(), 40, 10);
    calc().Button1MMove(-30, 50);
    events::hover(cal(), 70, 20);
    cal().Move(-30, 50);
    EXPECT_EQ(calc().x(), calcX);
    EXPECT_EQ(calc().y(), calcY);
    EXPECT_EQ(cal().x(), calX);
    EXPECT_EQ(cal().y(), calY);
}

TEST_F(DragTest, PressingASmallButtonWithAnyButtonStartsNoDrag)
{
    for (const int button : anyButton) {
        SCOPED_TRACE(::testing::Message() << "button " << button);
        open();
        const int x = calc().x();
        const int y = calc().y();
        // The pointer stays over the button, so the click still counts; a
        // drag of the window would move it by the step.
        events::press(calc(), button, 1, 7);
        events::drag(calc(), button, 4, 10);
        EXPECT_EQ(calc().x(), x);
        EXPECT_EQ(calc().y(), y);
        if (button == 3)
            expectMenu({FL_Escape});
        events::release(calc(), button, 2, 8);
        EXPECT_EQ(menuVisit().opened, button == 3);
        EXPECT_EQ(calc().x(), x);
        EXPECT_EQ(calc().y(), y);
        EXPECT_EQ(calc().CalendarShown(), button == 1 ? 1 : 0) << "only the left button clicks";
    }
}

TEST_F(DragTest, PressingACalendarButtonRunsItAndStartsNoDrag)
{
    open();
    calc().DispCalendar();
    waitUntilMapped(cal());
    const int x = cal().x();
    const int y = cal().y();
    events::press(cal(), 1, 55, 78);
    EXPECT_FALSE(cal().CalDragging());
    events::drag(cal(), 1, 58, 80);
    events::release(cal(), 1, 58, 80);
    EXPECT_EQ(cal().x(), x);
    EXPECT_EQ(cal().y(), y);
    EXPECT_EQ(cal().view().ShownMonth(), 2) << "prev went back from March";
}

TEST_F(DragTest, RightReleaseEndsTheDragBeforeTheMenuOpens)
{
    open();
    events::press(calc(), 3, 20, 5);
    events::drag(calc(), 3, 25, 8);
    expectMenu({FL_Escape});
    events::release(calc(), 3, 25, 8);
    const MenuVisit& visit = menuVisit();
    EXPECT_TRUE(visit.opened);
    EXPECT_FALSE(visit.movedWhileOpen) << "the drag was still on while the menu was open";
}

TEST_F(DragTest, AnItemChosenInThePopupRunsOnce)
{
    open();
    events::press(calc(), 3, 20, 5);
    expectMenu({FL_Down, FL_Enter});
    events::release(calc(), 3, 20, 5);
    EXPECT_TRUE(menuVisit().opened);
    EXPECT_EQ(calc().h(), 24) << "\"show calc\" ran once";
    EXPECT_TRUE(calc().calcRowChecked());
}

TEST_F(DragTest, RightReleaseOverEitherSmallButtonOpensTheSameMenu)
{
    for (const int y : {2, 8}) {
        SCOPED_TRACE(::testing::Message() << "button at y " << y);
        open();
        events::press(calc(), 3, 3, y);
        expectMenu({FL_Down, FL_Enter});
        events::release(calc(), 3, 3, y);
        EXPECT_TRUE(menuVisit().opened);
        EXPECT_EQ(calc().h(), 24) << "the first item, \"show calc\", ran";
        EXPECT_EQ(calc().CalendarShown(), 0);
    }
}

} // namespace
