#pragma once
// The settings file's reading rule for one integer value: decimal or "$"/"0x"
// hexadecimal text with an optional sign, wholly read and within 32 bits. It
// reads a value's text only; finding that text in the file is IniText's job.

#include <cstdint>
#include <optional>
#include <string_view>

// The longest value text the rule looks at; a longer value is cut to this
// many characters before it is read, as the system's profile functions did
// with their 1024-character buffer.
inline constexpr std::size_t profileValueLimit = 1023;

// The integer the text stands for, or nothing when the caller's default
// applies. "  +12" is 12, "$64" and "0x64" are 100, "-$10" is -16.
// Hexadecimal digits give a magnitude exactly as decimal ones do, so the sign
// comes from the "-" alone: "0xFFFFFFFF" is 4294967295, which does not fit in
// 32 bits and gives nothing rather than wrapping round to -1. "12abc", "$",
// "0x", "" and "2147483648" give nothing; "-2147483648" is read.
std::optional<std::int32_t> readProfileInteger(std::string_view text);
