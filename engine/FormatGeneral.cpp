#include "engine/FormatGeneral.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr int maxPrecision = 17;

// Significant digits of the first, cheap conversion. Its own rounding at the
// last of these can only reach the digits we keep through a run of nines,
// which then prints as a run of zeros.
constexpr int quickDigits = 24;
// No double has more than 767 significant decimal digits, so a conversion
// with this many is exact.
constexpr int exactDigits = 800;

// The leading decimal digits of a positive finite double, exact.
struct LeadingDigits {
    std::array<char, maxPrecision + 1> digits{}; // values 0 to 9
    int exponent = 0;                            // the value is d1.d2d3... x 10^exponent
};

// Reads "d.ddd...e-XX" as written by std::to_chars in scientific format.
void readScientific(const char* first, const char* last, int count, LeadingDigits& out)
{
    out.digits[0] = static_cast<char>(first[0] - '0');
    for (int i = 1; i < count; ++i)
        out.digits[static_cast<std::size_t>(i)] = static_cast<char>(first[i + 1] - '0');
    const char* e = std::find(first, last, 'e');
    const char* exponentText = e + 1;
    if (*exponentText == '+')
        ++exponentText;
    std::from_chars(exponentText, last, out.exponent);
}

// The first count (at most 18) exact significant digits of m > 0.
LeadingDigits leadingDigits(double m, int count)
{
    LeadingDigits out;
    std::array<char, quickDigits + 16> quick;
    const auto q =
        std::to_chars(quick.data(), quick.data() + quick.size(), m, std::chars_format::scientific, quickDigits - 1);
    // Digit i (0-based) lies at quick[i + 1] from i = 1 on, after "d.".
    const bool onlyZerosAfter =
        std::all_of(quick.data() + count + 1, quick.data() + quickDigits + 1, [](char c) { return c == '0'; });
    // A whole number below 10^24 has at most 24 digits, all printed exactly:
    // its zeros are real. Typed integers, the common case, end here.
    const bool wholeAndShort = m < 1e24 && m == std::floor(m);
    if (!onlyZerosAfter || wholeAndShort) {
        readScientific(quick.data(), q.ptr, count, out);
        return out;
    }
    // The zeros may be a rounded-up run of nines: ask for every digit.
    std::array<char, exactDigits + 16> exact;
    const auto x =
        std::to_chars(exact.data(), exact.data() + exact.size(), m, std::chars_format::scientific, exactDigits - 1);
    readScientific(exact.data(), x.ptr, count, out);
    return out;
}

class TextWriter {
public:
    explicit TextWriter(GeneralText& text)
        : m_text(text)
    {
    }
    void put(char c) { m_text.chars[static_cast<std::size_t>(m_text.length++)] = c; }
    void putDigit(int d) { put(static_cast<char>('0' + d)); }
    void putNumber(int value)
    {
        std::array<char, 12> buffer;
        const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        for (const char* c = buffer.data(); c != r.ptr; ++c)
            put(*c);
    }

private:
    GeneralText& m_text;
};

} // namespace

GeneralText FormatGeneral(double x, int P)
{
    GeneralText text;
    TextWriter out(text);
    if (x == 0) {
        out.put('0');
        return text;
    }
    if (!std::isfinite(x)) {
        // The calculator never holds these; they get a legible name all the same.
        for (const char c : std::isnan(x) ? std::string_view("NAN")
                            : x < 0       ? std::string_view("-INF")
                                          : std::string_view("INF"))
            out.put(c);
        return text;
    }
    P = std::clamp(P, 1, maxPrecision);
    LeadingDigits lead = leadingDigits(std::fabs(x), P + 1);
    auto& d = lead.digits;

    // Round half up at P digits; a carry out of the first digit leaves "1".
    int E = lead.exponent + 1; // the value is 0.d1d2... x 10^E
    if (d[static_cast<std::size_t>(P)] >= 5) {
        int i = P - 1;
        while (i >= 0 && d[static_cast<std::size_t>(i)] == 9)
            d[static_cast<std::size_t>(i--)] = 0;
        if (i < 0) {
            d[0] = 1;
            ++E;
        } else {
            ++d[static_cast<std::size_t>(i)];
        }
    }
    int k = P;
    while (k > 1 && d[static_cast<std::size_t>(k - 1)] == 0)
        --k;
    const auto digit = [&](int i) { return static_cast<int>(d[static_cast<std::size_t>(i)]); };

    if (x < 0)
        out.put('-');
    if (E >= -3 && E <= P) {
        if (E <= 0) {
            out.put('0');
            out.put('.');
            for (int i = 0; i < -E; ++i)
                out.put('0');
            for (int i = 0; i < k; ++i)
                out.putDigit(digit(i));
        } else {
            for (int i = 0; i < E; ++i)
                out.putDigit(i < k ? digit(i) : 0);
            if (k > E) {
                out.put('.');
                for (int i = E; i < k; ++i)
                    out.putDigit(digit(i));
            }
        }
        return text;
    }
    out.putDigit(digit(0));
    if (k > 1) {
        out.put('.');
        for (int i = 1; i < k; ++i)
            out.putDigit(digit(i));
    }
    out.put('E');
    out.putNumber(E - 1);
    return text;
}
