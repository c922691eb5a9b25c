#include "display/Icon.h"

#include <cstddef>
#include <string_view>

#include "display/SevenSegment.h"

namespace {

// A raised body has a white highlight inside its top and left edges and a
// grey shadow inside its bottom and right edges; at 16 pixels there is no
// room for one.
enum class Bevel { flat, raised };

struct Grid {
    int left = 0; // the first cell's top-left corner
    int top = 0;
    int width = 0; // one cell
    int height = 0;
    int stepX = 0; // from one cell's left edge to the next one's
    int stepY = 0;
    int columns = 0;
    int rows = 0;
};

struct Layout {
    IconSize size;
    Rect body; // the outline included; its four corner pixels stay transparent
    Bevel bevel;
    Rect readout;
    Grid digits; // one row of digit cells, right-aligned in the readout
    std::string_view shown;
    Rect keypad;
    Grid keys;
};

// The readout shows a number right-aligned, as the calculator does; a key
// two rows high has a white top row and a silver face, so it looks raised.
// clang-format off
constexpr std::array<Layout, 3> layouts = {{
    {IconSize::small, {1, 0, 15, 16}, Bevel::flat, {3, 2, 13, 9}, {5, 3, 3, 5, 4, 0, 2, 1}, "12",
     {3, 10, 13, 15}, {4, 11, 2, 1, 3, 2, 3, 2}},
    {IconSize::medium, {2, 0, 22, 24}, Bevel::raised, {5, 3, 19, 10}, {7, 4, 3, 5, 4, 0, 3, 1}, "123",
     {5, 11, 19, 21}, {7, 12, 2, 2, 4, 3, 3, 3}},
    {IconSize::large, {3, 1, 29, 31}, Bevel::raised, {6, 4, 26, 13}, {9, 5, 4, 7, 6, 0, 3, 1}, "123",
     {6, 15, 26, 28}, {7, 16, 3, 2, 5, 3, 4, 4}},
}};
// clang-format on

constexpr bool cellsInside(const Grid& grid, Rect r)
{
    return grid.left >= r.left && grid.top >= r.top
           && grid.left + (grid.columns - 1) * grid.stepX + grid.width <= r.right
           && grid.top + (grid.rows - 1) * grid.stepY + grid.height <= r.bottom;
}

constexpr bool layoutFits(const Layout& l)
{
    const int side = static_cast<int>(l.size);
    // The inside of the body: its outline, and the bevel when there is one,
    // stay clear of the readout and the keypad.
    const int margin = l.bevel == Bevel::raised ? 2 : 1;
    const Rect inside{l.body.left + margin, l.body.top + margin, l.body.right - margin, l.body.bottom - margin};
    const auto within = [](Rect inner, Rect outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
               && inner.bottom <= outer.bottom;
    };
    return within(l.body, {0, 0, side, side}) && within(l.readout, inside) && within(l.keypad, inside)
           && l.readout.bottom <= l.keypad.top && cellsInside(l.digits, l.readout) && cellsInside(l.keys, l.keypad)
           && l.shown.size() == static_cast<std::size_t>(l.digits.columns) && l.digits.height % 2 == 1;
}

constexpr bool everyLayoutFits()
{
    for (const Layout& l : layouts)
        if (!layoutFits(l))
            return false;
    return true;
}
constexpr bool layoutsRunFromSmallestToLargest()
{
    for (std::size_t i = 1; i < layouts.size(); ++i)
        if (static_cast<int>(layouts[i - 1].size) >= static_cast<int>(layouts[i].size))
            return false;
    return true;
}
static_assert(everyLayoutFits() && layoutsRunFromSmallestToLargest());

const Layout& layoutFor(IconSize size)
{
    for (const Layout& l : layouts)
        if (l.size == size)
            return l;
    return layouts.back();
}

bool isCutCorner(Rect r, int x, int y)
{
    return (x == r.left || x == r.right - 1) && (y == r.top || y == r.bottom - 1);
}

void fillRect(Bitmap& image, Rect r, Pixel p)
{
    image.rectangle(r, p, p);
}

// One digit of width w and odd height h at (left, top): each segment is a
// one-pixel line, and neighbouring segments share their corner pixels.
void drawDigit(Bitmap& image, int left, int top, int w, int h, int digit)
{
    const std::uint8_t lit = segment::digits[static_cast<std::size_t>(digit)];
    const int mid = top + h / 2;
    const int right = left + w - 1;
    const int bottom = top + h - 1;
    const auto on = [lit](std::uint8_t s) { return (lit & s) != 0; };
    // Lines include their last pixel here, so each ends one step further on.
    if (on(segment::top))
        image.line(left, top, right + 1, top, colour::red);
    if (on(segment::middle))
        image.line(left, mid, right + 1, mid, colour::red);
    if (on(segment::bottom))
        image.line(left, bottom, right + 1, bottom, colour::red);
    if (on(segment::upperLeft))
        image.line(left, top, left, mid + 1, colour::red);
    if (on(segment::upperRight))
        image.line(right, top, right, mid + 1, colour::red);
    if (on(segment::lowerLeft))
        image.line(left, mid, left, bottom + 1, colour::red);
    if (on(segment::lowerRight))
        image.line(right, mid, right, bottom + 1, colour::red);
}

void drawBody(Bitmap& image, const Layout& l)
{
    const Rect r = l.body;
    image.rectangle(r, colour::black, colour::silver);
    if (l.bevel == Bevel::raised) {
        image.line(r.left + 1, r.top + 1, r.right - 1, r.top + 1, colour::white);
        image.line(r.left + 1, r.top + 1, r.left + 1, r.bottom - 1, colour::white);
        image.line(r.left + 2, r.bottom - 2, r.right - 1, r.bottom - 2, colour::grey);
        image.line(r.right - 2, r.top + 2, r.right - 2, r.bottom - 1, colour::grey);
    }
}

void drawReadout(Bitmap& image, const Layout& l)
{
    fillRect(image, l.readout, colour::black);
    const Grid& cells = l.digits;
    for (int i = 0; i < cells.columns; ++i)
        drawDigit(image, cells.left + i * cells.stepX, cells.top, cells.width, cells.height,
                  l.shown[static_cast<std::size_t>(i)] - '0');
}

void drawKeypad(Bitmap& image, const Layout& l)
{
    fillRect(image, l.keypad, colour::grey);
    const Grid& keys = l.keys;
    for (int row = 0; row < keys.rows; ++row) {
        for (int column = 0; column < keys.columns; ++column) {
            const int x = keys.left + column * keys.stepX;
            const int y = keys.top + row * keys.stepY;
            fillRect(image, {x, y, x + keys.width, y + keys.height}, colour::silver);
            image.line(x, y, x + keys.width, y, colour::white);
        }
    }
}

} // namespace

