#include "display/Icon.h"

#include <cstddef>
#include <string_view>

namespace {

// The seven segments of a digit, one bit each: a top, b upper right,
// c lower right, d bottom, e lower left, f upper left, g middle.
enum Segment : unsigned { a = 1, b = 2, c = 4, d = 8, e = 16, f = 32, g = 64 };

constexpr std::array<unsigned, 10> digitSegments = {
    a | b | c | d | e | f,     // 0
    b | c,                     // 1
    a | b | d | e | g,         // 2
    a | b | c | d | g,         // 3
    b | c | f | g,             // 4
    a | c | d | f | g,         // 5
    a | c | d | e | f | g,     // 6
    a | b | c,                 // 7
    a | b | c | d | e | f | g, // 8
    a | b | c | d | f | g,     // 9
};

// A raised body has a white highlight inside its top and left edges and a
// grey shadow inside its bottom and right edges; at 16 pixels there is no
// room for one.
enum class Bevel { flat, raised };

struct Grid {
    int left = 0;  // the first cell's top-left corner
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
constexpr std::array<Layout, 2> layouts = {{
    {IconSize::small, {1, 0, 15, 16}, Bevel::flat, {3, 2, 13, 9}, {5, 3, 3, 5, 4, 0, 2, 1}, "12",
     {3, 10, 13, 15}, {4, 11, 2, 1, 3, 2, 3, 2}},
    {IconSize::large, {3, 1, 29, 31}, Bevel::raised, {6, 4, 26, 13}, {9, 5, 4, 7, 6, 0, 3, 1}, "123",
     {6, 15, 26, 28}, {7, 16, 3, 2, 5, 3, 4, 4}},
}};

constexpr bool cellsInside(const Grid& grid, Rect r)
{
    return grid.left >= r.left && grid.top >= r.top &&
           grid.left + (grid.columns - 1) * grid.stepX + grid.width <= r.right &&
           grid.top + (grid.rows - 1) * grid.stepY + grid.height <= r.bottom;
}

constexpr bool layoutFits(const Layout& l)
{
    const int side = static_cast<int>(l.size);
    // The inside of the body: its outline, and the bevel when there is one,
    // stay clear of the readout and the keypad.
    const int margin = l.bevel == Bevel::raised ? 2 : 1;
    const Rect inside{l.body.left + margin, l.body.top + margin, l.body.right - margin, l.body.bottom - margin};
    const auto within = [](Rect inner, Rect outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    };
    return within(l.body, {0, 0, side, side}) && within(l.readout, inside) && within(l.keypad, inside) &&
           l.readout.bottom <= l.keypad.top && cellsInside(l.digits, l.readout) && cellsInside(l.keys, l.keypad) &&
           l.shown.size() == static_cast<std::size_t>(l.digits.columns) && l.digits.height % 2 == 1;
}

static_assert(layoutFits(layouts[0]) && layoutFits(layouts[1]));

const Layout& layoutFor(IconSize size)
{
    return size == IconSize::small ? layouts[0] : layouts[1];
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
    const unsigned s = digitSegments[static_cast<std::size_t>(digit)];
    const int mid = top + h / 2;
    const int right = left + w - 1;
    const int bottom = top + h - 1;
    const auto on = [s](Segment seg) { return (s & seg) != 0; };
    // Lines include their last pixel here, so each ends one step further on.
    if (on(a))
        image.line(left, top, right + 1, top, vga::red);
    if (on(g))
        image.line(left, mid, right + 1, mid, vga::red);
    if (on(d))
        image.line(left, bottom, right + 1, bottom, vga::red);
    if (on(f))
        image.line(left, top, left, mid + 1, vga::red);
    if (on(b))
        image.line(right, top, right, mid + 1, vga::red);
    if (on(e))
        image.line(left, mid, left, bottom + 1, vga::red);
    if (on(c))
        image.line(right, mid, right, bottom + 1, vga::red);
}

void drawBody(Bitmap& image, const Layout& l)
{
    const Rect r = l.body;
    image.rectangle(r, vga::black, vga::silver);
    if (l.bevel == Bevel::raised) {
        image.line(r.left + 1, r.top + 1, r.right - 1, r.top + 1, vga::white);
        image.line(r.left + 1, r.top + 1, r.left + 1, r.bottom - 1, vga::white);
        image.line(r.left + 2, r.bottom - 2, r.right - 1, r.bottom - 2, vga::grey);
        image.line(r.right - 2, r.top + 2, r.right - 2, r.bottom - 1, vga::grey);
    }
}

void drawReadout(Bitmap& image, const Layout& l)
{
    fillRect(image, l.readout, vga::black);
    const Grid& cells = l.digits;
    for (int i = 0; i < cells.columns; ++i)
        drawDigit(image, cells.left + i * cells.stepX, cells.top, cells.width, cells.height,
                  l.shown[static_cast<std::size_t>(i)] - '0');
}

void drawKeypad(Bitmap& image, const Layout& l)
{
    fillRect(image, l.keypad, vga::grey);
    const Grid& keys = l.keys;
    for (int row = 0; row < keys.rows; ++row) {
        for (int column = 0; column < keys.columns; ++column) {
            const int x = keys.left + column * keys.stepX;
            const int y = keys.top + row * keys.stepY;
            fillRect(image, {x, y, x + keys.width, y + keys.height}, vga::silver);
            image.line(x, y, x + keys.width, y, vga::white);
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

bool AppIcon::opaque(int x, int y) const
{
    if (!pixels.contains(x, y))
        return false;
    return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width()) + static_cast<std::size_t>(x)] != 0;
}

std::vector<std::uint8_t> AppIcon::rgbaBytes() const
{
    std::vector<std::uint8_t> out;
    out.reserve(alpha.size() * 4);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const Pixel p = pixels.pixel(x, y);
            out.insert(out.end(), {redOf(p), greenOf(p), blueOf(p), opaque(x, y) ? std::uint8_t{255} : std::uint8_t{0}});
        }
    }
    return out;
}

AppIcon drawAppIcon(IconSize size)
{
    const Layout& l = layoutFor(size);
    const int side = static_cast<int>(size);
    AppIcon icon{Bitmap(side, side, vga::black), std::vector<std::uint8_t>(static_cast<std::size_t>(side * side), 0)};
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
