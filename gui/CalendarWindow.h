#pragma once
// The calendar: a small borderless window that shows the desk's month view
// 1:1 above three tiny buttons, prev, next and close. Its keys, drags and
// buttons go to its listener; it decides nothing of its own.

#include "display/Bitmap.h"
#include "gui/DeskWindow.h"

class CalendarWindow final : public DeskWindow {
public:
    CalendarWindow(WindowListener& listener, const Bitmap& picture);

protected:
    void draw() override;

private:
    const Bitmap& m_picture;
};
