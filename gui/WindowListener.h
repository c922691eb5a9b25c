#pragma once
// What a window of the desk tells whoever made it: the keys, presses,
// pointer motion and releases on its picture, its small buttons, a close
// asked by the window manager and a move. The windows know nothing else of
// each other or of the desk.

#include "desk/Vocabulary.h"
#include "engine/KeyInput.h"

class WindowListener {
public:
    // A key went down, as described from the toolkit's event: its code, its
    // text and the modifiers held. What it means is the desk's business.
    virtual void keyDown(const KeyInput& press) = 0;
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
