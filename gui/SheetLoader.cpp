#include "gui/SheetLoader.h"

#include <FL/Fl_BMP_Image.H>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A sheet is 192 x 26; a picture that is far larger is surely no sheet, and
// reading it would cost memory for nothing.
constexpr long long largestPixels = 16LL * 1024 * 1024;

std::int32_t readInt32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

// Looks at the headers before the BMP reader does, so that a file which
// claims an enormous picture is refused before anything is allocated for it,
// and one the reader would misread never reaches it.
Outcome checkHeader(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return fail("Cannot open " + path + ": " + std::strerror(errno));
    std::array<std::uint8_t, 54> header{};
    const std::size_t got = std::fread(header.data(), 1, header.size(), file);
    std::fclose(file);
    const std::string invalid = path + " is not a valid bitmap.";
    if (got < 26 || header[0] != 'B' || header[1] != 'M')
        return fail(invalid);
    const std::int32_t infoSize = readInt32(&header[14]);
    if (infoSize < 12 || infoSize > 124)
        return fail(invalid);
    long long width = 0;
    long long height = 0;
    int depth = 0;
    std::uint32_t colours = 0;
    if (infoSize < 40) {
        // The old OS/2 header keeps 16-bit sizes; FLTK reads every header
        // shorter than 40 bytes that way.
        width = header[18] | header[19] << 8;
        height = header[20] | header[21] << 8;
        depth = header[24] | header[25] << 8;
    } else {
        if (got < 50)
            return fail(invalid);
        width = readInt32(&header[18]);
        height = std::llabs(readInt32(&header[22]));
        depth = header[28] | header[29] << 8;
        colours = static_cast<std::uint32_t>(readInt32(&header[46]));
    }
    // FLTK's reader keeps a 256-entry palette on the stack and trusts the
    // file's count of colours, and it leaves pixels of a depth it cannot
    // decode unset: such files are refused here.
    const bool knownDepth = depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
    if (width <= 0 || height <= 0 || width * height > largestPixels || !knownDepth || colours > 256)
        return fail(invalid);
    return {};
}

} // namespace

Outcome loadBmpPicture(const std::string& path, Bitmap& picture)
{
    if (auto failure = checkHeader(path))
        return failure;
    Fl_BMP_Image image(path.c_str());
    if (image.fail() || image.w() <= 0 || image.h() <= 0 || image.count() < 1 || !image.data()[0])
        return fail(path + " is not a valid bitmap.");
    const int depth = image.d();
    const int lineSize = image.ld() ? image.ld() : image.w() * depth;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.data()[0]);
    picture = Bitmap(image.w(), image.h());
    for (int y = 0; y < image.h(); ++y) {
        const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * lineSize;
        for (int x = 0; x < image.w(); ++x) {
            const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * depth;
            picture.setPixel(x, y, depth >= 3 ? rgb(p[0], p[1], p[2]) : rgb(p[0], p[0], p[0]));
        }
    }
    return {};
}
