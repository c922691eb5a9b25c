/*
 * Converts settings text between a file's bytes and the UTF-8 that is edited in memory. Decoding
 * picks the encoding from the first two bytes and turns UTF-16 into UTF-8 unit by unit; encoding
 * walks the edited text character by character and puts out units in the byte order it is given.
 * The encoding found by decoding must therefore travel with the text until it is saved.
 */
#include "settings/SettingsEncoding.h"

#include <cstdint>

namespace {

// Each byte after the first carries six bits of the character, and the first holds what is left.
// U+00E9 becomes 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::string& out, char16_t unit, TextEncoding encoding)
{
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out += encoding == TextEncoding::utf16LittleEndian ? low : high;
    out += encoding == TextEncoding::utf16LittleEndian ? high : low;
}

// One UTF-8 character at text[at], advancing at. Bytes that are not UTF-8
// cannot have come from a UTF-16 file; they are kept as the characters
// U+0080 to U+00FF, so nothing is lost.
char32_t nextCharacter(std::string_view text, std::size_t& at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    const int length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
    // A stray continuation byte, or a character cut off by the end of the text, is taken as a
    // single byte. So at moves on in every case and the loop below stays inside text.
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return byte;
    }
    // The mask strips the length bits from the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. A single byte is taken whole, as 0x7F >> 1 would drop its bit 6.
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    for (int i = 1; i < length; ++i)
        c = c << 6 | (static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]) & 0x3F);
    at += static_cast<std::size_t>(length);
    return c;
}

std::optional<std::string> utf16ToUtf8(std::string_view bytes, TextEncoding encoding, std::string& why)
{
    if (bytes.size() % 2 != 0) {
        why = "it is UTF-16 text of an odd number of bytes";
        return std::nullopt;
    }
    const bool little = encoding == TextEncoding::utf16LittleEndian;
    const auto unitAt = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(little ? a | b << 8 : a << 8 | b);
    };
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const char16_t unit = unitAt(i);
        char32_t c = unit;
        // i + 3 must be in range before the second unit is looked at. D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200, which is U+1F600, and the extra step of 2 skips the low half.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size() && unitAt(i + 2) >= 0xDC00
            && unitAt(i + 2) < 0xE000) {
            c = 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
            i += 2;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            why = "it is UTF-16 text with a broken surrogate pair";
            return std::nullopt;
        } else if (unit == 0) {
            why = "it holds a NUL character, which a text file does not";
            return std::nullopt;
        }
        appendUtf8(text, c);
    }
    return text;
}

} // namespace

std::optional<DecodedText> decodeSettingsText(std::string_view bytes, std::string& why)
{
    const bool little = bytes.starts_with("\xFF\xFE");
    if (little || bytes.starts_with("\xFE\xFF")) {
        DecodedText decoded{little ? TextEncoding::utf16LittleEndian : TextEncoding::utf16BigEndian, {}};
        // The mark goes in with the rest and comes out as the character U+FEFF, so encoding
        // restores it without a step of its own.
        auto text = utf16ToUtf8(bytes, decoded.encoding, why);
        if (!text)
            return std::nullopt;
        decoded.text = std::move(*text);
        return decoded;
    }
    if (bytes.find('\0') != std::string_view::npos) {
        why = "it holds NUL bytes, which a text file does not";
        return std::nullopt;
    }
    return DecodedText{TextEncoding::utf8, std::string(bytes)};
}

std::string encodeSettingsText(std::string_view text, TextEncoding encoding)
{
    if (encoding == TextEncoding::utf8)
        return std::string(text);
    std::string out;
    // Twice the size is enough: one byte gives at most one two-byte unit, and four bytes give two
    // units.
    out.reserve(text.size() * 2);
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = nextCharacter(text, at);
        if (c >= 0x10000) {
            appendUtf16(out, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), encoding);
            appendUtf16(out, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)), encoding);
        } else {
            appendUtf16(out, static_cast<char16_t>(c), encoding);
        }
    }
    return out;
}
