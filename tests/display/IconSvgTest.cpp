#include "display/IconSvg.h"

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <string>

namespace {

// The SVG drawn back into pixels, one per unit of its view box, as a
// renderer with crisp edges shows it at that size. Every pixel may be covered
// once at most; a second rectangle on the same pixel is counted in overlaps.
struct Rendered {
    Bitmap pixels;
    std::vector<std::uint8_t> alpha;
    int overlaps = 0;
};

Rendered render(const std::string& svg, int side)
{
    Rendered r{Bitmap(side, side, colour::black), std::vector<std::uint8_t>(static_cast<std::size_t>(side * side), 0)};
    const std::regex rect(R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="#([0-9a-f]{6})"/>)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const int x = std::stoi(m[1]);
        const int y = std::stoi(m[2]);
        const int w = std::stoi(m[3]);
        const int h = std::stoi(m[4]);
        const auto hex = static_cast<std::uint32_t>(std::stoul(m[5], nullptr, 16));
        const Pixel p = rgb(static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
                            static_cast<std::uint8_t>(hex));
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column) {
                const auto at = static_cast<std::size_t>(row * side + column);
                r.overlaps += r.alpha.at(at) != 0;
                r.alpha.at(at) = 255;
                r.pixels.setPixel(column, row, p);
            }
    }
    return r;
}

TEST(IconSvg, ShowsTheSamePixelsAsTheDrawing)
{
    for (IconSize size : {IconSize::small, IconSize::medium, IconSize::large}) {
        const int side = static_cast<int>(size);
        SCOPED_TRACE(side);
        const AppIcon icon = drawAppIcon(size);
        const Rendered r = render(iconSvg(icon, side), side);
        EXPECT_EQ(0, r.overlaps);
        EXPECT_EQ(icon.alpha, r.alpha);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (icon.opaque(x, y)) {
                    ASSERT_EQ(icon.pixels.pixel(x, y), r.pixels.pixel(x, y)) << "(" << x << ", " << y << ")";
                }
    }
}

// One unit of the view box is one pixel of the drawing whatever size the
// picture is shown at, and the edges stay crisp.
TEST(IconSvg, HasAViewBoxOfThePixelArtAndTheSideAsked)
{
    const std::string svg = iconSvg(drawAppIcon(IconSize::large), 256);
    EXPECT_EQ(0U, svg.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_NE(std::string::npos, svg.find(" width=\"256\" height=\"256\" viewBox=\"0 0 32 32\""));
    EXPECT_NE(std::string::npos, svg.find(" shape-rendering=\"crispEdges\""));
    EXPECT_EQ(svg.size() - 7, svg.rfind("</svg>\n"));
}

// Neighbouring pixels of one colour in a row share one rectangle: the readout
// row of the large drawing is a handful of runs, not one rectangle a pixel.
TEST(IconSvg, JoinsRunsOfOneColour)
{
    const std::string svg = iconSvg(drawAppIcon(IconSize::large), 32);
    const std::regex rect("<rect ");
    const auto count = std::distance(std::sregex_iterator(svg.begin(), svg.end(), rect), std::sregex_iterator());
    int opaque = 0;
    const AppIcon icon = drawAppIcon(IconSize::large);
    for (std::uint8_t a : icon.alpha)
        opaque += a != 0;
    EXPECT_LT(count, opaque / 2);
}

} // namespace
