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

[[gnu::hot]] void ScreenImage::put(const Fl_Window& window, const Bitmap& picture, Rect block)
{
    const Rect visible{std::max(block.left, 0), std::max(block.top, 0), std::min(block.right, picture.width()),
                       std::min(block.bottom, picture.height())};
    const Window xid = fl_xid(&window);
    if (visible.empty() || xid == 0)
        return;
    const int width = visible.right - visible.left;
    const int height = visible.bottom - visible.top;
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (m_pixels.size() < count)
        m_pixels.resize(std::max(count, static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(height)));

    // The few cells most seconds send are turned into the server's layout
    // on the stack, in pages the tick touches anyway, not in a page of the
    // buffer's that only they would touch; Xlib has copied or sent the
    // pixels when XPutImage returns. A wider block goes through the buffer.
    std::uint32_t nearby[smallBlock];
    std::uint32_t* const pixels = count <= smallBlock ? nearby : m_pixels.data();
    std::uint32_t* out = pixels;
    for (int y = visible.top; y < visible.bottom; ++y) {
        const Pixel* row = picture.data() + static_cast<std::ptrdiff_t>(y) * picture.width();
        for (int x = visible.left; x < visible.right; ++x) {
            const Pixel p = row[x];
            *out++ = std::uint32_t{redOf(p)} << 16 | std::uint32_t{greenOf(p)} << 8 | blueOf(p);
        }
    }

    if (!m_gc)
        m_gc = XCreateGC(fl_display, xid, 0, nullptr);
    if (m_image.width != width || m_image.height != height) {
        m_image = XImage{};
        m_image.width = width;
        m_image.height = height;
        m_image.format = ZPixmap;
        m_image.byte_order = LSBFirst;
        m_image.bitmap_unit = 32;
        m_image.bitmap_bit_order = LSBFirst;
        m_image.bitmap_pad = 32;
        m_image.depth = 24;
        m_image.bytes_per_line = width * 4;
        m_image.bits_per_pixel = 32;
        m_image.red_mask = 0xff0000;
        m_image.green_mask = 0xff00;
        m_image.blue_mask = 0xff;
        XInitImage(&m_image);
    }
    m_image.data = reinterpret_cast<char*>(pixels);
    XPutImage(fl_display, xid, m_gc, &m_image, 0, 0, visible.left, visible.top, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
}
