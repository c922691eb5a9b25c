// FLTK's description of a shown window (Fl_X in FL/x.H), read here for
// what the tick needs of it without a call into FLTK's code.
#define FL_INTERNALS

#include "gui/StripWindow.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

#include "display/ButtonFace.h"
#include "display/Enlarge.h"
#include "display/Surface.h"
#include "gui/X11.h"

namespace {

// The X server refuses windows wider or higher than this.
constexpr long long largestWindowSide = 32767;

// The button in cell 0 at row of the two, its face enlarged with the rest.
void zoomButton(SmallButton& button, int row, Pixel dot, int factor)
{
    Bitmap face(buttons::size, buttons::size);
    drawButtonFace(face, 0, 0, dot);
    Bitmap enlarged;
    enlarge(face, factor, enlarged);
    button.resize(0, row * buttons::size * factor, buttons::size * factor, buttons::size * factor);
    button.setFace(enlarged);
}

SmallButton* makeButton(int row, Pixel dot)
{
    auto* button = new SmallButton(0, row * buttons::size, buttons::size, buttons::size);
    zoomButton(*button, row, dot, 1);
    return button;
}

} // namespace

StripWindow::StripWindow(WindowListener& listener, const Bitmap& surface)
    : DeskWindow(WindowRole::strip, listener, stripFirstPlace, static_cast<int>(stripFirstSize.width),
                 static_cast<int>(stripFirstSize.height), "Abacino")
    , m_surface(surface)
{
    color(FL_BLACK);
    m_calcButton = makeButton(0, buttons::calcDot);
    m_calendarButton = makeButton(1, buttons::calendarDot);
    end();
    m_calcButton->callback(
        [](Fl_Widget*, void* l) { static_cast<WindowListener*>(l)->buttonClicked(DeskButton::calcRow); }, &listener);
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

[[gnu::hot]] void StripWindow::repaintRows(unsigned rows, int clockFrom, int calcFrom, int calcTo)
{
    if (rows & stripRow::clock)
        m_clockFrom = m_dirtyRows & stripRow::clock ? std::min(m_clockFrom, clockFrom) : clockFrom;
    if (rows & stripRow::calculator) {
        // An empty part, a key that changed nothing, adds nothing to a part
        // still to be put.
        if ((m_dirtyRows & stripRow::calculator) && m_calcFrom < m_calcTo) {
            if (calcFrom < calcTo) {
                m_calcFrom = std::min(m_calcFrom, calcFrom);
                m_calcTo = std::max(m_calcTo, calcTo);
            }
        } else {
            m_calcFrom = calcFrom;
            m_calcTo = calcTo;
        }
    }
    m_dirtyRows |= rows;
    // What FLTK's damage() does for a shown window with no exposed region
    // to drop, here in the tick's own code instead of a page of FLTK's.
    Fl_X* shownWindow = Fl_X::i(this);
    if (shownWindow && !shownWindow->region) {
        clear_damage(damage() | FL_DAMAGE_USER1);
        Fl::damage(FL_DAMAGE_CHILD);
    } else {
        damage(FL_DAMAGE_USER1);
    }
}

void StripWindow::setZoom(int factor)
{
    if (factor == m_zoom)
        return;
    m_zoom = factor;
    m_zoomed = factor == 1 ? Bitmap() : Bitmap(m_surface.width() * factor, m_surface.height() * factor);
    zoomButton(*m_calcButton, 0, buttons::calcDot, factor);
    zoomButton(*m_calendarButton, 1, buttons::calendarDot, factor);
    redraw();
}

[[gnu::hot]] const Bitmap& StripWindow::zoomed(Rect from)
{
    if (m_zoom == 1)
        return m_surface;
    copyEnlarged(m_zoomed, m_surface, from, from.left * m_zoom, from.top * m_zoom, m_zoom);
    return m_zoomed;
}

int StripWindow::handle(int event)
{
    if (event == FL_SHOW) {
        // FLTK reports the X server's MapNotify as FL_SHOW: by then the
        // window manager has taken the window on and can be asked to keep
        // it above the others, and, the first time, to make it the active
        // window as the calendar is made when shown, so that keys typed
        // right after start-up reach the calculator. A manager that keeps
        // the focus where it is, against focus stealing, leaves it there.
        const int handled = DeskWindow::handle(event);
        if (shown()) {
            keepAbove(*this);
            if (!m_madeActive) {
                m_madeActive = true;
                makeActive(*this);
            }
        }
        return handled;
    }
    return DeskWindow::handle(event);
}

[[gnu::hot]] Rect StripWindow::changedBlock(unsigned row) const
{
    // Sizes in screen pixels.
    const int k = m_zoom;
    const int visibleWidth = std::min(w(), m_surface.width() * k);
    const int visibleHeight = std::min(h(), m_surface.height() * k);
    const int rowHeight = surface::rowHeight * k;
    // Cell 0 of the clock row lies under the buttons.
    const Rect block = row == stripRow::clock
        ? Rect{std::max(glyph::cellWidth, m_clockFrom) * k, 0, visibleWidth, std::min(rowHeight, visibleHeight)}
        : Rect{std::clamp(m_calcFrom, 0, m_surface.width()) * k, rowHeight,
               std::min(visibleWidth, std::clamp(m_calcTo, 0, m_surface.width()) * k),
               std::min(2 * rowHeight, visibleHeight)};
    return block.empty() ? Rect{} : block;
}

[[gnu::hot]] const Bitmap& StripWindow::pictureOf(Rect block)
{
    // In surface pixels, rounded outwards, as a hand-edited size need not
    // be a whole number of blocks.
    const int k = m_zoom;
    return zoomed({block.left / k, block.top / k, (block.right + k - 1) / k, (block.bottom + k - 1) / k});
}

void StripWindow::draw()
{
    const auto put = [this](Rect block) {
        if (block.empty())
            return;
        const Bitmap& picture = pictureOf(block);
        fl_draw_image(picture.bytes() + (static_cast<std::ptrdiff_t>(block.top) * picture.width() + block.left) * 4,
                      block.left, block.top, block.right - block.left, block.bottom - block.top, 4,
                      picture.width() * 4);
    };
    if (damage() & ~FL_DAMAGE_USER1) {
        const int visibleWidth = std::min(w(), m_surface.width() * m_zoom);
        const int visibleHeight = std::min(h(), m_surface.height() * m_zoom);
        put({0, 0, visibleWidth, visibleHeight});
        fl_color(FL_BLACK);
        if (w() > visibleWidth)
            fl_rectf(visibleWidth, 0, w() - visibleWidth, h());
        if (h() > visibleHeight)
            fl_rectf(0, visibleHeight, visibleWidth, h() - visibleHeight);
        draw_children();
    } else {
        // Only the rows that changed go to the X server.
        for (const unsigned row : {stripRow::clock, stripRow::calculator})
            if (m_dirtyRows & row)
                put(changedBlock(row));
    }
    m_dirtyRows = 0;
}

[[gnu::hot]] bool StripWindow::putChangedRows()
{
    // FLTK's own way makes the window current, sets and resets the clip and
    // converts the pixels row by row: three requests where one will do.
    const Fl_X* shownWindow = Fl_X::i(this);
    if (damage() != FL_DAMAGE_USER1 || !shownWindow || shownWindow->wait_for_expose || !visible()
        || !m_screenImage.usable())
        return false;
    // Row by row in code, not a loop over a list of the rows: the list
    // would be a constant in a page of its own that every tick reads.
    const auto put = [this](unsigned row) {
        if (!(m_dirtyRows & row))
            return;
        const Rect block = changedBlock(row);
        if (!block.empty())
            m_screenImage.put(*this, pictureOf(block), block);
    };
    put(stripRow::clock);
    put(stripRow::calculator);
    m_dirtyRows = 0;
    clear_damage();
    return true;
}

[[gnu::hot]] void StripWindow::flush()
{
    if (!putChangedRows())
        DeskWindow::flush();
}
