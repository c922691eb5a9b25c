#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/FormatGeneral.h"
#include "fuzz/ExactDecimal.h"

namespace {

struct FormatCase {
    double x;
    int precision;
    const char* text;
};

constexpr FormatCase formatCases[] = {
    {0.0, 14, "0"},
    {-0.0, 14, "0"},  // no minus for a negative zero
    {0.15, 1, "0.1"}, // 0.15 is really 0.1499999...
    {0.15, 2, "0.15"},
    {0.15, 17, "0.14999999999999999"},
    {0.05, 14, "0.05"},
    {0.0001, 14, "0.0001"}, // the smallest exponent of fixed notation
    {0.00012345, 14, "0.00012345"},
    {0.00001, 14, "1E-5"},
    {0.00009, 14, "9E-5"},
    {-0.00001, 14, "-1E-5"},
    {12.5, 14, "12.5"},
    {-12.5, 14, "-12.5"},
    {1e13, 14, "10000000000000"},
    {1e13, 13, "1E13"},
    {1e14, 14, "1E14"},
    {9999999800000001.0, 14, "9.9999998E15"},
    {9999999999.0, 14, "9999999999"},
    {199999998.5, 14, "199999998.5"},
    {1.0 / 3, 14, "0.33333333333333"},
    {2.0 / 3, 14, "0.66666666666667"},
    {123456789012345678.0, 14, "1.2345678901235E17"},
    // Half up, not to even, on exact halves.
    {2.5, 1, "3"},
    {0.125, 2, "0.13"},
    {-0.125, 2, "-0.13"},
    // A carry out of the first digit gives a single 1 and a higher exponent.
    {9.5, 1, "1E1"},
    {99.5, 2, "1E2"},
    {999999.5, 6, "1E6"},
    {999999.5, 7, "999999.5"},
    {9.99999999999995, 14, "10"}, // really 9.9999999999999502...
    {9.99999999999995, 15, "9.99999999999995"},
    {99999999999999.95, 14, "1E14"},
    // Exactly 8.02734193539570564999999771...E-26: printed with 24 digits it
    // reads ...5650000000, which would wrongly round up at 17 digits.
    {8.0273419353957056e-26, 17, "8.0273419353957056E-26"},
    {3.4796065843145178e165, 17, "3.4796065843145178E165"},
    {DBL_MAX, 14, "1.7976931348623E308"},
    {-DBL_MAX, 17, "-1.7976931348623157E308"},
    {DBL_MIN, 14, "2.2250738585072E-308"},
    {std::numeric_limits<double>::denorm_min(), 14, "4.9406564584125E-324"},
    {std::numeric_limits<double>::denorm_min(), 1, "5E-324"},
    // Precisions outside 1 to 17 are taken as the nearest of them.
    {0.15, 0, "0.1"},
    {0.15, 40, "0.14999999999999999"},
};

TEST(FormatGeneral, WritesTheExactValueRoundedHalfUp)
{
    for (const FormatCase& c : formatCases) {
        const GeneralText text = FormatGeneral(c.x, c.precision);
        EXPECT_EQ(text.view(), c.text) << "x " << c.x << " (" << std::hexfloat << c.x << std::defaultfloat << "), P "
                                       << c.precision;
    }
}

TEST(FormatGeneral, NamesValuesTheCalculatorNeverHolds)
{
    EXPECT_EQ(FormatGeneral(std::numeric_limits<double>::infinity(), 14).view(), "INF");
    EXPECT_EQ(FormatGeneral(-std::numeric_limits<double>::infinity(), 14).view(), "-INF");
    EXPECT_EQ(FormatGeneral(std::numeric_limits<double>::quiet_NaN(), 14).view(), "NAN");
}

// Every digit comes from the value itself: the text at every precision is the
// one the slow big-number writer of the fuzz target gives, for doubles of
// every size, the smallest and largest of them, the powers of two and ten and
// their neighbours, and many drawn at random from all bit patterns.
TEST(FormatGeneral, AgreesWithTheExactWriterAcrossTheWholeRange)
{
    std::vector<double> values{DBL_TRUE_MIN, DBL_MIN, DBL_MAX, 0.1, 0.5, 1.0 / 3, 2.0 / 3, 9.5, 1e23, 9007199254740993.0};
    for (int p = -1074; p <= 1023; p += 7)
        values.push_back(std::ldexp(1.0, p));
    for (int p = -323; p <= 308; p += 3) {
        const double power = std::pow(10.0, p);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, DBL_MAX)});
    }
    std::mt19937_64 random(20261221);
    while (values.size() < 6000) {
        const double x = std::bit_cast<double>(random());
        if (std::isfinite(x) && x != 0)
            values.push_back(x);
    }
    int differences = 0;
    for (const double x : values) {
        const ExactDigits exact = exactDigits(x);
        for (int P = 1; P <= 17; ++P) {
            const std::string expected = exactGeneral(x, exact, P);
            if (FormatGeneral(x, P).view() != expected && ++differences <= 5)
                ADD_FAILURE() << std::hexfloat << x << std::defaultfloat << " at P " << P << " should be " << expected
                              << ", not " << FormatGeneral(x, P).view();
        }
    }
    EXPECT_EQ(differences, 0);
}

} // namespace

