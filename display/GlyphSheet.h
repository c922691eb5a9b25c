#pragma once
// The glyph sheet: 192 x 26 pixels, two rows of 32 cells of 6 x 12, the
// calculator style (white on dark red) at y 0 and the clock style (white on
// navy) at y 13. This file gives the built-in sheet, pixel by pixel and as
// its 6070-byte BMP file image, and the rule for taking a loaded picture in.

#include <array>
#include <cstdint>

#include "display/Bitmap.h"

namespace sheet {
constexpr int width = 192;
constexpr int height = 26;
constexpr int bmpFileSize = 6070;
} // namespace sheet

// The built-in sheet, built once from the glyph tables.
const Bitmap& builtinSheet();

// The built-in sheet as a BMP file: 8 bits a pixel, 256-entry palette, rows
// stored bottom-up.
const std::array<std::uint8_t, sheet::bmpFileSize>& builtinSheetBmp();

// Copies the top-left 192 x 26 pixels of a loaded picture onto the sheet.
// Where the picture is smaller the sheet keeps its old pixels; the sheet
// keeps its size whatever the picture's.
void copyPictureIntoSheet(Bitmap& sheet, const Bitmap& picture);
