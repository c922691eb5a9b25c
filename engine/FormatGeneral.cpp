#include "engine/FormatGeneral.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr int maxPrecision = 17;

// The leading decimal digits of a positive finite double, exact.
struct LeadingDigits {
    std::array<char, maxPrecision + 1> digits{}; // values 0 to 9
    int exponent = 0;                            // the value is d1.d2d3... x 10^exponent
};

// A whole number of up to 810 decimal digits in limbs of nine, the least
// significant first, that grows by multiplying small factors in.
class DecimalWhole {
public:
    static constexpr std::uint32_t base = 1'000'000'000;
    static constexpr int digitsPerLimb = 9;

    explicit DecimalWhole(std::uint64_t value)
    {
        for (; value != 0; value /= base)
            m_limbs[m_size++] = static_cast<std::uint32_t>(value % base);
    }

    // Any factor below 2^32: a limb times it, plus the carry, stays below 2^64.
    void multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (int i = 0; i < m_size; ++i) {
            const std::uint64_t product = std::uint64_t{m_limbs[i]} * factor + carry;
            m_limbs[i] = static_cast<std::uint32_t>(product % base);
            carry = product / base;
        }
        for (; carry != 0; carry /= base)
            m_limbs[m_size++] = static_cast<std::uint32_t>(carry % base);
    }

    int digitCount() const { return (m_size - 1) * digitsPerLimb + topDigits(); }

    // The first count digits, most significant first; zeros past the end.
    template <std::size_t N> void leading(std::array<char, N>& out, int count) const
    {
        int written = 0;
        const auto put = [&](std::uint32_t limb, int width) {
            std::array<char, digitsPerLimb> digits{};
            for (int i = width - 1; i >= 0; --i, limb /= 10)
                digits[static_cast<std::size_t>(i)] = static_cast<char>(limb % 10);
            for (int i = 0; i < width && written < count; ++i)
                out[static_cast<std::size_t>(written++)] = digits[static_cast<std::size_t>(i)];
        };
        put(m_limbs[m_size - 1], topDigits());
        for (int i = m_size - 2; i >= 0 && written < count; --i)
            put(m_limbs[i], digitsPerLimb);
        while (written < count)
            out[static_cast<std::size_t>(written++)] = 0;
    }

private:
    int topDigits() const
    {
        int digits = 0;
        for (std::uint32_t limb = m_limbs[m_size - 1]; limb != 0; limb /= 10)
            ++digits;
        return digits;
    }

    // f x 5^1074 for the smallest doubles has 767 digits; f x 2^971 for the
    // largest, 309.
    std::array<std::uint32_t, 90> m_limbs{};
    int m_size = 0;
};

// The first count (at most 18) exact significant digits of m > 0. A double
// is f x 2^e with a whole f below 2^53: for e >= 0 that is the whole number
// f x 2^e, and for e < 0 it is f x 5^-e, a whole number, times 10^e. Either
// whole number is exact in DecimalWhole, so its digits are the value's.
LeadingDigits leadingDigits(double m, int count)
{
    const auto bits = std::bit_cast<std::uint64_t>(m);
    const int biased = static_cast<int>(bits >> 52 & 0x7ff);
    std::uint64_t f = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        f |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    // Fewer factors to multiply in: 0.5 is 1 x 2^-1, not 2^52 x 2^-53.
    const int trailing = std::countr_zero(f);
    f >>= trailing;
    e += trailing;

    DecimalWhole whole(f);
    int decimalShift = 0;
    if (e >= 0) {
        for (; e >= 31; e -= 31)
            whole.multiply(std::uint32_t{1} << 31);
        whole.multiply(std::uint32_t{1} << e);
    } else {
        decimalShift = e;
        constexpr std::uint32_t fiveToThe13 = 1'220'703'125;
        int k = -e;
        for (; k >= 13; k -= 13)
            whole.multiply(fiveToThe13);
        std::uint32_t rest = 1;
        for (; k > 0; --k)
            rest *= 5;
        whole.multiply(rest);
    }
    LeadingDigits out;
    whole.leading(out.digits, count);
    out.exponent = whole.digitCount() - 1 + decimalShift;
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
