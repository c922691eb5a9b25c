/*
 * Turns a double into decimal text with integer arithmetic, so no digit is lost before the one
 * rounding step. exactDigits splits x into an integer mantissa and a power of two, multiplies that
 * power into a BigDecimal and reads off the digits and decimal exponent. exactGeneral takes that
 * result, rounds it to P digits and picks plain or E notation.
 */
#include "fuzz/ExactDecimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A non-negative integer as base-10^9 limbs, least significant first.
class BigDecimal {
public:
    explicit BigDecimal(std::uint64_t value)
    {
        // Runs at least once, so zero still gets a limb and text() can call back().
        do {
            m_limbs.push_back(static_cast<std::uint32_t>(value % base));
            value /= base;
        } while (value != 0);
    }

    void multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : m_limbs) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % base);
            carry = product / base;
        }
        // The carry can exceed one limb: 5^13 is 1220703125, already above the base.
        while (carry != 0) {
            m_limbs.push_back(static_cast<std::uint32_t>(carry % base));
            carry /= base;
        }
    }

    std::string text() const
    {
        std::string s = std::to_string(m_limbs.back());
        for (std::size_t i = m_limbs.size() - 1; i-- > 0;) {
            // Lower limbs need their leading zeros: limbs {5, 1} read "1000000005", not "15".
            const std::string limb = std::to_string(m_limbs[i]);
            s.append(9 - limb.size(), '0').append(limb);
        }
        return s;
    }

private:
    static constexpr std::uint64_t base = 1000000000;
    std::vector<std::uint32_t> m_limbs;
};

// n must be at most 13, since 5^14 no longer fits 32 bits.
std::uint32_t power5(int n)
{
    std::uint32_t p = 1;
    while (n-- > 0)
        p *= 5;
    return p;
}

} // namespace

ExactDigits exactDigits(double x)
{
    // |x| = mantissa x 2^power exactly, with an integer mantissa below 2^53.
    int power = 0;
    const double fraction = std::frexp(std::fabs(x), &power);
    // The fraction is in [0.5, 1), so scaling by 2^53 gives a whole number without rounding, for
    // subnormals too.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    power -= 53;

    BigDecimal value(mantissa);
    int decimalShift = 0; // |x| = value x 10^-decimalShift
    if (power >= 0) {
        for (int i = 0; i < power; i += 29)
            value.multiply(std::uint32_t{1} << std::min(29, power - i));
    } else {
        // m / 2^n is m x 5^n / 10^n.
        for (int i = 0; i < -power; i += 13)
            value.multiply(power5(std::min(13, -power - i)));
        decimalShift = -power;
    }
    ExactDigits result;
    result.digits = value.text();
    // Counted before the zeros are stripped: 0.5 becomes 2^52 x 5^53, 53 digits less a shift of
    // 53, so exponent 0.
    result.exponent = static_cast<int>(result.digits.size()) - decimalShift;
    // Trailing zeros carry no digit of the value.
    while (result.digits.size() > 1 && result.digits.back() == '0')
        result.digits.pop_back();
    return result;
}

std::string exactGeneral(double x, const ExactDigits& exact, int P)
{
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";
    // Also catches negative zero, which therefore gets no sign.
    if (x == 0)
        return "0";
    std::string digits = exact.digits;
    int E = exact.exponent;
    if (static_cast<int>(digits.size()) > P) {
        // Half up on the exact value: the first dropped digit decides, since
        // anything after a 5 only makes the remainder larger.
        const bool up = digits[static_cast<std::size_t>(P)] >= '5';
        digits.resize(static_cast<std::size_t>(P));
        if (up) {
            int i = P - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
                digits[static_cast<std::size_t>(i--)] = '0';
            // All kept digits were nines: "996" at P = 2 becomes "1" with E one higher.
            if (i < 0) {
                digits = "1";
                ++E;
            } else {
                ++digits[static_cast<std::size_t>(i)];
            }
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const int k = static_cast<int>(digits.size());
    std::string text = x < 0 ? "-" : "";
    // With E = -3, "1234" gives 0.0001234; with E = -4 it gives 1.234E-5.
    if (E >= -3 && E <= P) {
        if (E <= 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-E), '0');
            text += digits;
        } else {
            text += digits.substr(0, static_cast<std::size_t>(std::min(k, E)));
            if (k < E)
                text.append(static_cast<std::size_t>(E - k), '0');
            if (k > E)
                text += "." + digits.substr(static_cast<std::size_t>(E));
        }
    } else {
        text += digits[0];
        if (k > 1)
            text += "." + digits.substr(1);
        // One less than E, because the point moves from before the first digit to after it.
        text += "E" + std::to_string(E - 1);
    }
    return text;
}
