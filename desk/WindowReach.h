#pragma once
// Where a window goes so that it can be reached: one that would show less
// than a whole glyph cell on every screen (Left=5000 on a 1280 x 1024
// screen, or a screen made smaller under it) is brought to the nearest place
// wholly on a screen; any other place, partly off the screen or not, is
// kept exactly. Geometry only; the windows move themselves.

#include <span>

#include "display/Bitmap.h"

// The window's rectangle as it is to be shown. It is kept when some screen
// shows at least cellWidth x cellHeight pixels of it (all of it, in a
// direction where it is smaller than a cell); otherwise it is moved, the
// least distance, to lie wholly on a screen, or, on a screen smaller than
// itself, with its top-left corner at the screen's. Without screens it is
// kept.
Rect reachablePlace(Rect window, std::span<const Rect> screens, int cellWidth, int cellHeight);
