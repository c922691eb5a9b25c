#include "gui/DeskWindow.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>

#include <algorithm>
#include <vector>

#include "desk/WindowReach.h"
#include "display/Icon.h"
#include "display/SheetLayout.h"
#include "gui/KeyEvent.h"
#include "gui/X11.h"

namespace {

// The desk's windows, which FLTK's one notice of a change of the screens
// (RandR's, as FLTK passes it on) goes to.
std::vector<DeskWindow*>& deskWindows()
{
    static std::vector<DeskWindow*> windows;
    return windows;
}

int onScreensChanged(int event)
{
    if (event == FL_SCREEN_CONFIGURATION_CHANGED) {
        for (DeskWindow* window : deskWindows())
            if (window->shown())
                window->keepWithinReach();
    }
    return 0;
}

// How long a window manager that carries out moves may take to answer the
// first of a drag's; openbox answers within milliseconds, and a drag goes to
// the manager only when none came in this time.
constexpr std::chrono::milliseconds moveAnswerWait{500};

MouseButton buttonOfEvent()
{
    switch (Fl::event_button()) {
    case FL_MIDDLE_MOUSE:
        return MouseButton::middle;
    case FL_RIGHT_MOUSE:
        return MouseButton::right;
    default:
        return MouseButton::left;
    }
}

} // namespace

DeskWindow::DeskWindow(WindowRole role, WindowListener& listener, Place place, int width, int height, const char* label)
    : Fl_Window(place.x, place.y, width, height, label)
    , m_role(role)
    , m_listener(listener)
{
    border(0);
    box(FL_NO_BOX);
    // Closing by the window manager goes to the listener; Escape, which
    // FLTK would turn into a close, is a key like any other here.
    callback([](Fl_Widget* widget, void*) {
        if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape)
            return;
        auto* window = static_cast<DeskWindow*>(widget);
        window->m_listener.closeAsked(window->m_role);
    });
    if (deskWindows().empty())
        Fl::add_handler(onScreensChanged);
    deskWindows().push_back(this);
}

DeskWindow::~DeskWindow()
{
    Fl::remove_timeout(onAnswerWait, this);
    auto& windows = deskWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    if (windows.empty())
        Fl::remove_handler(onScreensChanged);
}

void DeskWindow::show()
{
    if (shown()) {
        Fl_Window::show();
        return;
    }
    keepWithinReach();
    Fl_Window::show();
    if (!m_carriesIcons || !shown())
        return;
    // The icons go to the X window after its map request, so that neither
    // drawing them nor the window manager's reading of them holds up the
    // window's first appearance; a manager takes icons that come later as
    // it takes any change of them. They are drawn afresh for each showing,
    // as a window shown again after a hide has a new X window, and FLTK's
    // copies go as soon as the X window carries them instead of staying for
    // as long as the window lives (10 kB for the two windows).
    const AppIcon large = drawAppIcon(IconSize::large);
    const AppIcon small = drawAppIcon(IconSize::small);
    const auto largeBytes = large.rgbaBytes();
    const auto smallBytes = small.rgbaBytes();
    Fl_RGB_Image largeImage(largeBytes.data(), large.pixels.width(), large.pixels.height(), 4);
    Fl_RGB_Image smallImage(smallBytes.data(), small.pixels.width(), small.pixels.height(), 4);
    const Fl_RGB_Image* icons[] = {&largeImage, &smallImage};
    this->icons(icons, 2);
    free_icons();
}

void DeskWindow::keepWithinReach()
{
    std::vector<Rect> screens;
    for (int n = 0; n < Fl::screen_count(); ++n) {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        Fl::screen_xywh(x, y, w, h, n);
        screens.push_back({x, y, x + w, y + h});
    }
    const Rect now{x(), y(), x() + w(), y() + h()};
    const Rect reachable = reachablePlace(now, screens, glyph::cellWidth * zoom(), glyph::cellHeight * zoom());
    if (reachable != now)
        placeAt({reachable.left, reachable.top});
}

void DeskWindow::placeAt(Place place)
{
    // FLTK sends no move to a place it believes the window has, as when
    // FLTK moved it onto the screen at its mapping or the window manager has
    // not yet carried out the moves of a drag: the request goes out anyway.
    const bool believedThere = x() == place.x && y() == place.y;
    if (m_drag.active && !m_drag.requested && !m_drag.answered && place != m_drag.start) {
        m_drag.requested = true;
        m_drag.requestedAt = std::chrono::steady_clock::now();
        // The pointer may rest meanwhile; the check comes anyway.
        if (!s_managerIgnoresMoves)
            Fl::add_timeout(std::chrono::duration<double>(moveAnswerWait).count(), onAnswerWait, this);
    }
    if (m_drag.active) {
        note(m_drag, {x(), place.y});
        note(m_drag, place);
    }
    m_placing = true;
    position(x(), place.y);
    position(place.x, y());
    m_placing = false;
    if (believedThere)
        requestPlace(*this);
}

void DeskWindow::onAnswerWait(void* window)
{
    static_cast<DeskWindow*>(window)->watchMove();
}

bool DeskWindow::wasAsked(const Drag& drag, Place place)
{
    const auto end = drag.asked.begin() + static_cast<std::ptrdiff_t>(std::min(drag.askedCount, drag.asked.size()));
    return std::find(drag.asked.begin(), end, place) != end;
}

void DeskWindow::note(Drag& drag, Place place)
{
    drag.asked[drag.askedCount % drag.asked.size()] = place;
    ++drag.askedCount;
}

