#pragma once
// The program's icon, drawn by code at 16 x 16, 24 x 24 and 32 x 32 in the 16
// standard VGA colours (colour::vga): a small calculator with a black readout
// of red digits over a grey keypad, with a transparency mask for its corners.
// It writes no files and knows no window: the render tool makes the PNG and
// SVG files from it and the shell hands it to the window manager.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "display/Bitmap.h"

// The sizes the icon has a drawing of its own at; the value is the side in
// pixels. The window hands the window manager the small and the large one.
enum class IconSize { small = 16, medium = 24, large = 32 };

// The drawing whose side is the given number of pixels, if there is one.
std::optional<IconSize> iconSizeFromPixels(int pixels);

// The sides the icon is installed at, in pixels.
constexpr std::array<int, 7> installedIconSides{16, 24, 32, 48, 64, 128, 256};

// An icon of a side the icon has no drawing of its own at is the largest
// drawing whose side divides it, enlarged that many times without smoothing:
// 48 is the 24 drawing twice, 256 the 32 drawing eight times.
struct IconSource {
    IconSize drawing;
    int scale;
};
std::optional<IconSource> iconSourceFor(int pixels);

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
