// The program's BMP reader against FLTK's, which the program once used, on
// well-formed files of every kind: both must see the same pixels. FLTK drops
// the low bits of 16-bit channels (31 of five bits becomes 248, not 255), so
// there only the bits both keep are compared; its RLE4 decoding goes wrong
// after a run of odd length, which the files below avoid.

#include <gtest/gtest.h>

#include <FL/Fl_BMP_Image.H>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../display/BmpBuilder.h"
#include "display/BmpReader.h"
#include "display/GlyphSheet.h"

namespace {

using bmptest::bmpFile;
using bmptest::Bytes;

struct WellFormed {
    const char* what;
    Bytes file;
};

// Bytes that change from pixel to pixel, so that a misplaced row or pixel shows.
Bytes ramp(std::size_t size, unsigned step, unsigned modulo = 256)
{
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i)
        b[i] = static_cast<std::uint8_t>((i * step + i / 7) % modulo);
    return b;
}

Bytes grey(unsigned entries)
{
    Bytes p;
    for (unsigned i = 0; i < entries; ++i)
        p.insert(p.end(), {static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 7),
                           static_cast<std::uint8_t>(i * 3), 0});
    return p;
}

std::vector<WellFormed> wellFormedFiles()
{
    const auto& sheet = builtinSheetBmp();
    // RLE8: on each of 3 rows of 9 pixels, a run, an absolute run of 3,
    // another run, the end of the line; then the end of the picture.
    const Bytes rle8 = {2, 5, 0, 3, 1, 2, 3, 0, 4, 9, 0, 0, 9, 7, 0, 0, 3, 1, 0, 3, 4, 5, 6, 0, 3, 2, 0, 0, 0, 1};
    // FLTK carries the nibble phase from one RLE4 run into the next, where
    // the format starts every run with the high nibble, so the runs here are
    // all of even length.
    const Bytes rle4 = {4, 0x12, 0, 4, 0x34, 0x56, 2, 0x77, 0, 0, 10, 0x1F, 0, 0, 0, 1};
    return {
        {"the built-in sheet", Bytes(sheet.begin(), sheet.end())},
        {"1 bit, 13 x 5", bmpFile(40, 13, 5, 1, 0, 2, {}, grey(2), ramp(20, 37))},
        {"4 bits, 7 x 3", bmpFile(40, 7, 3, 4, 0, 16, {}, grey(16), ramp(12, 29))},
        {"8 bits, 5 x 4, top-down", bmpFile(40, 5, -4, 8, 0, 0, {}, grey(256), ramp(32, 13))},
        {"24 bits, 5 x 3", bmpFile(40, 5, 3, 24, 0, 0, {}, {}, ramp(48, 11))},
        {"32 bits, 3 x 3", bmpFile(40, 3, 3, 32, 0, 0, {}, {}, ramp(36, 17))},
        {"16 bits 5-5-5, 3 x 2", bmpFile(40, 3, 2, 16, 0, 0, {}, {}, ramp(16, 23, 128))},
        {"16 bits 5-6-5, 3 x 2", bmpFile(40, 3, 2, 16, 3, 0, {0xF800, 0x07E0, 0x001F}, {}, ramp(16, 23))},
        {"RLE8, 9 x 3", bmpFile(40, 9, 3, 8, 1, 10, {}, grey(10), rle8)},
        {"RLE4, 10 x 2", bmpFile(40, 10, 2, 4, 2, 16, {}, grey(16), rle4)},
        {"old header, 24 bits", bmpFile(12, 2, 2, 24, 0, 0, {}, {}, ramp(16, 41))},
        {"200 x 30", bmpFile(40, 200, 30, 24, 0, 0, {}, {}, ramp(200 * 3 * 30, 7))},
    };
}

TEST(BmpReaderAgainstFltk, SamePixelsOnWellFormedFiles)
{
    for (const WellFormed& c : wellFormedFiles()) {
        char name[] = "/tmp/abacino-fltk-XXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, c.file.data(), c.file.size()), static_cast<ssize_t>(c.file.size()));
        close(fd);
        Fl_BMP_Image theirs(name);
        std::remove(name);
        const auto ours = decodeBmp(c.file, 1000, 1000);
        ASSERT_EQ(theirs.fail(), 0) << c.what;
        ASSERT_TRUE(ours.has_value()) << c.what;
        ASSERT_EQ(ours->width(), theirs.w()) << c.what;
        ASSERT_EQ(ours->height(), theirs.h()) << c.what;
        const bool sixteen = c.file[28] == 16;
        const std::uint8_t keep = sixteen ? 0xF8 : 0xFF;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(theirs.data()[0]);
        const int d = theirs.d();
        for (int y = 0; y < theirs.h(); ++y)
            for (int x = 0; x < theirs.w(); ++x) {
                const std::uint8_t* p = bytes + (static_cast<std::ptrdiff_t>(y) * theirs.w() + x) * d;
                const Pixel fltk = d >= 3 ? rgb(p[0], p[1], p[2]) : rgb(p[0], p[0], p[0]);
                const Pixel mine = ours->pixel(x, y);
                const Pixel mask = rgb(keep, sixteen ? 0xF8 & (c.file[30] == 3 ? 0xFC : 0xF8) : 0xFF, keep);
                ASSERT_EQ(mine & mask, fltk & mask) << c.what << " at " << x << ", " << y;
            }
    }
}

} // namespace
