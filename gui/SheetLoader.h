#pragma once
// Reads a BMP file into a picture with FLTK's BMP reader, for a new glyph
// sheet. A file that cannot be read, is not a BMP or announces a picture far
// larger than any sheet is refused with a text naming the file.

#include <string>

#include "display/Bitmap.h"
#include "errors/Failure.h"

Outcome loadBmpPicture(const std::string& path, Bitmap& picture);
