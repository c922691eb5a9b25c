// Glyph-sheet files that FLTK's BMP reader cannot be trusted with: each must
// be refused by loadBmpPicture with the file named, before the reader sees
// it. The fuzz target found them; the well-formed files beside them must
// still load pixel for pixel.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../display/BmpBuilder.h"
#include "display/Bitmap.h"
#include "display/GlyphSheet.h"
#include "gui/SheetLoader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// What a BMP file's headers hold, for the cases below to vary.
struct Header {
    std::uint32_t infoSize = 40;
    std::int32_t width = 2;
    std::int32_t height = 2;
    std::uint16_t depth = 24;
    std::uint32_t coloursUsed = 0;
};

// The file: headers, palette and pixel bytes, with the pixel offset set
// after the palette.
Bytes bmpFile(const Header& h, const Bytes& palette, const Bytes& pixels)
{
    Bytes info;
    if (h.infoSize < 40) {
        put32(info, h.infoSize);
        put16(info, static_cast<std::uint32_t>(h.width));
        put16(info, static_cast<std::uint32_t>(h.height));
        put16(info, 1);
        put16(info, h.depth);
    } else {
        put32(info, h.infoSize);
        put32(info, static_cast<std::uint32_t>(h.width));
        put32(info, static_cast<std::uint32_t>(h.height));
        put16(info, 1);
        put16(info, h.depth);
        put32(info, 0); // no compression
        put32(info, static_cast<std::uint32_t>(pixels.size()));
        put32(info, 0);
        put32(info, 0);
        put32(info, h.coloursUsed);
        put32(info, 0);
    }
    Bytes file = {'B', 'M'};
    const auto offset = static_cast<std::uint32_t>(14 + info.size() + palette.size());
    put32(file, offset + static_cast<std::uint32_t>(pixels.size()));
    put32(file, 0);
    put32(file, offset);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), palette.begin(), palette.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

