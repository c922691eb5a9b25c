#include "gui/CalendarWindow.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "gui/SmallButton.h"

namespace {

template <DeskButton button>
void clicked(Fl_Widget*, void* listener)
{
    static_cast<WindowListener*>(listener)->buttonClicked(button);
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

CalendarWindow::CalendarWindow(WindowListener& listener, const Bitmap& picture)
    : DeskWindow(WindowRole::calendar, listener, Desk::calendarInitialPlace, MonthView::visibleWidth,
                 MonthView::visibleHeight, "Calendar")
    , m_picture(picture)
{
    color(fl_rgb_color(0, 255, 255));
    makeButton(48, "prev")->callback(clicked<DeskButton::prev>, &listener);
    makeButton(72, "next")->callback(clicked<DeskButton::next>, &listener);
    makeButton(96, "close")->callback(clicked<DeskButton::close>, &listener);
    end();
}

void CalendarWindow::draw()
{
    fl_draw_image(m_picture.bytes(), 0, 0, MonthView::visibleWidth, MonthView::visibleHeight, 4,
                  m_picture.width() * 4);
    draw_children();
}
