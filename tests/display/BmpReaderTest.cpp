// The BMP reader: every depth and compression it knows, pixel for pixel, and
// the files it must refuse. Pictures are small enough to spell out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/AllocationCount.h"
#include "BmpBuilder.h"
#include "display/BmpReader.h"

using namespace bmptest;

namespace {

constexpr Pixel W = colour::white;
constexpr Pixel K = colour::black;
constexpr Pixel R = colour::darkRed;
constexpr Pixel N = colour::navy;

struct GoodCase {
    const char* what;
    Bytes file;
    int width;
    int height;
    std::vector<Pixel> pixels; // row by row from the top
};

std::vector<Pixel> picturePixels(const Bitmap& b)
{
    std::vector<Pixel> p;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            p.push_back(b.pixel(x, y));
    return p;
}

const Bytes twoColours = paletteOf({0x000000, 0xFFFFFF});
const Bytes fourColours = paletteOf({0x800000, 0x000080, 0xFFFFFF, 0x000000});

std::vector<GoodCase> goodCases()
{
    return {
        // Rows bottom-up, each padded to four bytes; the top row is last.
        {"1 bit", bmpFile(40, 3, 2, 1, 0, 0, {}, twoColours, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}), 3, 2, {K, W, K, W, K, W}},
        {"4 bits", bmpFile(40, 3, 1, 4, 0, 4, {}, fourColours, {0x01, 0x20, 0, 0}), 3, 1, {R, N, W}},
        {"8 bits, top-down",
         bmpFile(40, 2, -2, 8, 0, 4, {}, fourColours, {0, 1, 0, 0, 2, 3, 0, 0}),
         2,
         2,
         {R, N, W, K}},
        {"16 bits 5-5-5", bmpFile(40, 2, 1, 16, 0, 0, {}, {}, {0xFF, 0x7F, 0x10, 0x00}), 2, 1, {W, rgb(0, 0, 132)}},
        {"16 bits 5-6-5 bit fields after the header",
         bmpFile(40, 2, 1, 16, 3, 0, {0xF800, 0x07E0, 0x001F}, {}, {0x00, 0xF8, 0xE0, 0x07}),
         2,
         1,
         {rgb(255, 0, 0), rgb(0, 255, 0)}},
        {"24 bits",
         bmpFile(40, 2, 2, 24, 0, 0, {}, {}, {0, 0, 255, 255, 255, 255, 0, 0, 128, 0, 0, 0, 0, 0}),
         2,
         2,
         {N, K, rgb(255, 0, 0), W}},
        {"32 bits", bmpFile(40, 1, 1, 32, 0, 0, {}, {}, {0x00, 0x00, 0x80, 0xFF}), 1, 1, {R}},
        {"32 bits, bit fields inside a 108-byte header",
         bmpFile(108, 1, 1, 32, 3, 0, {0x000000FF, 0x0000FF00, 0x00FF0000}, {}, {0x80, 0x00, 0x00, 0x00}),
         1,
         1,
         {R}},
        {"old 12-byte header", bmpFile(12, 2, 1, 8, 0, 0, {}, {0, 0, 128, 128, 0, 0}, {1, 0, 0, 0}), 2, 1, {N, R}},
        // A run of 3, an absolute run of 3 (padded), end of line; then
        // a run of 1 and the end of the picture.
        {"RLE8",
         bmpFile(40, 6, 2, 8, 1, 4, {}, fourColours, {3, 2, 0, 3, 0, 1, 3, 0, 0, 0, 1, 1, 0, 1}),
         6,
         2,
         {N, R, R, R, R, R, W, W, W, R, N, K}},
        {"RLE4", bmpFile(40, 5, 1, 4, 2, 4, {}, fourColours, {4, 0x12, 0, 3, 0x30, 0, 0, 1}), 5, 1, {N, W, N, W, K}},
        // Delta 2 right and one row up, then a run of 1 on the top row.
        {"RLE8 with a delta",
         bmpFile(40, 3, 2, 8, 1, 4, {}, fourColours, {0, 2, 2, 1, 1, 2, 0, 1}),
         3,
         2,
         {R, R, W, R, R, R}},
        // An end-of-line past the top row ends the picture as the
        // end-of-bitmap code would: every row is there.
        {"RLE8 without an end-of-bitmap after its top row",
         bmpFile(40, 2, 2, 8, 1, 4, {}, fourColours, {1, 2, 0, 0, 2, 1, 0, 0}),
         2,
         2,
         {N, N, W, R}},
        {"a palette cut short by the pixel offset",
         bmpFile(40, 2, 1, 8, 0, 0, {}, twoColours, {1, 0, 0, 0}),
         2,
         1,
         {W, K}},
    };
}

