#pragma once
// Builds BMP file images byte by byte for the reader's tests: the headers
// from a few fields, then the masks, palette and pixel bytes as given.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace bmptest {

using Bytes = std::vector<std::uint8_t>;

struct BmpSpec {
    std::uint32_t infoSize = 40; // 12 for the old OS/2 header
    std::int32_t width = 2;
    std::int32_t height = 2; // negative: rows stored top-down
    std::uint16_t depth = 24;
    std::uint32_t compression = 0; // 1 RLE8, 2 RLE4, 3 bit fields
    std::uint32_t coloursUsed = 0;
    std::vector<std::uint32_t> masks; // after a 40-byte header, or inside a longer one
    Bytes palette;                    // entries of 4 bytes (3 for the old header): blue, green, red[, 0]
    Bytes pixels;
    std::optional<std::uint32_t> pixelOffset; // default: right after the palette
};

inline void put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

inline Bytes bmpBytes(const BmpSpec& s)
{
    Bytes info;
    put32(info, s.infoSize);
    if (s.infoSize == 12) {
        put16(info, static_cast<std::uint32_t>(s.width));
        put16(info, static_cast<std::uint32_t>(s.height));
        put16(info, 1);
        put16(info, s.depth);
    } else {
        put32(info, static_cast<std::uint32_t>(s.width));
        put32(info, static_cast<std::uint32_t>(s.height));
        put16(info, 1);
        put16(info, s.depth);
        put32(info, s.compression);
        put32(info, static_cast<std::uint32_t>(s.pixels.size()));
        put32(info, 2835);
        put32(info, 2835);
        put32(info, s.coloursUsed);
        put32(info, 0);
        const bool inside = s.infoSize > 40;
        for (const std::uint32_t m : s.masks)
            put32(info, m);
        if (inside)
            info.resize(s.infoSize, 0);
    }
    Bytes file = {'B', 'M'};
    const auto offset = s.pixelOffset.value_or(static_cast<std::uint32_t>(14 + info.size() + s.palette.size()));
    put32(file, static_cast<std::uint32_t>(14 + info.size() + s.palette.size() + s.pixels.size()));
    put32(file, 0);
    put32(file, offset);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), s.palette.begin(), s.palette.end());
    if (offset > file.size() && offset <= file.size() + 1024)
        file.resize(offset, 0);
    file.insert(file.end(), s.pixels.begin(), s.pixels.end());
    return file;
}

// A palette of the given colours, as 4-byte entries.
inline Bytes paletteOf(std::initializer_list<std::uint32_t> rgbs)
{
    Bytes p;
    for (const std::uint32_t c : rgbs) {
        p.push_back(static_cast<std::uint8_t>(c));       // blue
        p.push_back(static_cast<std::uint8_t>(c >> 8));  // green
        p.push_back(static_cast<std::uint8_t>(c >> 16)); // red
        p.push_back(0);
    }
    return p;
}

// The file of a spec, its fields in the order above.
inline Bytes bmpFile(std::uint32_t infoSize, std::int32_t width, std::int32_t height, std::uint16_t depth,
                     std::uint32_t compression, std::uint32_t coloursUsed, std::vector<std::uint32_t> masks,
                     Bytes palette, Bytes pixels, std::optional<std::uint32_t> pixelOffset = std::nullopt)
{
    return bmpBytes(BmpSpec{infoSize, width, height, depth, compression, coloursUsed, std::move(masks),
                            std::move(palette), std::move(pixels), pixelOffset});
}

} // namespace bmptest
