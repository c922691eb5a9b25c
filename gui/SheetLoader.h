#pragma once
// Reads a BMP file for a new glyph sheet: the file's bytes, decoded by the
// core's BMP reader. Only a regular file is read, and never waited on; one
// that cannot be opened, is not a valid bitmap or announces a picture far
// larger than any sheet is refused with a text naming the file.

#include <string>

#include "display/Bitmap.h"
#include "errors/Failure.h"

// Gives the top-left part of the file's picture, at most the sheet's 192 x
// 26 pixels, which is all that a sheet takes of it. On failure picture is
// left as it was.
Outcome loadBmpPicture(const std::string& path, Bitmap& picture);