TEST(BmpReader, DecodesEveryDepthAndCompression)
{
    for (const GoodCase& c : goodCases()) {
        const auto picture = decodeBmp(c.file, 192, 26);
        ASSERT_TRUE(picture.has_value()) << c.what;
        EXPECT_EQ(picture->width(), c.width) << c.what;
        EXPECT_EQ(picture->height(), c.height) << c.what;
        EXPECT_EQ(picturePixels(*picture), c.pixels) << c.what;
    }
}

TEST(BmpReader, KeepsOnlyTheTopLeftOfALargePicture)
{
    // 200 x 30 at 24 bits, every pixel's red its column and green its row.
    Bytes pixels;
    for (int r = 0; r < 30; ++r) {
        for (int x = 0; x < 200; ++x)
            pixels.insert(pixels.end(), {0, static_cast<std::uint8_t>(29 - r), static_cast<std::uint8_t>(x)});
    }
    const auto picture = decodeBmp(bmpFile(40, 200, 30, 24, 0, 0, {}, {}, pixels), 192, 26);
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width(), 192);
    ASSERT_EQ(picture->height(), 26);
    EXPECT_EQ(picture->pixel(0, 0), rgb(0, 0, 0));
    EXPECT_EQ(picture->pixel(191, 25), rgb(191, 25, 0));
}

struct BadCase {
    const char* what;
    Bytes file;
};

Bytes cut(Bytes b, std::size_t size)
{
    b.resize(size);
    return b;
}

std::vector<BadCase> badCases()
{
    const Bytes sheet24 = bmpFile(40, 192, 26, 24, 0, 0, {}, {}, Bytes(192 * 3 * 26, 0x80));
    const Bytes big = bmpFile(40, 4096, 4096, 8, 0, 2, {}, twoColours, Bytes(5000, 0));
    return {
        {"no bytes", {}},
        {"not a BMP", Bytes(100, 'x')},
        {"headers only", cut(sheet24, 54)},
        {"cut in half", cut(sheet24, sheet24.size() / 2)},
        {"a pixel offset past the end", bmpFile(40, 1, 1, 24, 0, 0, {}, {}, {0, 0, 0, 0}, 5000)},
        {"4096 x 4096 in 5 KB", big},
        {"more than 16 Mi pixels", bmpFile(40, 4097, 4096, 1, 0, 2, {}, twoColours, {})},
        {"an index beyond the palette", bmpFile(40, 2, 1, 8, 0, 2, {}, twoColours, {1, 2, 0, 0})},
        {"an RLE index beyond the palette", bmpFile(40, 2, 1, 8, 1, 2, {}, twoColours, {2, 5, 0, 1})},
        {"an RLE4 literal beyond the palette", bmpFile(40, 4, 1, 4, 2, 2, {}, twoColours, {0, 4, 0x01, 0x13})},
        {"more colours than the depth has", bmpFile(40, 1, 1, 1, 0, 3, {}, paletteOf({0, 0, 0}), {0, 0, 0, 0})},
        {"7 bits a pixel", bmpFile(40, 1, 1, 7, 0, 0, {}, twoColours, {0, 0, 0, 0})},
        {"JPEG inside", bmpFile(40, 1, 1, 24, 4, 0, {}, {}, {0, 0, 0, 0})},
        {"a top-down RLE stream", bmpFile(40, 1, -1, 8, 1, 2, {}, twoColours, {1, 0, 0, 1})},
        // An RLE stream that stops before its end-of-bitmap code and its top
        // row is a file cut short, as an uncompressed one is.
        {"RLE8 ending after a run", bmpFile(40, 2, 2, 8, 1, 4, {}, fourColours, {1, 2})},
        {"RLE8 ending after an end-of-line", bmpFile(40, 2, 2, 8, 1, 4, {}, fourColours, {2, 2, 0, 0})},
        {"RLE8 ending inside a code", bmpFile(40, 2, 2, 8, 1, 4, {}, fourColours, {2, 2, 0})},
        {"RLE8 ending inside a delta", bmpFile(40, 2, 2, 8, 1, 4, {}, fourColours, {0, 2, 1})},
        {"RLE8 ending inside a literal", bmpFile(40, 6, 1, 8, 1, 4, {}, fourColours, {0, 4, 1, 2, 3})},
        {"RLE4 ending inside a literal", bmpFile(40, 6, 1, 4, 2, 4, {}, fourColours, {0, 6, 0x12, 0x31})},
        {"a mask with a gap", bmpFile(40, 1, 1, 16, 3, 0, {0xF00F, 0x07E0, 0x001F}, {}, {0, 0, 0, 0})},
        {"no palette at all", bmpFile(40, 1, 1, 8, 0, 0, {}, {}, {0, 0, 0, 0})},
        {"width 0", bmpFile(40, 0, 1, 24, 0, 0, {}, {}, {})},
        {"an unknown header size", bmpFile(20, 1, 1, 24, 0, 0, {}, {}, {0, 0, 0, 0})},
    };
}

