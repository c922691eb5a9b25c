/*
 * Turns the icon's pixels into SVG text, scanning each row from the left: transparent pixels are
 * skipped, and each run of one colour becomes a rectangle appended to the string that is returned.
 */
#include "display/IconSvg.h"

#include <array>
#include <cstdio>

namespace {

std::string hexColour(Pixel p)
{
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", redOf(p), greenOf(p), blueOf(p));
    return text.data();
}

void appendRect(std::string& svg, int x, int y, int width, Pixel p)
{
    svg += "  <rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(width)
           + "\" height=\"1\" fill=\"" + hexColour(p) + "\"/>\n";
}

} // namespace

std::string iconSvg(const AppIcon& icon, int side)
{
    // The coordinates count the drawing's own pixels and side sets only the shown size, so a 32
    // drawing at side 256 shows each unit 8 pixels large.
    const int w = icon.pixels.width();
    const int h = icon.pixels.height();
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
        + std::to_string(side) + "\" height=\"" + std::to_string(side) + "\" viewBox=\"0 0 " + std::to_string(w) + " "
        + std::to_string(h) + "\" shape-rendering=\"crispEdges\">\n" + "  <title>Abacino</title>\n";
    for (int y = 0; y < h; ++y) {
        int x = 0;
        while (x < w) {
            if (!icon.opaque(x, y)) {
                ++x;
                continue;
            }
            const Pixel p = icon.pixels.pixel(x, y);
            // With one colour in columns 3 and 4 and another in 5, end stops at 5: the width is 2
            // and the next run starts there.
            int end = x + 1;
            while (end < w && icon.opaque(end, y) && icon.pixels.pixel(end, y) == p)
                ++end;
            appendRect(svg, x, y, end - x, p);
            x = end;
        }
    }
    svg += "</svg>\n";
    return svg;
}
