#pragma once
// A window dragged with the mouse: the point grabbed at the press and, for
// each place of the pointer on the screen, where the window must stand to
// keep that point under it. It knows nothing of windows or events, and not
// where the window stands now: motion that arrives before the window has
// carried out the moves asked for so far cannot add up.

#include <optional>

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

class PointerDrag {
public:
    // (x, y) is the pressed point in the window's client coordinates.
    void press(int x, int y)
    {
        m_dragging = true;
        m_grabbed = {x, y};
    }

    // The window's top-left corner for the pointer at (screenX, screenY) on
    // the screen; nothing while no button is held. The place is not bounded:
    // the window can be dragged partly or wholly off the screen.
    std::optional<ScreenPoint> placeFor(int screenX, int screenY) const
    {
        if (!m_dragging)
            return std::nullopt;
        return ScreenPoint{screenX - m_grabbed.x, screenY - m_grabbed.y};
    }

    void release() { m_dragging = false; }
    bool dragging() const { return m_dragging; }

private:
    bool m_dragging = false;
    ScreenPoint m_grabbed;
};
