#pragma once
// Moving a window with the mouse: a press anywhere on its picture grabs that
// point, and every move puts the window where the grabbed point is under the
// pointer again, until the release. Both windows drag this way; the core's
// PointerDrag gives the place.

#include <FL/Fl_Window.H>

#include "desk/PointerDrag.h"
#include "gui/X11.h"

class WindowDrag {
public:
    void press(int x, int y) { m_drag.press(x, y); }

    // (screenX, screenY) is the pointer on the screen. The window's own
    // coordinates are no measure here: while the window manager has not yet
    // carried out the moves asked for, they are taken from where the window
    // still stands. The top is set first, then the left, as two steps.
    void move(Fl_Window& window, int screenX, int screenY) const
    {
        const auto place = m_drag.placeFor(screenX, screenY);
        if (!place)
            return;
        const bool believedThere = window.x() == place->x && window.y() == place->y;
        window.position(window.x(), place->y);
        window.position(place->x, window.y());
        // FLTK asks for no move to a place it believes the window has, but a
        // late report of an earlier move may have told it so while the later
        // moves are still on their way: the place is asked for again.
        if (believedThere)
            requestPlace(window);
    }

    void release() { m_drag.release(); }
    bool dragging() const { return m_drag.dragging(); }

private:
    PointerDrag m_drag;
};
