#pragma once
// The encodings a settings file may come in: UTF-8 (or plain ASCII) and
// UTF-16 in either byte order, told by its byte order mark. A UTF-16 file is
// turned into UTF-8 for reading and editing and back into its own encoding
// for saving, so that it is never written as mixed text. It does not read
// or write files.

#include <optional>
#include <string>
#include <string_view>

enum class TextEncoding { utf8, utf16LittleEndian, utf16BigEndian };

struct DecodedText {
    TextEncoding encoding = TextEncoding::utf8;
    // UTF-8; a UTF-16 file's byte order mark becomes UTF-8's.
    std::string text;
};

// The file's bytes as UTF-8 text, or why they are not text this program can
// edit: a NUL byte in an 8-bit file (a UTF-16 file without its mark, or no
// text at all), or a UTF-16 file of odd length, with a broken surrogate
// pair or a NUL character.
std::optional<DecodedText> decodeSettingsText(std::string_view bytes, std::string& why);

// The UTF-8 text in the given encoding. Text decoded by decodeSettingsText
// and edited with whole UTF-8 characters comes back byte for byte where it
// was not edited.
std::string encodeSettingsText(std::string_view text, TextEncoding encoding);
