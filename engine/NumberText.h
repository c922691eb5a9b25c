#pragma once
// The calculator's number as plain text for other programs, and the text
// other programs hand it read back as the keys that type it. Both are pure
// functions; putting text on a clipboard is the windows' business.

#include <array>
#include <string_view>
#include <variant>

#include "engine/CalcEngine.h"
#include "engine/EngineKey.h"
#include "errors/Failure.h"

// Long enough for a sign, the readout text of any double and the some 330
// zeros that can be typed after the point of a whole number.
struct NumberText {
    std::array<char, 384> chars{};
    int length = 0;

    std::string_view view() const { return {chars.data(), static_cast<std::size_t>(length)}; }
};

// The number on show as a spreadsheet takes it: the whole readout text,
// not cut to the display, with a leading "-" for a negative value and "." as
// the point: "37.5", "-3", "1.2345678E-5", "12.00" while 12.00 is typed,
// "9999999999" after a division by zero. A point typed after a whole number
// with no zero after it is left out: "12." is copied as "12". Allocates
// nothing.
NumberText copyText(const CalcEngine& engine);

// Pasted text longer than this is taken for something other than a number.
constexpr std::size_t maxPastedLength = 256;

// The keys that type a pasted number, in order.
struct PastedKeys {
    // A sign, 256 characters of digits and the point, and the zeros that an
    // exponent of at most 308 adds.
    std::array<EngineKey, 1 + maxPastedLength + 310> keys{};
    int count = 0;
    bool negative = false;
    // Set when the text had an exponent: its digits were moved by it, so a
    // digit that the display would not take would change the number, and
    // the text must be refused rather than typed in part.
    bool scaled = false;
};

// Reads blanks, an optional "-", digits with at most one point or comma (at
// least one digit), an optional exponent ("E" or "e", an optional sign,
// digits) and blanks. An exponent moves the point: "1.5E3" types "1500",
// "2.5e-3" types ".0025". Leading zeros of the integer part are not typed.
// Any other text is refused with a short report that quotes it.
std::variant<PastedKeys, Failure> parsePastedNumber(std::string_view text);
