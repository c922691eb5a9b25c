#pragma once
// One pixel's colour, and the one palette every built-in picture is drawn
// from: the twenty static colours of the 256-colour system palette, of which
// the sixteen VGA colours are part. Nothing here draws.

#include <array>
#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "Pixel packs red into the lowest byte so the memory reads R, G, B, unused");

// One pixel as it lies in memory: bytes red, green, blue, unused. FLTK's
// fl_draw_image takes a row of these with a pixel step of 4, unconverted.
using Pixel = std::uint32_t;

constexpr Pixel rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return Pixel{red} | Pixel{green} << 8 | Pixel{blue} << 16;
}
constexpr std::uint8_t redOf(Pixel p)
{
    return static_cast<std::uint8_t>(p);
}
constexpr std::uint8_t greenOf(Pixel p)
{
    return static_cast<std::uint8_t>(p >> 8);
}
constexpr std::uint8_t blueOf(Pixel p)
{
    return static_cast<std::uint8_t>(p >> 16);
}

namespace colour {
// The sixteen VGA colours.
constexpr Pixel black = rgb(0, 0, 0);
constexpr Pixel darkRed = rgb(128, 0, 0); // also called maroon
constexpr Pixel darkGreen = rgb(0, 128, 0);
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
// The four that the system palette adds to them.
constexpr Pixel moneyGreen = rgb(192, 220, 192);
constexpr Pixel skyBlue = rgb(166, 202, 240);
constexpr Pixel cream = rgb(255, 251, 240);
constexpr Pixel mediumGrey = rgb(160, 160, 164);

constexpr std::array<Pixel, 16> vga{black, darkRed, darkGreen, olive,  navy, purple,  teal, silver,
                                    grey,  red,     lime,      yellow, blue, fuchsia, aqua, white};

// The system palette has 256 entries; its static colours take the first ten
// and the last ten, and the entries between are free for programs to set.
constexpr int paletteSize = 256;
constexpr std::array<Pixel, 10> lowStaticColours{black,  darkRed, darkGreen, olive,      navy,
                                                 purple, teal,    silver,    moneyGreen, skyBlue};
constexpr std::array<Pixel, 10> highStaticColours{cream,  mediumGrey, grey,    red,  lime,
                                                  yellow, blue,       fuchsia, aqua, white};
constexpr int firstHighStatic = paletteSize - static_cast<int>(highStaticColours.size());

// Entry index of the system palette; the free entries read black.
constexpr Pixel systemPaletteEntry(int index)
{
    if (index >= 0 && index < static_cast<int>(lowStaticColours.size()))
        return lowStaticColours[static_cast<std::size_t>(index)];
    if (index >= firstHighStatic && index < paletteSize)
        return highStaticColours[static_cast<std::size_t>(index - firstHighStatic)];
    return black;
}

// The entry of a static colour in the system palette: black is 0, white 255.
constexpr int systemPaletteIndex(Pixel p)
{
    for (int i = 0; i < paletteSize; ++i)
        if ((i < static_cast<int>(lowStaticColours.size()) || i >= firstHighStatic) && systemPaletteEntry(i) == p)
            return i;
    return -1;
}

static_assert(systemPaletteIndex(black) == 0 && systemPaletteIndex(darkRed) == 1 && systemPaletteIndex(navy) == 4
              && systemPaletteIndex(white) == 255);

constexpr bool everyVgaColourIsStatic()
{
    for (Pixel p : vga)
        if (systemPaletteIndex(p) < 0)
            return false;
    return true;
}
static_assert(everyVgaColourIsStatic());
} // namespace colour
