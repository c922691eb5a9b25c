#pragma once
// Writes a picture as an 8-bit RGB (or RGBA) PNG file with libpng, enlarged by
// an integer factor without smoothing. Used by the render tool only.

#include <string>
#include <vector>

#include "display/Bitmap.h"
#include "errors/Failure.h"

// alpha, when given, holds one byte a pixel (255 opaque).
Outcome writePng(const std::string& path, const Bitmap& picture, int scale,
                 const std::vector<std::uint8_t>* alpha = nullptr);
