/*
 * Sifts events before Fl_Button sees them, so that only the left mouse button works it, and paints
 * the stored face when that fits.
 */
#include "gui/SmallButton.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

SmallButton::SmallButton(int x, int y, int w, int h, const char* caption)
    : Fl_Button(x, y, w, h, caption)
{
    visible_focus(0);
    clear_visible_focus();
}

int SmallButton::handle(int event)
{
    switch (event) {
    case FL_FOCUS:
        return 0; // the window keeps the keyboard
    case FL_PUSH:
    case FL_DRAG:
        // Taking the press makes this FLTK's pushed widget, which is why the matching release
        // arrives below.
        if (Fl::event_button() != FL_LEFT_MOUSE)
            return 1;
        break;
    case FL_RELEASE:
        if (Fl::event_button() != FL_LEFT_MOUSE) {
            if (Fl::event_button() == FL_RIGHT_MOUSE && onRightRelease)
                onRightRelease();
            return 1;
        }
        break;
    case FL_KEYBOARD:
    case FL_SHORTCUT:
        return 0; // keys belong to the window, even Space and Enter
    default:
        break;
    }
    return Fl_Button::handle(event);
}

void SmallButton::draw()
{
    // The stride passed is w() * 4, 80 bytes at 20 pixels wide, so a face of another width would
    // be read askew.
    if (m_face.width() == w() && m_face.height() == h()) {
        fl_draw_image(m_face.bytes(), x(), y(), w(), h(), 4, w() * 4);
        return;
    }
    Fl_Button::draw();
}
