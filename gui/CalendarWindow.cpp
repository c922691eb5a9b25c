/*
 * Shows a picture owned elsewhere and turns clicks on three buttons into calls on the listener.
 * The constructor keeps only a reference to the picture, so it must outlive the window. A zoom
 * change resizes window and buttons at once but only empties the enlarged copy, which the next
 * draw makes again.
 */
#include "gui/CalendarWindow.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "calendar/MonthView.h"
#include "display/Enlarge.h"
#include "gui/SmallButton.h"

namespace {

// FLTK callbacks are plain functions with one pointer of user data; that pointer carries the
// listener, so the button has to be a template argument.
template <DeskButton button>
void clicked(Fl_Widget*, void* listener)
{
    static_cast<WindowListener*>(listener)->buttonClicked(button);
}

// The buttons' row, their size, and the left of the first; each follows the
// one before.
constexpr int buttonTop = 72;
constexpr int buttonWidth = 24;
constexpr int buttonHeight = 12;
constexpr int firstButtonLeft = 48;
// A small face, like the 8-pixel "Small Fonts" the buttons were made for.
constexpr int captionSize = 8;

// FLTK puts a new widget into the group being built, which then owns it, so this must run before
// the constructor's end().
SmallButton* makeButton(int x, const char* caption)
{
    constexpr int y = buttonTop;
    constexpr int width = buttonWidth;
    constexpr int height = buttonHeight;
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
    : DeskWindow(WindowRole::calendar, listener, calendarFirstPlace, MonthView::visibleWidth,
                 MonthView::visibleHeight, "Calendar")
    , m_picture(picture)
{
    color(fl_rgb_color(0, 255, 255));
    m_buttons = {makeButton(firstButtonLeft, "prev"), makeButton(firstButtonLeft + buttonWidth, "next"),
                 makeButton(firstButtonLeft + 2 * buttonWidth, "close")};
    m_buttons[0]->callback(clicked<DeskButton::prev>, &listener);
    m_buttons[1]->callback(clicked<DeskButton::next>, &listener);
    m_buttons[2]->callback(clicked<DeskButton::close>, &listener);
    end();
}

void CalendarWindow::setZoom(int factor)
{
    if (factor == m_zoom)
        return;
    m_zoom = factor;
    // The enlarged picture is made when the window is next drawn.
    m_zoomed = Bitmap();
    size(MonthView::visibleWidth * factor, MonthView::visibleHeight * factor);
    int left = firstButtonLeft;
    for (SmallButton* button : m_buttons) {
        // Reckoned from the unzoomed numbers, not the present size, so zooms don't add up: at
        // factor 3 "close" goes from 96, 72 to 288, 216 and measures 72 x 36.
        button->resize(left * factor, buttonTop * factor, buttonWidth * factor, buttonHeight * factor);
        button->labelsize(captionSize * factor);
        left += buttonWidth;
    }
    redraw();
}

void CalendarWindow::draw()
{
    if (m_picture.width() == 0) {
        // Nothing drawn yet: the month's picture is made when it is first shown.
        fl_rectf(0, 0, w(), h(), FL_BLACK);
    } else if (m_zoom == 1) {
        // The last argument is the bytes from one row to the next, taken from the picture's full
        // width, which need not be the visible one.
        fl_draw_image(m_picture.bytes(), 0, 0, MonthView::visibleWidth, MonthView::visibleHeight, 4,
                      m_picture.width() * 4);
    } else {
        if (m_zoomed.width() == 0)
            m_zoomed = Bitmap(MonthView::visibleWidth * m_zoom, MonthView::visibleHeight * m_zoom);
        // Copied at every draw, since the month's pixels may have changed while the zoom has not.
        copyEnlarged(m_zoomed, m_picture, {0, 0, MonthView::visibleWidth, MonthView::visibleHeight}, 0, 0, m_zoom);
        fl_draw_image(m_zoomed.bytes(), 0, 0, m_zoomed.width(), m_zoomed.height(), 4, m_zoomed.width() * 4);
    }
    // Last, or the picture would cover the buttons.
    draw_children();
}
