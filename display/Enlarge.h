#pragma once
// Enlarges a picture by a whole number without smoothing: every pixel becomes
// a k x k block of the same colour, so each zoom is still the exact picture.
// The windows zoom through it and the render tool's --scale too. It writes
// into a picture the caller keeps, and allocates nothing itself.

#include "display/Bitmap.h"

// Writes the block from of source into target with its top-left corner at
// (dx, dy), each pixel as a k x k block. Whatever falls outside target is
// clipped away; source pixels outside the source read as black, as copyRect
// reads them. A k below 1 writes nothing.
void copyEnlarged(Bitmap& target, const Bitmap& source, Rect from, int dx, int dy, int k);

// The whole of source enlarged by k into target, which is made k times as
// wide and high first when its size differs (so a target kept from one call
// to the next is never allocated again).
void enlarge(const Bitmap& source, int k, Bitmap& target);
