#include "display/BmpReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace {

using Bytes = std::span<const std::uint8_t>;

enum class Compression { none, rle8, rle4, bitFields };

// One colour channel of a 16- or 32-bit pixel: its bits in the pixel and how
// many there are.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
};

// What the headers say, checked against the length of the file.
struct Layout {
    long long width = 0;
    long long height = 0;
    bool topDown = false;
    int depth = 0;
    Compression compression = Compression::none;
    std::array<Channel, 3> channels{}; // red, green, blue
    std::array<Pixel, 256> palette{};
    int paletteSize = 0;
    std::size_t pixelOffset = 0;
};

std::uint32_t le16(Bytes b, std::size_t at)
{
    return b[at] | std::uint32_t{b[at + 1]} << 8;
}
std::uint32_t le32(Bytes b, std::size_t at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

// A mask's bits must lie side by side: 0x7C00 is five bits from bit 10.
std::optional<Channel> channelOf(std::uint32_t mask)
{
    if (mask == 0)
        return Channel{};
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    if (bits != 32 - shift - std::countl_zero(mask))
        return std::nullopt;
    return Channel{mask, shift, bits};
}

// A channel's value spread over 0 to 255, so that its largest value is full
// intensity: 31 of five bits is 255, 16 is 132.
std::uint8_t channelValue(const Channel& c, std::uint32_t pixel)
{
    if (c.bits == 0)
        return 0;
    const std::uint64_t value = (pixel & c.mask) >> c.shift;
    const std::uint64_t largest = (std::uint64_t{1} << c.bits) - 1;
    return static_cast<std::uint8_t>((value * 255 + largest / 2) / largest);
}

bool readMasks(Bytes b, std::size_t at, Layout& layout)
{
    if (at + 12 > b.size())
        return false;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::uint32_t mask = le32(b, at + 4 * i);
        const auto channel = channelOf(mask);
        if (!channel || (layout.depth == 16 && mask > 0xFFFF))
            return false;
        layout.channels[i] = *channel;
    }
    return true;
}

// The palette is read up to the pixel data: a file whose pixel offset cuts
// the announced palette short has the entries before it, and an index past
// them is an index beyond the palette.
bool readPalette(Bytes b, std::size_t at, std::size_t entrySize, std::uint32_t announced, Layout& layout)
{
    if (layout.depth > 8)
        return true;
    const std::uint32_t largest = std::uint32_t{1} << layout.depth;
    const std::uint32_t count = announced == 0 ? largest : announced;
    if (count > largest || layout.pixelOffset < at)
        return false;
    const std::size_t end = std::min(layout.pixelOffset, b.size());
    const std::size_t present = (end - at) / entrySize;
    layout.paletteSize = static_cast<int>(std::min<std::size_t>(count, present));
    for (int i = 0; i < layout.paletteSize; ++i) {
        const std::size_t p = at + static_cast<std::size_t>(i) * entrySize;
        layout.palette[static_cast<std::size_t>(i)] = rgb(b[p + 2], b[p + 1], b[p]);
    }
    return layout.paletteSize > 0;
}

