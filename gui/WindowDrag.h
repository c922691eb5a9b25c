#pragma once
// Moving a window with the mouse: a press anywhere on its picture grabs that
// point, and every move puts the window where the grabbed point is under the
// pointer again, until the release. Both windows drag this way.

#include <FL/Fl_Window.H>

class WindowDrag {
public:
    void press(int x, int y)
    {
        m_dragging = true;
        m_x = x;
        m_y = y;
    }

    // (x, y) is the pointer in the window's client coordinates. The top is
    // set first, then the left, as two steps.
    void move(Fl_Window& window, int x, int y) const
    {
        if (!m_dragging)
            return;
        window.position(window.x(), window.y() + y - m_y);
        window.position(window.x() + x - m_x, window.y());
    }

    void release() { m_dragging = false; }
    bool dragging() const { return m_dragging; }

private:
    bool m_dragging = false;
    int m_x = 0;
    int m_y = 0;
};
