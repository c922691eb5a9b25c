// FLTK's description of a shown window (Fl_X in FL/x.H), read here for
// what the tick needs of it without a call into FLTK's code.
#define FL_INTERNALS

#include "gui/ScreenImage.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <X11/Xutil.h>

#include <algorithm>

namespace {

// The bits each pixel of the given depth takes in the X server's images.
int bitsPerPixel(Display* display, int depth)
{
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    int bits = 0;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth)
            bits = formats[i].bits_per_pixel;
    if (formats)
        XFree(formats);
    return bits;
}

} // namespace

ScreenImage::~ScreenImage()
{
    if (m_gc && fl_display)
        XFreeGC(fl_display, m_gc);
}

[[gnu::hot]] bool ScreenImage::usable()
{
    if (m_visual == Visual::unknown) {
        // This visual takes each pixel as the 32-bit word 0x00RRGGBB.
        const XVisualInfo* visual = fl_visual;
        const bool trueColour24 = visual && visual->c_class == TrueColor && visual->depth == 24
            && visual->red_mask == 0xff0000 && visual->green_mask == 0xff00 && visual->blue_mask == 0xff;
        m_visual = trueColour24 && bitsPerPixel(fl_display, 24) == 32 ? Visual::usable : Visual::other;
    }
    return m_visual == Visual::usable;
}

namespace {

// Turns the block of the picture into the server's layout, row after row.
[[gnu::always_inline]] inline void convert(const Bitmap& picture, Rect block, std::uint32_t* out)
{
    for (int y = block.top; y < block.bottom; ++y) {
        const Pixel* row = picture.data() + static_cast<std::ptrdiff_t>(y) * picture.width();
        for (int x = block.left; x < block.right; ++x) {
            const Pixel p = row[x];
            *out++ = std::uint32_t{redOf(p)} << 16 | std::uint32_t{greenOf(p)} << 8 | blueOf(p);
        }
    }
}

// Xlib's description of a block of the given size: one of the two kept,
// or the one used less lately made anew. A second's change is one cell or,
// at each tenth second, two, so both sizes stay described and Xlib's
// XInitImage, code and data of its own, runs only when a third size comes.
[[gnu::always_inline]] inline XImage& describe(std::array<XImage, 2>& images, std::size_t& lately, int width,
                                               int height)
{
    for (std::size_t i = 0; i < images.size(); ++i)
        if (images[i].width == width && images[i].height == height) {
            lately = i;
            return images[i];
        }
    lately = 1 - lately;
    XImage& image = images[lately];
    image = XImage{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    image.byte_order = LSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = LSBFirst;
    image.bitmap_pad = 32;
    image.depth = 24;
    image.bytes_per_line = width * 4;
    image.bits_per_pixel = 32;
    image.red_mask = 0xff0000;
    image.green_mask = 0xff00;
    image.blue_mask = 0xff;
    XInitImage(&image);
    return image;
}

// Sends pixels in the server's layout to the block's place in the window,
// with the graphics context and the image descriptions kept for the next.
[[gnu::always_inline]] inline void send(GC& gc, std::array<XImage, 2>& images, std::size_t& lately, Window xid,
                                        std::uint32_t* pixels, Rect visible)
{
    const int width = visible.right - visible.left;
    const int height = visible.bottom - visible.top;
    if (!gc)
        gc = XCreateGC(fl_display, xid, 0, nullptr);
    XImage& image = describe(images, lately, width, height);
    image.data = reinterpret_cast<char*>(pixels);
    XPutImage(fl_display, xid, gc, &image, 0, 0, visible.left, visible.top, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
}

} // namespace

[[gnu::hot]] void ScreenImage::put(const Fl_Window& window, const Bitmap& picture, Rect block)
{
    const Rect visible{std::max(block.left, 0), std::max(block.top, 0), std::min(block.right, picture.width()),
                       std::min(block.bottom, picture.height())};
    // FLTK's fl_xid says the same from a page of its code that a tick
    // would touch for it alone.
    const Fl_X* shown = Fl_X::i(&window);
    const Window xid = shown ? shown->xid : 0;
    if (visible.empty() || xid == 0)
        return;
    const auto count = static_cast<std::size_t>(visible.right - visible.left)
        * static_cast<std::size_t>(visible.bottom - visible.top);
    if (count > smallBlock) {
        putWide(xid, picture, visible, count);
        return;
    }
    // The few cells most seconds send are turned into the server's layout
    // on the stack, in pages the tick touches anyway, not in a page of a
    // buffer's that only they would touch; Xlib has copied or sent the
    // pixels when XPutImage returns.
    std::uint32_t nearby[smallBlock];
    convert(picture, visible, nearby);
    send(m_gc, m_images, m_lately, xid, nearby, visible);
}

void ScreenImage::putWide(Window xid, const Bitmap& picture, Rect visible, std::size_t count)
{
    if (count <= rowBlock) {
        std::uint32_t row[rowBlock];
        convert(picture, visible, row);
        send(m_gc, m_images, m_lately, xid, row, visible);
        return;
    }
    const auto height = static_cast<std::size_t>(visible.bottom - visible.top);
    if (m_pixels.size() < count)
        m_pixels.resize(std::max(count, static_cast<std::size_t>(picture.width()) * height));
    convert(picture, visible, m_pixels.data());
    send(m_gc, m_images, m_lately, xid, m_pixels.data(), visible);
}