std::optional<IconSize> iconSizeFromPixels(int pixels)
{
    for (const Layout& l : layouts)
        if (static_cast<int>(l.size) == pixels)
            return l.size;
    return std::nullopt;
}

std::optional<IconSource> iconSourceFor(int pixels)
{
    // The finest drawing that fits comes first: the layouts run from the
    // smallest to the largest.
    for (auto l = layouts.rbegin(); l != layouts.rend(); ++l) {
        const int side = static_cast<int>(l->size);
        if (pixels > 0 && pixels % side == 0)
            return IconSource{l->size, pixels / side};
    }
    return std::nullopt;
}

bool AppIcon::opaque(int x, int y) const
{
    if (!pixels.contains(x, y))
        return false;
    return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width()) + static_cast<std::size_t>(x)]
           != 0;
}

std::vector<std::uint8_t> AppIcon::rgbaBytes() const
{
    std::vector<std::uint8_t> out;
    out.reserve(alpha.size() * 4);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const Pixel p = pixels.pixel(x, y);
            out.insert(out.end(),
                       {redOf(p), greenOf(p), blueOf(p), opaque(x, y) ? std::uint8_t{255} : std::uint8_t{0}});
        }
    }
    return out;
}

AppIcon drawAppIcon(IconSize size)
{
    const Layout& l = layoutFor(size);
    const int side = static_cast<int>(size);
    AppIcon icon{Bitmap(side, side, colour::black),
                 std::vector<std::uint8_t>(static_cast<std::size_t>(side * side), 0)};
    drawBody(icon.pixels, l);
    drawReadout(icon.pixels, l);
    drawKeypad(icon.pixels, l);
    // The cut corners round the body off; they were drawn black like the
    // outline and now become part of the transparent surround.
    for (int y = l.body.top; y < l.body.bottom; ++y)
        for (int x = l.body.left; x < l.body.right; ++x)
            if (!isCutCorner(l.body, x, y))
                icon.alpha[static_cast<std::size_t>(y * side + x)] = 255;
    return icon;
}
