#pragma once
// Decodes a BMP file image held in memory into a picture: 1, 4 and 8 bits a
// pixel with a palette, 16, 24 and 32 bits with or without bit fields, RLE4
// and RLE8, bottom-up and top-down rows. It reads no file and knows nothing
// of glyph sheets; anything the format does not define is refused.

#include <cstdint>
#include <optional>
#include <span>

#include "display/Bitmap.h"

namespace bmp {
// A glyph sheet is 192 x 26; a picture announcing more pixels than this is
// surely no sheet and is refused before anything is decoded.
inline constexpr long long largestPixels = 16LL * 1024 * 1024;
} // namespace bmp

// The top-left part of the picture, at most clipWidth x clipHeight pixels,
// or nothing when bytes are not a valid bitmap: too short for their headers,
// an unknown header, depth or compression, a palette or pixel data that lies
// past the end, an index beyond the palette, more than bmp::largestPixels.
// Every pixel of the whole picture is checked, not only the clipped part.
// An RLE stream that ends before the picture does leaves the rest at index 0.
std::optional<Bitmap> decodeBmp(std::span<const std::uint8_t> bytes, int clipWidth, int clipHeight);
