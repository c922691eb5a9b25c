#include "engine/NumberText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/FormatGeneral.h"
#include "engine/Readout.h"

namespace {

// An exponent beyond the double range can only give zero or an overflow.
constexpr int largestExponent = 308;

// How much of refused text its report quotes.
constexpr std::size_t quotedLength = 24;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

EngineKey digitKey(char c)
{
    return static_cast<EngineKey>(static_cast<int>(EngineKey::digit0) + (c - '0'));
}

// The text as a report can show it: cut, and with control characters, which
// a message box would show as garbage or not at all, as "?".
std::string quoted(std::string_view text)
{
    std::string shown = "\"";
    for (const char c : text.substr(0, quotedLength))
        shown += static_cast<unsigned char>(c) < 32 || c == '\x7f' ? '?' : c;
    shown += text.size() > quotedLength ? "...\"" : "\"";
    return shown;
}

// The parts of a number as written: its digits around the point and the
// power of ten after them.
struct WrittenNumber {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    bool point = false;
    bool hasExponent = false;
    int exponent = 0;
};

// Reads digits from text at i; the view of them.
std::string_view readDigits(std::string_view text, std::size_t& i)
{
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return text.substr(start, i - start);
}

bool readExponent(std::string_view text, std::size_t& i, int& exponent)
{
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::string_view digits = readDigits(text, i);
    if (digits.empty())
        return false;
    long value = 0;
    for (const char c : digits)
        value = std::min(value * 10 + (c - '0'), 10L * largestExponent); // saturates, never overflows
    exponent = static_cast<int>(negative ? -value : value);
    return true;
}

// The written number, or nothing when the text (blanks trimmed) is not one.
std::optional<WrittenNumber> readNumber(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    WrittenNumber number;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        number.negative = true;
        ++i;
    }
    number.integerDigits = readDigits(text, i);
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        number.point = true;
        ++i;
        number.fractionDigits = readDigits(text, i);
    }
    if (number.integerDigits.empty() && number.fractionDigits.empty())
        return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        number.hasExponent = true;
        if (!readExponent(text, i, number.exponent))
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    return number;
}

// The keys being written; the limits on the text's length and exponent keep
// them within PastedKeys' room.
class KeyList {
public:
    explicit KeyList(PastedKeys& keys)
        : m_keys(keys)
    {
    }
    void add(EngineKey key) { m_keys.keys[static_cast<std::size_t>(m_keys.count++)] = key; }
    void addZeros(int n)
    {
        for (int k = 0; k < n; ++k)
            add(EngineKey::digit0);
    }

private:
    PastedKeys& m_keys;
};

// Types the digits with the point moved by the exponent, if any: "1.5E3" as
// 1500, "2.5E-3" as .0025. Leading zeros are left out; a number of nothing
// but zeros is typed as one "0", so that "-0" still gives the negative zero.
void typeNumber(const WrittenNumber& number, KeyList& keys)
{
    std::string_view whole = number.integerDigits;
    std::string_view fraction = number.fractionDigits;
    while (!whole.empty() && whole.front() == '0')
        whole.remove_prefix(1);
    // Where the point falls, counted in digits from the start of "whole".
    const long point = static_cast<long>(whole.size()) + number.exponent;
    const long digits = static_cast<long>(whole.size() + fraction.size());
    const auto digitAt = [&](long k) {
        const auto index = static_cast<std::size_t>(k);
        return index < whole.size() ? whole[index] : fraction[index - whole.size()];
    };

    long first = 0; // the first digit to type: zeros before the point are not typed
    while (first < point && first < digits && digitAt(first) == '0')
        ++first;
    const bool wholePart = first < point && first < digits;
    if (wholePart) {
        for (long k = first; k < point; ++k)
            keys.add(k < digits ? digitKey(digitAt(k)) : EngineKey::digit0);
    }
    const bool fractionPart = point < digits && (number.point || number.hasExponent);
    if (fractionPart) {
        keys.add(EngineKey::point);
        keys.addZeros(static_cast<int>(std::max(0L, -point)));
        for (long k = std::max(0L, point); k < digits; ++k)
            keys.add(digitKey(digitAt(k)));
    } else if (!wholePart) {
        keys.add(EngineKey::digit0);
    }
    if (number.point && !number.hasExponent && fraction.empty())
        keys.add(EngineKey::point); // "5." is typed with its point, as "5." shows it
}

} // namespace

NumberText copyText(const CalcEngine& engine)
{
    NumberText text;
    const auto append = [&](char c) {
        if (text.length < static_cast<int>(text.chars.size()))
            text.chars[static_cast<std::size_t>(text.length++)] = c;
    };
    const double value = engine.CalcValue();
    if (value < 0)
        append('-'); // a negative zero is copied as "0", as it shows
    const GeneralText digits = FormatGeneral(std::fabs(value), 14);
    for (const char c : digits.view())
        append(c);
    const TypedFraction typed = typedFraction(engine);
    if (typed.point && typed.zeros > 0) {
        append('.');
        for (int k = 0; k < typed.zeros; ++k)
            append('0');
    }
    return text;
}

std::variant<PastedKeys, Failure> parsePastedNumber(std::string_view text)
{
    if (text.size() > maxPastedLength)
        return Failure{quoted(text) + " is not a number"};
    const std::optional<WrittenNumber> number = readNumber(text);
    if (!number)
        return Failure{quoted(text) + " is not a number"};
    if (number->exponent > largestExponent || number->exponent < -largestExponent)
        return Failure{quoted(text) + " is out of range"};

    PastedKeys pasted;
    pasted.negative = number->negative;
    pasted.scaled = number->hasExponent;
    KeyList keys(pasted);
    if (number->negative)
        keys.add(EngineKey::subtract);
    typeNumber(*number, keys);
    return pasted;
}
