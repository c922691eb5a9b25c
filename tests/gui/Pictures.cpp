/*
 * Builds, compares, stores and reads back the pictures the window tests work with. Pictures
 * computed pixel by pixel go through paint, both the test pattern and the copy of a window's
 * content. To wait for a window, shownPicture reads it again and again while events are handled,
 * and returns the last reading whether or not it matched, so that samePicture can then tell how it
 * differs.
 */
#include "tests/gui/Pictures.h"

#include "tests/gui/Waiting.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <vector>

namespace {

std::string describe(Pixel p)
{
    std::ostringstream text;
    // The int{} makes each channel print as a number; an 8-bit value would go to the stream as a
    // character.
    text << "rgb(" << int{redOf(p)} << "," << int{greenOf(p)} << "," << int{blueOf(p)} << ")";
    return text.str();
}

// Appends the low byte first, whatever the machine's own byte order: 40 in 4 bytes gives 40, 0, 0,
// 0. At most 4 bytes may be asked for, as a 32-bit value cannot be shifted by 32.
void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

} // namespace

::testing::AssertionResult samePicture(const Bitmap& actual, const Bitmap& expected)
{
    // Sizes are compared first, since the loops below read both pictures at the same coordinates.
    if (actual.width() != expected.width() || actual.height() != expected.height())
        return ::testing::AssertionFailure() << "the picture is " << actual.width() << " x " << actual.height()
                                             << ", expected " << expected.width() << " x " << expected.height();
    constexpr int shown = 8;
    int count = 0;
    // Starts inside out, so the first differing pixel sets all four sides. Right and bottom lie
    // one past the last pixel: a lone difference at (3, 5) gives 3, 5, 4, 6 and is reported as x 3
    // to 3, y 5 to 5.
    Rect area{actual.width(), actual.height(), 0, 0};
    std::ostringstream first;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) == expected.pixel(x, y))
                continue;
            if (count < shown)
                first << "\n  (" << x << ", " << y << "): " << describe(actual.pixel(x, y)) << ", expected "
                      << describe(expected.pixel(x, y));
            ++count;
            area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x + 1),
                    std::max(area.bottom, y + 1)};
        }
    }
    if (count == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pixels differ, within x " << area.left << " to "
                                         << area.right - 1 << ", y " << area.top << " to " << area.bottom - 1
                                         << "; the first:" << first.str();
}

Bitmap crop(const Bitmap& picture, int x, int y, int w, int h)
{
    Bitmap part(w, h);
    part.copyRect(picture, x, y, w, h, 0, 0);
    return part;
}

Bitmap paint(int width, int height, const std::function<Pixel(int x, int y)>& colourAt)
{
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, colourAt(x, y));
    return picture;
}

void writeBmp(const std::string& path, const Bitmap& picture)
{
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and a row of 16, while
    // 4 pixels take 12 and need no padding.
    const int rowSize = (picture.width() * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowSize * picture.height());
    constexpr std::uint32_t headerBytes = 14 + 40;
    std::vector<std::uint8_t> out{'B', 'M'};
    putLittleEndian(out, headerBytes + pixelBytes, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, headerBytes, 4);
    putLittleEndian(out, 40, 4);
    putLittleEndian(out, static_cast<std::uint32_t>(picture.width()), 4);
    // A positive height tells readers that the bottom row comes first, which the loop over y below
    // has to keep to.
    putLittleEndian(out, static_cast<std::uint32_t>(picture.height()), 4);
    putLittleEndian(out, 1, 2);  // planes
    putLittleEndian(out, 24, 2); // bits a pixel
    putLittleEndian(out, 0, 4);  // no compression
    putLittleEndian(out, pixelBytes, 4);
    putLittleEndian(out, 2835, 4); // 72 dots an inch
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 0, 4);
    for (int y = picture.height() - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Pixel p = picture.pixel(x, y);
            // BMP keeps the channels in the order blue, green, red.
            out.push_back(blueOf(p));
            out.push_back(greenOf(p));
            out.push_back(redOf(p));
        }
        out.resize(out.size() + static_cast<std::size_t>(rowSize - picture.width() * 3), 0);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

Bitmap screenPicture(Fl_Window& window)
{
    // fl_read_image reads from the current window, so this one is made current first. It gives 3
    // bytes a pixel, row by row: in a window 10 wide, pixel (2, 1) starts at byte 36.
    window.make_current();
    std::vector<std::uint8_t> rgbBytes(static_cast<std::size_t>(window.w() * window.h() * 3));
    fl_read_image(rgbBytes.data(), 0, 0, window.w(), window.h());
    return paint(window.w(), window.h(), [&](int x, int y) {
        const std::uint8_t* p = &rgbBytes[static_cast<std::size_t>((y * window.w() + x) * 3)];
        return rgb(p[0], p[1], p[2]);
    });
}

Bitmap patternPicture(int width, int height)
{
    // A step to the right changes red and a step down changes green. The remainders keep the
    // channels within 1 to 200, 3 to 202 and 5 to 204, so none overflows its byte: (201, 30) gives
    // 2, 13, 96.
    return paint(width, height, [](int x, int y) {
        return rgb(static_cast<std::uint8_t>(1 + x % 200), static_cast<std::uint8_t>(3 + 7 * y % 200),
                   static_cast<std::uint8_t>(5 + (x + 3 * y) % 200));
    });
}

Bitmap shownPicture(Fl_Window& window, const Bitmap& expected, Rect covered)
{
    Bitmap shown;
    handleEventsUntil([&] {
        shown = screenPicture(window);
        // Blacked out before the comparison, as the expected picture has the same block black
        // already.
        shown.rectangle(covered, colour::black, colour::black);
        return shown == expected;
    });
    return shown;
}
