#pragma once
// The program's one message box: caption "Abacino", a text, one OK button and
// no icon. It is modal and runs its own event loop, so timers keep ticking
// while it is open. It opens beside the strip, not over it. The text is
// shown whole and as written, "@" and all, with the button below it.

#include <optional>
#include <string>

#include "display/Bitmap.h"

// strip is the strip's rectangle on the screen, which the box keeps clear
// of; without one the box opens under the pointer.
void showMessageBox(const std::string& text, std::optional<Rect> strip);
