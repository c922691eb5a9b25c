#pragma once
// TCal, the calendar window: a small borderless window showing the month view
// above three tiny buttons, moved by dragging its picture. Its keys go to the
// main window's handlers; the month view itself is the core's MonthView.

#include <FL/Fl_Window.H>

#include <chrono>

#include "calendar/MonthView.h"
#include "gui/SmallButton.h"
#include "gui/WindowDrag.h"

class Tcalc;

class TCal final : public Fl_Window {
public:
    static constexpr int initialLeft = 815;
    static constexpr int initialTop = 412;

    explicit TCal(Tcalc& mainWindow);

    // The calendar's own copy of the sheet, taken at every showing.
    void setFontImage(const Bitmap& sheet) { m_view.setFontImage(sheet); }
    // OnShow with today's date from the clock, then shows the window at its
    // place and makes it the active window: it is drawn before it is first
    // seen. A year the calendar cannot draw is
    // reported after the window is shown.
    Outcome showCalendar(std::chrono::system_clock::time_point now);

    // The handlers, named as the program's design names them.
    void Prev();
    void Next();
    void ClickClose();
    void Down(int x, int y);
    // (screenX, screenY) is the pointer on the screen.
    void Move(int screenX, int screenY);
    void Up();

    const MonthView& view() const { return m_view; }
    bool CalDragging() const { return m_drag.dragging(); }

    int handle(int event) override;

protected:
    void draw() override;

private:
    void report(const Outcome& outcome);

    Tcalc& m_main;
    MonthView m_view;
    SmallButton* m_prev = nullptr;
    SmallButton* m_next = nullptr;
    SmallButton* m_close = nullptr;
    WindowDrag m_drag;
};
