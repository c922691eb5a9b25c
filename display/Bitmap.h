#pragma once
// A 32-bit pixel picture with the three drawing operations the program uses:
// a clipped block copy, a pen line and a filled rectangle. It knows nothing of
// glyphs, windows or files.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/Colour.h"
#include "display/PageAligned.h"

// An axis-aligned rectangle; right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr bool empty() const { return right <= left || bottom <= top; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

class Bitmap {
public:
    Bitmap() = default;
    // A new picture, every pixel set to fill. Negative sizes give an empty picture.
    Bitmap(int width, int height, Pixel fill = colour::black);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rect bounds() const { return {0, 0, m_width, m_height}; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // Reading outside the picture gives black; writing outside is ignored.
    Pixel pixel(int x, int y) const { return contains(x, y) ? m_pixels[index(x, y)] : colour::black; }
    void setPixel(int x, int y, Pixel p)
    {
        if (contains(x, y))
            m_pixels[index(x, y)] = p;
    }

    // Copies the w x h block at (sx, sy) of source to (dx, dy) of this picture.
    // Whatever falls outside this picture is clipped away; source pixels that
    // lie outside the source read as black. Source and destination may be the
    // same picture only if the blocks do not overlap.
    void copyRect(const Bitmap& source, int sx, int sy, int w, int h, int dx, int dy);

    // A pen line of one pixel width: it covers (x0, y0) up to but not
    // including (x1, y1).
    void line(int x0, int y0, int x1, int y1, Pixel pen);

    // The rectangle from (left, top) to (right, bottom), right and bottom
    // exclusive: a one-pixel pen outline around a brush fill.
    void rectangle(Rect r, Pixel pen, Pixel brush);

    void fill(Pixel p);

    // The pixel memory, row by row from the top, width() pixels a row.
    const Pixel* data() const { return m_pixels.data(); }
    const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(m_pixels.data()); }
    const Pixel* row(int y) const
    {
        return m_pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
    }
    // A row to write, for the few operations that fill whole runs of it.
    Pixel* row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width); }

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
    }
    // The part of r that lies inside this picture.
    Rect clip(Rect r) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<Pixel, PageAlignedAllocator<Pixel>> m_pixels;
};