bool knownDepth(int depth)
{
    return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

// The compression field of a 40-byte or longer header, with the depth it
// allows; 6 is the bit fields with alpha of some writers, the alpha unused.
std::optional<Compression> compressionOf(std::uint32_t code, int depth)
{
    switch (code) {
    case 0:
        return Compression::none;
    case 1:
        return depth == 8 ? std::optional(Compression::rle8) : std::nullopt;
    case 2:
        return depth == 4 ? std::optional(Compression::rle4) : std::nullopt;
    case 3:
    case 6:
        return depth == 16 || depth == 32 ? std::optional(Compression::bitFields) : std::nullopt;
    default:
        return std::nullopt;
    }
}

void defaultMasks(Layout& layout)
{
    if (layout.depth == 16)
        layout.channels = {*channelOf(0x7C00), *channelOf(0x03E0), *channelOf(0x001F)};
    else
        layout.channels = {*channelOf(0xFF0000), *channelOf(0x00FF00), *channelOf(0x0000FF)};
}

// The old OS/2 header of 12 bytes: 16-bit sizes, 3-byte palette entries.
bool readCoreHeader(Bytes b, Layout& layout)
{
    layout.width = le16(b, 18);
    layout.height = le16(b, 20);
    layout.depth = static_cast<int>(le16(b, 24));
    if (!knownDepth(layout.depth))
        return false;
    defaultMasks(layout);
    return readPalette(b, 26, 3, 0, layout);
}

bool readInfoHeader(Bytes b, std::uint32_t infoSize, Layout& layout)
{
    const auto height = static_cast<std::int32_t>(le32(b, 22));
    layout.width = static_cast<std::int32_t>(le32(b, 18));
    layout.height = std::llabs(static_cast<long long>(height));
    layout.topDown = height < 0;
    layout.depth = static_cast<int>(le16(b, 28));
    const std::uint32_t code = le32(b, 30);
    const auto compression = knownDepth(layout.depth) ? compressionOf(code, layout.depth) : std::nullopt;
    if (!compression)
        return false;
    layout.compression = *compression;
    // Rows of an RLE stream always go upwards.
    if (layout.topDown && (*compression == Compression::rle8 || *compression == Compression::rle4))
        return false;
    std::size_t paletteStart = 14 + infoSize;
    defaultMasks(layout);
    if (*compression == Compression::bitFields) {
        // A 40-byte header is followed by the masks; a longer one holds them.
        if (!readMasks(b, infoSize == 40 ? paletteStart : 54, layout))
            return false;
        if (infoSize == 40)
            paletteStart += code == 6 ? 16 : 12;
    }
    return readPalette(b, paletteStart, 4, le32(b, 46), layout);
}

std::optional<Layout> readLayout(Bytes b)
{
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M')
        return std::nullopt;
    Layout layout;
    layout.pixelOffset = le32(b, 10);
    const std::uint32_t infoSize = le32(b, 14);
    if ((infoSize != 12 && (infoSize < 40 || infoSize > 124)) || 14 + infoSize > b.size())
        return std::nullopt;
    const bool read = infoSize == 12 ? readCoreHeader(b, layout) : readInfoHeader(b, infoSize, layout);
    if (!read || layout.pixelOffset > b.size() || layout.width <= 0 || layout.height <= 0
        || layout.width * layout.height > bmp::largestPixels)
        return std::nullopt;
    return layout;
}

// The bytes of one stored row of an uncompressed picture, padded to a whole
// 32-bit word.
long long rowBytes(const Layout& layout)
{
    return (layout.width * layout.depth + 31) / 32 * 4;
}

// The pixels of an uncompressed picture, row by row as stored.
class RowDecoder {
public:
    RowDecoder(const Layout& layout, Bitmap& picture)
        : m_layout(layout)
        , m_picture(picture)
    {
    }

    // Decodes one stored row onto picture row y; false at an index beyond
    // the palette. Pixels right of the picture's clip are only checked.
    bool row(const std::uint8_t* bytes, int y)
    {
        const bool store = y < m_picture.height();
        const bool check = m_layout.depth <= 8 && m_layout.paletteSize < (1 << m_layout.depth);
        const long long count = store ? (check ? m_layout.width : m_picture.width()) : (check ? m_layout.width : 0);
        for (long long x = 0; x < count; ++x) {
            Pixel p = 0;
            if (!pixel(bytes, static_cast<std::size_t>(x), p))
                return false;
            if (store)
                m_picture.setPixel(static_cast<int>(x), y, p);
        }
        return true;
    }

private:
    bool pixel(const std::uint8_t* bytes, std::size_t x, Pixel& p) const
    {
        const int depth = m_layout.depth;
        if (depth <= 8) {
            const std::size_t bit = x * static_cast<std::size_t>(depth);
            const unsigned index = (bytes[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
            if (static_cast<int>(index) >= m_layout.paletteSize)
                return false;
            p = m_layout.palette[index];
            return true;
        }
        const std::uint8_t* q = bytes + x * static_cast<std::size_t>(depth / 8);
        const std::uint32_t value =
            depth == 16   ? q[0] | std::uint32_t{q[1]} << 8
            : depth == 24 ? q[0] | std::uint32_t{q[1]} << 8 | std::uint32_t{q[2]} << 16
                          : q[0] | std::uint32_t{q[1]} << 8 | std::uint32_t{q[2]} << 16 | std::uint32_t{q[3]} << 24;
        const auto& c = m_layout.channels;
        p = rgb(channelValue(c[0], value), channelValue(c[1], value), channelValue(c[2], value));
        return true;
    }

    const Layout& m_layout;
    Bitmap& m_picture;
};

// Whether the stored rows of an uncompressed picture lie within the file;
// the last row may go without its padding.
bool rowsFit(Bytes b, const Layout& layout)
{
    const long long need = rowBytes(layout) * (layout.height - 1) + (layout.width * layout.depth + 7) / 8;
    return need <= static_cast<long long>(b.size() - layout.pixelOffset);
}

bool decodeRows(Bytes b, const Layout& layout, Bitmap& picture)
{
    RowDecoder decoder(layout, picture);
    for (long long r = 0; r < layout.height; ++r) {
        const long long y = layout.topDown ? r : layout.height - 1 - r;
        const std::uint8_t* row = b.data() + layout.pixelOffset + r * rowBytes(layout);
        if (!decoder.row(row, static_cast<int>(std::min<long long>(y, picture.height()))))
            return false;
    }
    return true;
}

// Walks an RLE8 or RLE4 stream. Its rows go upwards from the bottom; pixels
// right of the picture or above its top are dropped. The stream ends with
// its end-of-bitmap code or once it is past the top row; one that stops
// before either (a file cut short) is no bitmap, since the rows it never
// reached would silently be palette colour 0. Rows and pixels skipped by
// end-of-line and delta codes keep colour 0, as the format means them to.
class RleDecoder {
public:
    RleDecoder(const Layout& layout, Bitmap& picture)
        : m_layout(layout)
        , m_picture(picture)
        , m_nibbles(layout.compression == Compression::rle4)
    {
    }

    // False at an index beyond the palette, or when the stream stops short.
    bool decode(Bytes s)
    {
        std::size_t at = 0;
        while (m_row < m_layout.height) {
            if (at + 2 > s.size())
                return false;
            const unsigned count = s[at];
            const unsigned value = s[at + 1];
            at += 2;
            if (count > 0) {
                if (!run(count, value))
                    return false;
            } else if (value == 0) {
                m_x = 0;
                ++m_row;
            } else if (value == 1) {
                return true;
            } else if (value == 2) {
                if (at + 2 > s.size())
                    return false;
                m_x += s[at];
                m_row += s[at + 1];
                at += 2;
            } else if (!literal(s, at, value)) {
                return false;
            }
        }
        return true;
    }

private:
    // count pixels of one index (RLE8) or of two taking turns (RLE4).
    bool run(unsigned count, unsigned value)
    {
        const unsigned first = m_nibbles ? value >> 4 : value;
        const unsigned second = m_nibbles ? value & 15 : value;
        const long long inside = std::clamp<long long>(m_layout.width - m_x, 0, count);
        if ((inside > 0 && !valid(first)) || (inside > 1 && !valid(second)))
            return false;
        const long long y = m_layout.height - 1 - m_row;
        if (y < m_picture.height())
            for (long long i = 0; i < inside && m_x + i < m_picture.width(); ++i)
                m_picture.setPixel(static_cast<int>(m_x + i), static_cast<int>(y), colourOf(i % 2 ? second : first));
        m_x += count;
        return true;
    }

    // count indices stored one by one, padded to a whole 16-bit word; false
    // when the stream ends inside them.
    bool literal(Bytes s, std::size_t& at, unsigned count)
    {
        const std::size_t bytes = m_nibbles ? (count + 1) / 2 : count;
        if (at + bytes > s.size())
            return false;
        for (unsigned i = 0; i < count; ++i) {
            const std::uint8_t byte = s[at + (m_nibbles ? i / 2 : i)];
            const unsigned index = m_nibbles ? (i % 2 ? byte & 15 : byte >> 4) : byte;
            if (!put(index))
                return false;
        }
        at += bytes + bytes % 2;
        return true;
    }

    bool put(unsigned index)
    {
        if (m_x < m_layout.width) {
            if (!valid(index))
                return false;
            m_picture.setPixel(static_cast<int>(m_x), static_cast<int>(m_layout.height - 1 - m_row), colourOf(index));
        }
        ++m_x;
        return true;
    }

    bool valid(unsigned index) const { return static_cast<int>(index) < m_layout.paletteSize; }
    Pixel colourOf(unsigned index) const { return m_layout.palette[index]; }

    const Layout& m_layout;
    Bitmap& m_picture;
    bool m_nibbles;
    long long m_x = 0;
    long long m_row = 0;
};

} // namespace

std::optional<Bitmap> decodeBmp(std::span<const std::uint8_t> bytes, int clipWidth, int clipHeight)
{
    const auto layout = readLayout(bytes);
    if (!layout)
        return std::nullopt;
    // The picture is only made once the headers have been found to fit the
    // file, and only as large as the clip.
    const bool rle = layout->compression == Compression::rle8 || layout->compression == Compression::rle4;
    if (!rle && !rowsFit(bytes, *layout))
        return std::nullopt;
    Bitmap picture(static_cast<int>(std::min<long long>(layout->width, std::max(clipWidth, 0))),
                   static_cast<int>(std::min<long long>(layout->height, std::max(clipHeight, 0))),
                   rle ? layout->palette[0] : colour::black);
    const bool decoded = rle ? RleDecoder(*layout, picture).decode(bytes.subspan(layout->pixelOffset))
                             : decodeRows(bytes, *layout, picture);
    if (!decoded)
        return std::nullopt;
    return picture;
}
