#include "gui/CalendarWindow.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <ctime>

#include "gui/StripWindow.h"
#include "gui/X11.h"

namespace {

CalendarDate localDate(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {static_cast<std::uint16_t>(local.tm_year + 1900), static_cast<std::uint16_t>(local.tm_mon + 1),
            static_cast<std::uint16_t>(local.tm_mday)};
}

SmallButton* makeButton(int x, const char* caption)
{
    constexpr int y = 72;
    constexpr int width = 24;
    constexpr int height = 12;
    // A small face, like the 8-pixel "Small Fonts" the buttons were made for.
    constexpr int captionSize = 8;
    auto* button = new SmallButton(x, y, width, height, caption);
    button->labelfont(FL_HELVETICA);
    button->labelsize(captionSize);
    button->labelcolor(FL_BLACK);
    button->box(FL_THIN_UP_BOX);
    button->down_box(FL_THIN_DOWN_BOX);
    return button;
}

} // namespace

TCal::TCal(Tcalc& mainWindow)
    : Fl_Window(initialLeft, initialTop, MonthView::visibleWidth, MonthView::visibleHeight, "Calendar")
    , m_main(mainWindow)
{
    border(0);
    color(fl_rgb_color(0, 255, 255));
    box(FL_NO_BOX);
    m_prev = makeButton(48, "prev");
    m_next = makeButton(72, "next");
    m_close = makeButton(96, "close");
    m_prev->callback([](Fl_Widget*, void* w) { static_cast<TCal*>(w)->Prev(); }, this);
    m_next->callback([](Fl_Widget*, void* w) { static_cast<TCal*>(w)->Next(); }, this);
    m_close->callback([](Fl_Widget*, void* w) { static_cast<TCal*>(w)->ClickClose(); }, this);
    end();
    // The window manager's close keeps the main window's flag and check mark
    // in step, as the close button does; Escape is a key like any other.
    callback([](Fl_Widget*, void* w) {
        if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape)
            return;
        static_cast<TCal*>(w)->ClickClose();
    }, this);
}

Outcome TCal::showCalendar(std::chrono::system_clock::time_point now)
{
    // A window already on the screen is not being shown again: it comes to
    // the front and keeps its month.
    if (shown() && visible()) {
        show();
        makeActive(*this);
        return {};
    }
    const Outcome drawn = m_view.OnShow(localDate(now));
    redraw();
    showInPlace(*this);
    makeActive(*this);
    return drawn;
}

void TCal::Prev()
{
    report(m_view.Prev());
    redraw();
}

void TCal::Next()
{
    report(m_view.Next());
    redraw();
}

void TCal::ClickClose()
{
    m_main.CloseCalendar();
}

void TCal::Down(int x, int y)
{
    m_drag.press(x, y);
}

void TCal::Move(int screenX, int screenY)
{
    m_drag.move(*this, screenX, screenY);
}

void TCal::Up()
{
    m_drag.release();
}

void TCal::report(const Outcome& outcome)
{
    if (outcome)
        m_main.services().reportError(outcome->text);
}

int TCal::handle(int event)
{
    switch (event) {
    case FL_KEYDOWN:
        // Keys belong to the calculator: each goes on, unchanged, to the
        // main window's handlers.
        m_main.routeKeyDown();
        return 1;
    case FL_KEYUP:
    case FL_SHORTCUT:
        return 1;
    case FL_PUSH:
        if (Fl_Window::handle(event))
            return 1;
        Down(Fl::event_x(), Fl::event_y());
        return 1;
    case FL_DRAG:
    case FL_MOVE:
        Move(Fl::event_x_root(), Fl::event_y_root());
        return 1;
    case FL_RELEASE:
        // The drag's last move, which FLTK may have dropped; as in Tcalc.
        Move(Fl::event_x_root(), Fl::event_y_root());
        Up();
        return 1;
    case FL_FOCUS:
    case FL_UNFOCUS:
    case FL_ENTER:
    case FL_LEAVE:
        return 1;
    default:
        return Fl_Window::handle(event);
    }
}

void TCal::draw()
{
    const Bitmap& picture = m_view.image();
    fl_draw_image(picture.bytes(), 0, 0, MonthView::visibleWidth, MonthView::visibleHeight, 4, picture.width() * 4);
    draw_children();
}
