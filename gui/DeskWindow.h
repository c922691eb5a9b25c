#pragma once
// A borderless window of the desk that hands its events to a listener: each
// key going down as a KeyInput, the clipboard's text, and presses, motion and
// releases on its picture (a small button keeps the clicks on it). Both of
// the desk's windows are made from it, so keys and drags are routed once.

#include <FL/Fl_Window.H>

#include "gui/WindowListener.h"

class DeskWindow : public Fl_Window {
public:
    DeskWindow(WindowRole role, WindowListener& listener, Place place, int width, int height, const char* label);

    // Puts the window at place: the top first, then the left, as two steps.
    void placeAt(Place place);

    // Before the window is shown, and whenever the screens change while it
    // is, a place with less than a whole glyph cell (6 x 12, times the zoom)
    // on every screen is changed to the nearest one wholly on a screen, so
    // that the window can always be reached; any other place is kept.
    void show() override;
    void keepWithinReach();

    int handle(int event) override;
    // Every change of place, the window manager's included, is told to the
    // listener, so that the place saved is the place on the screen.
    void resize(int x, int y, int w, int h) override;

    ~DeskWindow() override;

protected:
    WindowListener& listener() { return m_listener; }
    // Every pixel of the window's picture is shown as a zoom x zoom block.
    virtual int zoom() const = 0;

private:
    WindowRole m_role;
    WindowListener& m_listener;
};
