#pragma once
// Puts the program's dialogs where they leave the strip in view (see
// placeDialog): the message box before it is shown, the file dialog, which
// FLTK shows under the pointer, as soon as it is shown. The program hands
// each dialog the strip's rectangle; without a strip on the screen (an error
// report at start-up) a dialog stays where FLTK puts it.

#include <optional>

#include "display/Bitmap.h"

class Fl_Window;

// Places dialog, shown or not, clear of the strip's rectangle on its
// screen; false when there is no strip to keep clear of.
bool placeAwayFromStrip(Fl_Window& dialog, const std::optional<Rect>& strip);
