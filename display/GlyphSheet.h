#pragma once
// The built-in glyph sheet: 192 x 26 pixels, two rows of 32 cells of 6 x 12,
// the calculator style at y 0 and the clock style at y 13, drawn from the
// glyph tables in one of two colour styles, pixel by pixel and as its
// 6070-byte BMP file image; and the rule for taking a loaded picture in.

#include <array>
#include <cstdint>

#include "display/Bitmap.h"
#include "display/SheetLayout.h"

// The four colours a sheet is drawn in.
struct SheetStyle {
    Pixel calculatorBackground;
    Pixel clockBackground;
    Pixel ink;
    // The ruler row between the styles, whose dots take the ink.
    Pixel ruler;
};

namespace sheetStyle {
// White on dark red and white on navy: the sheet the program starts with.
constexpr SheetStyle builtin{colour::darkRed, colour::navy, colour::white, colour::black};
// A green liquid-crystal display, shipped for users to load.
constexpr SheetStyle lcd{rgb(150, 176, 104), rgb(176, 198, 128), rgb(28, 44, 28), rgb(96, 112, 72)};
} // namespace sheetStyle

namespace sheet {
// The BMP file: 14 bytes of file header, 40 of information header, a
// 256-entry palette of 4 bytes each, then one byte a pixel.
constexpr int bmpPixelOffset = 14 + 40 + 4 * colour::paletteSize;
constexpr int bmpFileSize = bmpPixelOffset + width * height;
using BmpBytes = std::array<std::uint8_t, bmpFileSize>;
} // namespace sheet

// The sheet drawn in a style.
Bitmap buildSheet(const SheetStyle& style);

// The sheet drawn in a style as a BMP file: 8 bits a pixel, rows stored
// bottom-up, the system palette with the style's four colours in the places
// of the built-in sheet's (so the built-in style's file holds the plain
// system palette).
sheet::BmpBytes buildSheetBmp(const SheetStyle& style);

// The built-in sheet and its file, built once.
const Bitmap& builtinSheet();
const sheet::BmpBytes& builtinSheetBmp();

// Copies the top-left 192 x 26 pixels of a loaded picture onto the sheet.
// Where the picture is smaller the sheet keeps its old pixels; the sheet
// keeps its size whatever the picture's.
void copyPictureIntoSheet(Bitmap& sheet, const Bitmap& picture);
