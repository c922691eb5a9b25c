/*
 * Gathers FLTK's current key, text and modifier bits into one KeyInput.
 */
#include "gui/KeyEvent.h"

#include <FL/Fl.H>

KeyInput describeKeyEvent()
{
    const int state = Fl::event_state();
    KeyInput press;
    press.code = Fl::event_key();
    // The explicit length keeps a NUL character in the text from cutting it short.
    press.text = {Fl::event_text(), static_cast<std::size_t>(Fl::event_length())};
    press.shift = (state & FL_SHIFT) != 0;
    press.control = (state & FL_CTRL) != 0;
    press.alt = (state & FL_ALT) != 0;
    press.super = (state & FL_META) != 0;
    return press;
}