class TempFile {
public:
    explicit TempFile(const Bytes& bytes)
    {
        char name[] = "/tmp/abacino-sheet-XXXXXX";
        const int fd = mkstemp(name);
        EXPECT_GE(fd, 0);
        m_path = name;
        EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
    }
    ~TempFile() { std::remove(m_path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

Bytes builtinSheetBmpCopy()
{
    const auto& b = builtinSheetBmp();
    return Bytes(b.begin(), b.end());
}

struct HostileCase {
    const char* what;
    Bytes file;
};

// A palette of that many 4-byte entries, all a light grey.
Bytes palette(std::size_t entries)
{
    return Bytes(entries * 4, 0xC0);
}

TEST(SheetLoaderFaults, RefusesHeadersTheReaderMisreads)
{
    const std::vector<HostileCase> cases = {
        // The reader keeps its palette in a 256-entry array on the stack and
        // reads as many entries as the header says into it.
        {"300 palette entries, all present", bmpFile({40, 1, 1, 8, 300}, palette(300), Bytes(4, 0))},
        // It reads palette entries one by one until the count is reached,
        // long after the file has ended.
        {"a palette count of 100 million", bmpFile({40, 1, 1, 8, 100000000}, {}, Bytes(4, 0))},
        // It skips the header's announced length byte by byte.
        {"an information header of 16 MB", bmpFile({0x01000000, 2, 2, 24, 0}, {}, Bytes(16, 0))},
        // A depth it has no decoder for leaves the picture's memory as it
        // was allocated, unset.
        {"7 bits a pixel", bmpFile({40, 2, 2, 7, 0}, palette(128), Bytes(16, 0))},
        {"an old header with 2 bits a pixel", bmpFile({12, 2, 2, 2, 0}, Bytes(12, 0), Bytes(8, 0))},
    };
    for (const HostileCase& c : cases) {
        const TempFile file(c.file);
        Bitmap picture(3, 1, colour::aqua);
        const Outcome outcome = loadBmpPicture(file.path(), picture);
        ASSERT_TRUE(outcome.has_value()) << c.what << ": loaded as a " << picture.width() << " x " << picture.height()
                                         << " picture";
        EXPECT_NE(outcome->text.find(file.path()), std::string::npos) << c.what << ": " << outcome->text;
        EXPECT_EQ(picture, Bitmap(3, 1, colour::aqua)) << c.what << ": the picture changed";
    }
}

struct GoodCase {
    const char* what;
    Bytes file;
    Pixel topLeft;
    Pixel topRight;
};

TEST(SheetLoaderFaults, WellFormedFilesStillLoad)
{
    // Rows are stored bottom-up, pixels as blue, green, red; each row is
    // padded to four bytes.
    const Bytes rgbPixels = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    Bytes fullPalette = palette(256);
    fullPalette[4 * 1 + 2] = 128; // entry 1: dark red
    fullPalette[4 * 1 + 1] = 0;
    fullPalette[4 * 1 + 0] = 0;
    const Bytes indexedPixels = {0, 0, 0, 0, 1, 0, 0, 0};
    const std::vector<GoodCase> cases = {
        {"24 bits a pixel", bmpFile({40, 2, 2, 24, 0}, {}, rgbPixels), rgb(0, 0, 255), rgb(255, 255, 255)},
        {"a full palette of 256", bmpFile({40, 2, 2, 8, 256}, fullPalette, indexedPixels), colour::darkRed,
         rgb(192, 192, 192)},
        {"a palette counted by the depth", bmpFile({40, 2, 2, 8, 0}, fullPalette, indexedPixels), colour::darkRed,
         rgb(192, 192, 192)},
    };
    for (const GoodCase& c : cases) {
        const TempFile file(c.file);
        Bitmap picture;
        const Outcome outcome = loadBmpPicture(file.path(), picture);
        ASSERT_FALSE(outcome.has_value()) << c.what << ": " << outcome->text;
        ASSERT_EQ(picture.width(), 2) << c.what;
        ASSERT_EQ(picture.height(), 2) << c.what;
        EXPECT_EQ(picture.pixel(0, 0), c.topLeft) << c.what;
        EXPECT_EQ(picture.pixel(1, 0), c.topRight) << c.what;
    }
}

TEST(SheetLoaderFaults, RefusesWhatIsNotARegularFileWithoutWaiting)
{
    // A named pipe with no writer would hold a blocking open for good.
    const std::string fifo = "/tmp/abacino-sheet-fifo-" + std::to_string(getpid());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/tmp"), std::string("/dev/zero")}) {
        Bitmap picture(3, 1, colour::aqua);
        const Outcome outcome = loadBmpPicture(path, picture);
        ASSERT_TRUE(outcome.has_value()) << path;
        EXPECT_EQ(outcome->text, path + " is not a valid bitmap.");
        EXPECT_EQ(picture, Bitmap(3, 1, colour::aqua)) << path;
    }
    std::remove(fifo.c_str());
    Bitmap picture;
    const Outcome missing = loadBmpPicture("/nonexistent/sheet.bmp", picture);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->text, "Cannot open /nonexistent/sheet.bmp: No such file or directory");
}

TEST(SheetLoaderFaults, RefusesBrokenFilesOnceTakenSilently)
{
    using bmptest::bmpFile;
    const Bytes sheet8 = builtinSheetBmpCopy();
    const Bytes twoColours = bmptest::paletteOf({0x000000, 0xFFFFFF});
    const std::vector<HostileCase> cases = {
        {"headers only", Bytes(sheet8.begin(), sheet8.begin() + 54)},
        {"headers and palette only", Bytes(sheet8.begin(), sheet8.begin() + 1078)},
        {"cut in half", Bytes(sheet8.begin(), sheet8.begin() + 3035)},
        {"a pixel offset past the end", bmpFile(40, 2, 2, 24, 0, 0, {}, {}, Bytes(16, 0), 100000)},
        {"4096 x 4096 in 5 KB", bmpFile(40, 4096, 4096, 8, 0, 2, {}, twoColours, Bytes(5000, 0))},
        {"an index beyond a short palette", bmpFile(40, 2, 1, 8, 0, 2, {}, twoColours, {0, 7, 0, 0})},
        {"an RLE index beyond a short palette", bmpFile(40, 2, 1, 8, 1, 2, {}, twoColours, {2, 9, 0, 1})},
    };
    for (const HostileCase& c : cases) {
        const TempFile file(c.file);
        Bitmap picture(3, 1, colour::aqua);
        const Outcome outcome = loadBmpPicture(file.path(), picture);
        ASSERT_TRUE(outcome.has_value()) << c.what;
        EXPECT_EQ(outcome->text, file.path() + " is not a valid bitmap.") << c.what;
        EXPECT_EQ(picture, Bitmap(3, 1, colour::aqua)) << c.what;
    }
}

TEST(SheetLoaderFaults, AnRleStreamEndingEarlyLeavesIndexZero)
{
    // Ten pixels of index 1 on the bottom row, then the end of the bitmap:
    // the same picture every time, index 0 wherever the stream did not
    // reach. Without its end code the stream is a file cut short, refused.
    const auto palette = bmptest::paletteOf({0x000080, 0xFFFFFF});
    const TempFile cut(bmptest::bmpFile(40, 192, 26, 8, 1, 2, {}, palette, {10, 1}));
    Bitmap refused(3, 1, colour::aqua);
    const Outcome outcome = loadBmpPicture(cut.path(), refused);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->text, cut.path() + " is not a valid bitmap.");
    EXPECT_EQ(refused, Bitmap(3, 1, colour::aqua));
    const Bytes file = bmptest::bmpFile(40, 192, 26, 8, 1, 2, {}, palette, {10, 1, 0, 1});
    const TempFile temp(file);
    Bitmap first;
    Bitmap second;
    ASSERT_FALSE(loadBmpPicture(temp.path(), first).has_value());
    ASSERT_FALSE(loadBmpPicture(temp.path(), second).has_value());
    EXPECT_EQ(first, second);
    ASSERT_EQ(first.width(), 192);
    ASSERT_EQ(first.height(), 26);
    EXPECT_EQ(first.pixel(9, 25), colour::white);
    EXPECT_EQ(first.pixel(10, 25), colour::navy);
    EXPECT_EQ(first.pixel(0, 0), colour::navy);
}

} // namespace
