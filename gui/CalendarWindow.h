#pragma once
// The calendar: a small borderless window that shows the desk's month view
// at the desk's zoom above three tiny buttons, prev, next and close. Its
// keys, drags and buttons go to its listener; it decides nothing of its own.

#include <array>

#include "display/Bitmap.h"
#include "gui/DeskWindow.h"

class SmallButton;

class CalendarWindow final : public DeskWindow {
public:
    CalendarWindow(WindowListener& listener, const Bitmap& picture);

    // Shows every pixel of the month view as a factor x factor block, the
    // window, its buttons and their captions as many times larger.
    void setZoom(int factor);
    int zoom() const override { return m_zoom; }

protected:
    void draw() override;

private:
    const Bitmap& m_picture;
    int m_zoom = 1;
    // The visible picture enlarged, made once for each zoom.
    Bitmap m_zoomed;
    std::array<SmallButton*, 3> m_buttons{};
};
