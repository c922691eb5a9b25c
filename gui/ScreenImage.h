#pragma once
// A block of a picture put straight into a shown window: its pixels turned
// into the X server's own layout and sent in one PutImage request, with no
// clipping or graphics-context change around it, as the strip does for the
// few cells that change each second. Only the common visual is taken, 24-bit
// true colour in 32-bit pixels; for any other FLTK draws as before.

#include <X11/Xlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/Bitmap.h"
#include "display/PageAligned.h"

class Fl_Window;

class ScreenImage {
public:
    ScreenImage() = default;
    ScreenImage(const ScreenImage&) = delete;
    ScreenImage& operator=(const ScreenImage&) = delete;
    ~ScreenImage();

    // Whether put can send to windows of the display's visual.
    bool usable();

    // Sends the block of the picture to the same place in the shown window;
    // only when usable() says so. The request waits in Xlib's buffer, which
    // the event loop flushes.
    void put(const Fl_Window& window, const Bitmap& picture, Rect block);

private:
    enum class Visual { unknown, usable, other };
    // The blocks wider than a few cells: through a buffer on the stack up to
    // a whole row of the surface at zoom 1, as a key's or a minute's change
    // is, through m_pixels beyond that.
    [[gnu::noinline]] void putWide(Window xid, const Bitmap& picture, Rect visible, std::size_t count);

    Visual m_visual = Visual::unknown;
    GC m_gc = nullptr;
    // The block in the server's layout, for a block larger than a row of the
    // surface at zoom 1, which only an enlarged strip sends: room for a whole
    // band of the picture as high as the block from the first put of that
    // height on, so that later puts allocate nothing; a block starts on a
    // page of its own.
    std::vector<std::uint32_t, PageAlignedAllocator<std::uint32_t>> m_pixels;
    // The pixels of a block small enough to go through the stack: three
    // cells of the clock, as a second's change of its last two digits.
    static constexpr std::size_t smallBlock = 3 * 6 * 12;
    // A row of the surface at zoom 1, 128 x 12: the most a key or a minute
    // changes there. It goes through the stack too, in a frame of its own
    // below the tick's, so that the program keeps no buffer for it.
    static constexpr std::size_t rowBlock = 128 * 12;
    // Xlib's descriptions of the last two blocks' sizes, kept for the next
    // blocks of the same sizes, and which of them was used last.
    std::array<XImage, 2> m_images{};
    std::size_t m_lately = 0;
};
