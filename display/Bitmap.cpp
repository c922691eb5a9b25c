/*
 * Draws on the pixel vector that each picture owns, row after row from the top. Block copies and
 * rectangles are first cut to the picture by one shared clipping step, which leaves an empty
 * rectangle when nothing is visible. Lines instead clip a horizontal span or test each point.
 * Right and bottom edges are exclusive throughout, so an edge minus one is the last pixel drawn.
 */
#include "display/Bitmap.h"

#include <algorithm>
#include <cstdlib>

// The vector is sized from the clamped members, not the arguments, so m_width and m_height must
// stay declared before m_pixels.
Bitmap::Bitmap(int width, int height, Pixel fill)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill)
{
}

[[gnu::hot]] Rect Bitmap::clip(Rect r) const
{
    // A rectangle wholly outside comes back inverted, not zeroed: left 12, right 15 in a picture
    // 10 wide gives 12 to 10. Callers must therefore test empty() before using the result.
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, m_width), std::min(r.bottom, m_height)};
}

[[gnu::hot]] void Bitmap::copyRect(const Bitmap& source, int sx, int sy, int w, int h, int dx, int dy)
{
    // Work in 64 bits so that no coordinate, however far off, can overflow.
    const auto toInt = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -1, 1LL << 30)); };
    const Rect target =
        clip({toInt(dx), toInt(dy), toInt(static_cast<long long>(dx) + w), toInt(static_cast<long long>(dy) + h)});
    if (target.empty())
        return;
    // Source position is target position plus shift, so cutting the target's left or top also
    // skips the matching source pixels.
    const long long shiftX = static_cast<long long>(sx) - dx;
    const long long shiftY = static_cast<long long>(sy) - dy;
    for (int y = target.top; y < target.bottom; ++y) {
        const long long srcY = y + shiftY;
        Pixel* out = m_pixels.data() + index(target.left, y);
        const bool rowInside = srcY >= 0 && srcY < source.m_height;
        // The part of this row whose source pixels exist.
        const long long firstX = std::clamp<long long>(-shiftX, target.left, target.right);
        // The lower bound firstX keeps the copied length from going negative. With a source 10
        // wide, sx 8, dx 0 and w 5, firstX is 0 and endX is 2: two pixels are copied and three
        // turn black.
        const long long endX = std::clamp<long long>(source.m_width - shiftX, firstX, target.right);
        if (!rowInside) {
            std::fill(out, out + (target.right - target.left), colour::black);
            continue;
        }
        std::fill(out, out + (firstX - target.left), colour::black);
        // Only form the source pointer when a pixel is read: for a block wholly
        // beside the source it would point outside the source's memory.
        if (endX > firstX) {
            const Pixel* in =
                source.m_pixels.data() + source.index(static_cast<int>(firstX + shiftX), static_cast<int>(srcY));
            std::copy(in, in + (endX - firstX), out + (firstX - target.left));
        }
        std::fill(out + (endX - target.left), out + (target.right - target.left), colour::black);
    }
}

void Bitmap::line(int x0, int y0, int x1, int y1, Pixel pen)
{
    if (y0 == y1) {
        // The common case, and the only one whose length can come from outside:
        // clip the span instead of walking it.
        if (y0 < 0 || y0 >= m_height || x0 == x1)
            return;
        // Leftwards the start point is the right end: from 5 to 2 this draws 3, 4 and 5.
        const long long first = x0 < x1 ? x0 : static_cast<long long>(x1) + 1;
        const long long last = x0 < x1 ? static_cast<long long>(x1) - 1 : x0;
        for (long long x = std::max(first, 0LL); x <= std::min<long long>(last, m_width - 1); ++x)
            m_pixels[index(static_cast<int>(x), y0)] = pen;
        return;
    }
    // Bresenham's walk from the start point, stopping one step short of the end.
    const long long dx = std::llabs(static_cast<long long>(x1) - x0);
    const long long dy = -std::llabs(static_cast<long long>(y1) - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    long long err = dx + dy;
    long long x = x0;
    long long y = y0;
    while (x != x1 || y != y1) {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_pixels[index(static_cast<int>(x), static_cast<int>(y))] = pen;
        // Both tests use this one value, so a step can be diagonal. From (0, 0) to (3, 1) the walk
        // draws (0, 0), (1, 0) and (2, 1).
        const long long twice = 2 * err;
        if (twice >= dy) {
            err += dy;
            x += stepX;
        }
        if (twice <= dx) {
            err += dx;
            y += stepY;
        }
    }
}

void Bitmap::rectangle(Rect r, Pixel pen, Pixel brush)
{
    if (r.empty())
        return;
    const Rect inside = clip({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
    for (int y = inside.top; !inside.empty() && y < inside.bottom; ++y)
        std::fill(m_pixels.begin() + static_cast<std::ptrdiff_t>(index(inside.left, y)),
                  m_pixels.begin() + static_cast<std::ptrdiff_t>(index(inside.left, y)) + (inside.right - inside.left),
                  brush);
    // The clipped edge only bounds the loops; the sides keep r's own coordinates, so a side
    // outside the picture is dropped by setPixel, not drawn along the border.
    const Rect edge = clip(r);
    for (int x = edge.left; x < edge.right; ++x) {
        setPixel(x, r.top, pen);
        setPixel(x, r.bottom - 1, pen);
    }
    for (int y = edge.top; y < edge.bottom; ++y) {
        setPixel(r.left, y, pen);
        setPixel(r.right - 1, y, pen);
    }
}

void Bitmap::fill(Pixel p)
{
    std::fill(m_pixels.begin(), m_pixels.end(), p);
}
