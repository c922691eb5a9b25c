#pragma once
// Where a dialog (the About box, the error report, the file dialog) opens so
// that it leaves the strip in view: below it, else above it, else to its
// right or its left, always on the strip's screen. Geometry only; the
// windows move themselves.

#include "display/Bitmap.h"

struct DialogSpot {
    int left = 0;
    int top = 0;
    friend constexpr bool operator==(const DialogSpot&, const DialogSpot&) = default;
};

// The window manager adds a frame around a dialog, a title bar above it
// above all; the dialog keeps this far from the strip so the frame does too.
inline constexpr int dialogFrameAllowance = 32;

// The top-left corner of a dialog of width x height client pixels. strip is
// the strip's rectangle and screen the work area of its screen. Where no
// side has room, the dialog goes below the strip, kept on the screen.
DialogSpot placeDialog(Rect strip, int width, int height, Rect screen);
