// Fuzz target of loading a glyph sheet: any bytes as the chosen file, read
// with loadBmpPicture and, when that succeeds, copied into the sheet as the
// "L" key does. Either the sheet takes the picture's top-left pixels where
// the picture has them and keeps its own elsewhere, or the load fails with a
// text naming the file and neither the picture nor the sheet has changed. A
// file announcing more than 16 Mi pixels must fail; that it fails before
// anything that size is allocated is the runner's -malloc_limit_mb. A broken
// property aborts.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/Bitmap.h"
#include "display/GlyphSheet.h"
#include "gui/SheetLoader.h"

namespace {

constexpr long long largestPixels = 16LL * 1024 * 1024;

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "Broken property: %s\n", what);
    std::abort();
}

// The file lives in memory, reached by a path like any chosen file.
const std::string& filePath()
{
    static const std::string path = [] {
        const int fd = memfd_create("sheet.bmp", 0);
        if (fd < 0)
            broken("no memory file could be made");
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

void writeFile(const std::uint8_t* data, std::size_t size)
{
    const int fd = std::stoi(filePath().substr(std::string("/proc/self/fd/").size()));
    if (ftruncate(fd, 0) != 0 || (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)))
        broken("the memory file could not be written");
}

std::uint32_t le(const std::uint8_t* p, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

// The picture size a BMP reader takes from the header: 16-bit fields in the
// old headers shorter than 40 bytes, signed 32-bit ones (a negative height
// meaning top-down rows) in the newer ones.
long long announcedPixels(const std::uint8_t* data, std::size_t size)
{
    if (size < 26 || data[0] != 'B' || data[1] != 'M')
        return 0;
    const std::uint32_t infoSize = le(data + 14, 4);
    if (infoSize < 40)
        return static_cast<long long>(le(data + 18, 2)) * le(data + 20, 2);
    const auto w = static_cast<std::int32_t>(le(data + 18, 4));
    const auto h = static_cast<std::int32_t>(le(data + 22, 4));
    return std::llabs(static_cast<long long>(w)) * std::llabs(static_cast<long long>(h));
}

// A sheet that differs from any picture's black: every pixel its own colour.
Bitmap startingSheet()
{
    Bitmap s(sheet::width, sheet::height);
    for (int y = 0; y < sheet::height; ++y)
        for (int x = 0; x < sheet::width; ++x)
            s.setPixel(x, y, rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 77));
    return s;
}

void checkSheet(const Bitmap& sheetNow, const Bitmap& old, const Bitmap& picture)
{
    if (sheetNow.width() != sheet::width || sheetNow.height() != sheet::height)
        broken("the sheet changed its size");
    for (int y = 0; y < sheet::height; ++y)
        for (int x = 0; x < sheet::width; ++x) {
            const Pixel expected = picture.contains(x, y) ? picture.pixel(x, y) : old.pixel(x, y);
            if (sheetNow.pixel(x, y) != expected)
                broken("a sheet pixel is neither the picture's nor the old one");
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Bitmap oldSheet = startingSheet();
    const Bitmap untouched(3, 2, rgb(1, 2, 3));
    writeFile(data, size);

    Bitmap picture = untouched;
    Bitmap sheetNow = oldSheet;
    const Outcome outcome = loadBmpPicture(filePath(), picture);
    if (outcome) {
        if (outcome->text.find(filePath()) == std::string::npos)
            broken("the failure does not name the file");
        if (!(picture == untouched))
            broken("a failed load changed the picture");
        return 0;
    }
    if (announcedPixels(data, size) > largestPixels)
        broken("a picture of more than 16 Mi pixels was loaded");
    if (picture.width() <= 0 || picture.height() <= 0
        || static_cast<long long>(picture.width()) * picture.height() > largestPixels)
        broken("a loaded picture has no pixels or too many");
    copyPictureIntoSheet(sheetNow, picture);
    checkSheet(sheetNow, oldSheet, picture);
    return 0;
}
