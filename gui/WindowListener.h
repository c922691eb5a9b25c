#pragma once
// What a window of the desk tells whoever made it: the keys, presses,
// pointer motion and releases on its picture, its small buttons, a close
// asked by the window manager, and a move. The windows know nothing else of
// each other or of the desk.

#include <optional>

#include "desk/Desk.h"

class WindowListener {
public:
    // A key went down: the engine key its key code stands for (only Delete
    // is one), and the one character it types, if it types one.
    virtual void keyDown(std::optional<EngineKey> byKeyCode, std::optional<char> typed) = 0;
    // grab is the point pressed in the window's own pixels.
    virtual void mousePressed(WindowRole window, Place grab) = 0;
    // The pointer's place on the screen.
    virtual void pointerMoved(WindowRole window, Place pointer) = 0;
    virtual void mouseReleased(WindowRole window, MouseButton button) = 0;
    virtual void buttonClicked(DeskButton button) = 0;
    virtual void closeAsked(WindowRole window) = 0;
    virtual void windowMoved(WindowRole window, Place place) = 0;

protected:
    ~WindowListener() = default;
};
