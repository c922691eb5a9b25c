#pragma once
// Writes a picture as an 8-bit RGB (or RGBA) PNG file with libpng, enlarged by
// an integer factor without smoothing. Used by the render tool only.

#include <string>
#include <vector>

#include "display/Bitmap.h"
#include "errors/Failure.h"

// The largest picture written, after enlarging: 16 Mi pixels (4096 x 4096),
// 48 MiB of rows in memory. Larger requests are refused before drawing.
inline constexpr long long largestPngPixels = 16LL * 1024 * 1024;

// alpha, when given, holds one byte a pixel (255 opaque). The file is
// written whole or not at all (see writeOutputFile).
Outcome writePng(const std::string& path, const Bitmap& picture, int scale,
                 const std::vector<std::uint8_t>* alpha = nullptr);
