#include "gui/StripWindow.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "display/ButtonFace.h"
#include "gui/X11.h"

namespace {

// The X server refuses windows wider or higher than this.
constexpr long long largestWindowSide = 32767;

SmallButton* makeButton(int y, Pixel dot)
{
    auto* button = new SmallButton(0, y, buttons::size, buttons::size);
    Bitmap face(buttons::size, buttons::size);
    drawButtonFace(face, 0, 0, dot);
    button->setFace(face);
    return button;
}

} // namespace

StripWindow::StripWindow(WindowListener& listener, const Bitmap& surface)
    : DeskWindow(WindowRole::strip, listener, Desk::stripInitialPlace, static_cast<int>(Desk::stripInitialSize.width),
                 static_cast<int>(Desk::stripInitialSize.height), "Abacino")
    , m_surface(surface)
{
    color(FL_BLACK);
    m_calcButton = makeButton(0, buttons::calcDot);
    m_calendarButton = makeButton(buttons::size, buttons::calendarDot);
    end();
    m_calcButton->callback([](Fl_Widget*, void* l) { static_cast<WindowListener*>(l)->buttonClicked(DeskButton::calcRow); },
                           &listener);
    m_calendarButton->callback(
        [](Fl_Widget*, void* l) { static_cast<WindowListener*>(l)->buttonClicked(DeskButton::calendar); }, &listener);
    // A right-button release over either button opens the menu, as it does
    // anywhere on the strip.
    const auto openMenu = [&listener] { listener.mouseReleased(WindowRole::strip, MouseButton::right); };
    m_calcButton->onRightRelease = openMenu;
    m_calendarButton->onRightRelease = openMenu;
}

void StripWindow::setClientSize(StripSize size)
{
    // A hand-edited width or height can ask for a window the X server cannot
    // make; the window takes the nearest size it can have.
    const int width = static_cast<int>(std::clamp(size.width, 1LL, largestWindowSide));
    const int height = static_cast<int>(std::clamp(size.height, 1LL, largestWindowSide));
    if (width != w() || height != h())
        this->size(width, height);
}

void StripWindow::repaintRows(unsigned rows)
{
    m_dirtyRows |= rows;
    damage(FL_DAMAGE_USER1);
}

int StripWindow::handle(int event)
{
    if (event == FL_SHOW) {
        // FLTK reports the X server's MapNotify as FL_SHOW: by then the
        // window manager has taken the window on and can be asked to keep
        // it above the others.
        const int handled = Fl_Window::handle(event);
        if (shown())
            keepAbove(*this);
        return handled;
    }
    return DeskWindow::handle(event);
}

void StripWindow::draw()
{
    const int surfaceWidth = m_surface.width();
    const int visibleWidth = std::min(w(), surfaceWidth);
    const int visibleHeight = std::min(h(), m_surface.height());
    const auto putRows = [&](int top, int height, int left) {
        if (height > 0 && visibleWidth > left)
            fl_draw_image(m_surface.bytes() + (static_cast<std::ptrdiff_t>(top) * surfaceWidth + left) * 4, left, top,
                          visibleWidth - left, height, 4, surfaceWidth * 4);
    };

    if (damage() & ~FL_DAMAGE_USER1) {
        putRows(0, visibleHeight, 0);
        fl_color(FL_BLACK);
        if (w() > visibleWidth)
            fl_rectf(visibleWidth, 0, w() - visibleWidth, h());
        if (h() > visibleHeight)
            fl_rectf(0, visibleHeight, visibleWidth, h() - visibleHeight);
        draw_children();
    } else {
        // Only the rows that changed go to the X server; cell 0 of the clock
        // row lies under the buttons.
        if (m_dirtyRows & stripRow::clock)
            putRows(0, std::min(12, visibleHeight), 6);
        if (m_dirtyRows & stripRow::calculator)
            putRows(12, std::min(12, visibleHeight - 12), 0);
    }
    m_dirtyRows = 0;
}