bool DeskWindow::movesIgnored() const
{
    if (m_drag.misplaced)
        return true;
    if (m_drag.answered || !m_drag.requested)
        return false;
    return s_managerIgnoresMoves || std::chrono::steady_clock::now() - m_drag.requestedAt >= moveAnswerWait;
}

void DeskWindow::watchMove()
{
    if (!m_drag.active || m_drag.handedOver || !movesIgnored())
        return;
    if (!managerMovesOnRequest()) {
        // Nobody to hand the drag to: it goes on as it is, unwatched.
        m_drag.answered = true;
        return;
    }
    s_managerIgnoresMoves = true;
    handOver();
}

void DeskWindow::handOver()
{
    m_drag.handedOver = true;
    // The desk's drag ends here, as by a release that opens no menu: the
    // manager has the pointer until the button goes up.
    m_listener.mouseReleased(m_role, MouseButton::left);
    // The point pressed, as the request names it: the manager moves the
    // window by the pointer's travel from there, so it lands where the
    // program's own moves would have put it.
    handDragToManager(*this, m_drag.pressed.x, m_drag.pressed.y, m_drag.button);
}

int DeskWindow::handle(int event)
{
    switch (event) {
    case FL_KEYDOWN:
        m_listener.keyDown(describeKeyEvent());
        return 1;
    case FL_KEYUP:
    case FL_SHORTCUT:
        return 1;
    case FL_PUSH:
        if (Fl_Window::handle(event))
            return 1; // a button took it
        m_drag = {};
        m_drag.active = true;
        m_drag.start = {x(), y()};
        m_drag.button = Fl::event_button();
        m_drag.pressed = {Fl::event_x_root(), Fl::event_y_root()};
        m_listener.mousePressed(m_role, {Fl::event_x(), Fl::event_y()});
        return 1;
    case FL_DRAG:
    case FL_MOVE:
        if (Fl::pushed() && Fl::pushed() != this)
            return Fl_Window::handle(event);
        if (m_drag.handedOver)
            return 1;
        // Once the manager is known to leave the program's moves undone or
        // to answer them elsewhere, a drag goes to it at the first motion,
        // before any move of the program's own: sway would centre the window
        // at that move and then move it from the middle of the screen.
        // Under XWayland the manager has it from the first drag on: a motion
        // that comes after the program asked for a move, before the
        // compositor has moved the window's surface there, is told at the
        // pointer's place within the surface counted from the new place, a
        // move too far, which XQueryPointer repeats. The server is asked
        // once, at the first drag, not at start.
        if (event == FL_DRAG && m_drag.active && !s_managerIgnoresMoves && serverIsXWayland()
            && managerMovesOnRequest())
            s_managerIgnoresMoves = true;
        if (event == FL_DRAG && m_drag.active && !m_drag.answered && s_managerIgnoresMoves && managerMovesOnRequest()) {
            // A drag whose button is already up, read in one go with its
            // release as on a busy machine, is over before the manager could
            // take it: the program makes the drag's moves itself, from
            // motions told before any of them.
            if (buttonStillDown(m_drag.button)) {
                handOver();
                return 1;
            }
            m_drag.answered = true;
        }
        m_listener.pointerMoved(m_role, {Fl::event_x_root(), Fl::event_y_root()});
        if (event == FL_DRAG)
            watchMove();
        return 1;
    case FL_RELEASE: {
        if (Fl::pushed() && Fl::pushed() != this)
            return Fl_Window::handle(event);
        Fl::remove_timeout(onAnswerWait, this);
        if (m_drag.handedOver) {
            // The manager let the button's release through: it did not take
            // the move, or has ended it.
            m_drag = {};
            cancelManagerDrag(*this);
            return 1;
        }
        const Place pressed = m_drag.pressed;
        const bool requested = m_drag.requested;
        m_drag = {};
        // The drag's last move, which FLTK drops when a crossing event
        // follows it, as when a lagging window at last moves under the
        // pointer. A click that never moved the window asks for no move to
        // where it stands: sway centres a floating window at any request.
        const Place released{Fl::event_x_root(), Fl::event_y_root()};
        if (requested || released != pressed)
            m_listener.pointerMoved(m_role, released);
        m_listener.mouseReleased(m_role, buttonOfEvent());
        return 1;
    }
    case FL_SHOW: {
        // FLTK makes the X window as it first shows it, and anew each time
        // it is shown after a hide; its selection goes out with the map.
        const int handled = Fl_Window::handle(event);
        if (shown())
            selectUsedEvents(*this, m_events);
        return handled;
    }
    case FL_FOCUS:
    case FL_ENTER:
        // The input method opens as the pointer first enters, and its
        // context is made again for each window that takes the keyboard.
        selectUsedEvents(*this, m_events);
        return 1;
    case FL_UNFOCUS:
    case FL_LEAVE:
        return 1;
    default:
        return Fl_Window::handle(event);
    }
}

void DeskWindow::resize(int x, int y, int w, int h)
{
    const bool moved = x != this->x() || y != this->y();
    // The X server's report of the window's place, after a move was asked
    // for: the manager answers moves, at the places asked for or elsewhere.
    if (!m_placing && m_drag.requested && !m_drag.handedOver && Place{x, y} != m_drag.start) {
        if (wasAsked(m_drag, {x, y})) {
            m_drag.answered = true;
        } else if (!m_drag.misplaced) {
            m_drag.misplaced = true;
            Fl::add_timeout(0, onAnswerWait, this);
        }
    }
    Fl_Window::resize(x, y, w, h);
    if (moved)
        m_listener.windowMoved(m_role, {this->x(), this->y()});
}
