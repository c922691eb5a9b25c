#pragma once
// The program's icon, drawn by code at 16 x 16 and 32 x 32 in the 16 standard
// VGA colours: a small calculator with a black readout of red digits over a
// grey keypad, with a transparency mask for its corners. It writes no files
// and knows no window: the render tool makes the PNGs from it and the shell
// hands it to the window manager.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "display/Bitmap.h"

// The 16 colours of the VGA text palette, in their usual order; every pixel
// of the icon is one of them.
namespace vga {
constexpr Pixel black = rgb(0, 0, 0);
constexpr Pixel maroon = rgb(128, 0, 0);
constexpr Pixel green = rgb(0, 128, 0);
constexpr Pixel olive = rgb(128, 128, 0);
constexpr Pixel navy = rgb(0, 0, 128);
constexpr Pixel purple = rgb(128, 0, 128);
constexpr Pixel teal = rgb(0, 128, 128);
constexpr Pixel silver = rgb(192, 192, 192);
constexpr Pixel grey = rgb(128, 128, 128);
constexpr Pixel red = rgb(255, 0, 0);
constexpr Pixel lime = rgb(0, 255, 0);
constexpr Pixel yellow = rgb(255, 255, 0);
constexpr Pixel blue = rgb(0, 0, 255);
constexpr Pixel fuchsia = rgb(255, 0, 255);
constexpr Pixel aqua = rgb(0, 255, 255);
constexpr Pixel white = rgb(255, 255, 255);

constexpr std::array<Pixel, 16> palette = {black, maroon, green, olive, navy,   purple,  teal, silver,
                                           grey,  red,    lime,  yellow, blue, fuchsia, aqua, white};
} // namespace vga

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