TEST(BmpReader, RefusesWhatTheFormatDoesNotDefine)
{
    for (const BadCase& c : badCases())
        EXPECT_FALSE(decodeBmp(c.file, 192, 26).has_value()) << c.what;
}

// A compressed sheet cut to a quarter of its pixel data once loaded with
// the other three quarters in palette colour 0.
TEST(BmpReader, RefusesAnRleSheetCutShortThatWholeLoads)
{
    // 26 rows of 192 pixels, each two runs of 96 and an end-of-line, then
    // the end-of-bitmap code.
    Bytes rows;
    for (int row = 0; row < 26; ++row)
        rows.insert(rows.end(), {96, 0, 96, 1, 0, 0});
    rows.insert(rows.end(), {0, 1});
    const Bytes sheet = bmpFile(40, 192, 26, 8, 1, 2, {}, twoColours, rows);
    const auto whole = decodeBmp(sheet, 192, 26);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->pixel(191, 0), W);
    const std::size_t headers = sheet.size() - rows.size();
    for (const std::size_t kept : {rows.size() / 4, rows.size() - 4})
        EXPECT_FALSE(decodeBmp(cut(sheet, headers + kept), 192, 26).has_value()) << kept << " bytes of pixels";
}

TEST(BmpReader, RefusesAnEnormousPictureBeforeAllocatingAnything)
{
    const Bytes file = bmpFile(40, 4096, 4096, 24, 0, 0, {}, {}, Bytes(5000, 0));
    const long before = allocationCount();
    EXPECT_FALSE(decodeBmp(file, 4096, 4096).has_value());
    EXPECT_EQ(allocationCount() - before, 0);
}

TEST(BmpReader, GivesTheSamePictureEveryTime)
{
    // An early end and a short palette once left pixels unset.
    const Bytes file = bmpFile(40, 192, 26, 8, 1, 2, {}, twoColours, {10, 1, 0, 0, 5, 1, 0, 1});
    const auto first = decodeBmp(file, 192, 26);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first, decodeBmp(file, 192, 26));
    EXPECT_EQ(first->pixel(0, 25), W);
    EXPECT_EQ(first->pixel(10, 25), K);
    EXPECT_EQ(first->pixel(4, 24), W);
    EXPECT_EQ(first->pixel(100, 0), K);
}

} // namespace
