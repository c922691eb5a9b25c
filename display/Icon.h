#pragma once
// The program's icon, drawn by code at 16 x 16 and 32 x 32 in the 16 standard
// VGA colours (colour::vga): a small calculator with a black readout of red
// digits over a grey keypad, with a transparency mask for its corners. It
// writes no files and knows no window: the render tool makes the PNGs from it
// and the shell hands it to the window manager.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "display/Bitmap.h"

// The two sizes the icon is drawn at; the value is the side in pixels.
enum class IconSize { small = 16, large = 32 };

// The size whose side is the given number of pixels, if there is one: 16 and
// 32 are the only ones.
std::optional<IconSize> iconSizeFromPixels(int pixels);

struct AppIcon {
    // The picture; pixels outside the calculator are black and transparent.
    Bitmap pixels;
    // 255 where the calculator is, 0 around it; row by row from the top, one
    // byte a pixel.
    std::vector<std::uint8_t> alpha;

    bool opaque(int x, int y) const;
    // The picture as bytes red, green, blue, alpha, row by row from the top:
    // what libpng's RGBA rows and FLTK's Fl_RGB_Image with depth 4 take.
    std::vector<std::uint8_t> rgbaBytes() const;
};

AppIcon drawAppIcon(IconSize size);
