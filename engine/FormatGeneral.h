#pragma once
// The calculator's one number-to-text conversion: general format with at most
// P significant digits, "." as the point, fixed notation for exponents -3 to P
// and scientific ("1E-5", "9.9999998E15") beyond.

#include <array>
#include <string_view>

// Long enough for any double at P up to 17: sign, 17 digits, point, "0.000"
// and an exponent "E-308".
struct GeneralText {
    std::array<char, 32> chars{};
    int length = 0;

    std::string_view view() const { return {chars.data(), static_cast<std::size_t>(length)}; }
};

// Digits come from the exact value of x, rounded half up at P (1 to 17)
// significant digits, so 0.15 (really 0.1499999...) at P 1 gives "0.1"; a
// P outside that range is taken as the nearest end of it. Infinities and NaN,
// which the calculator never holds, give "INF", "-INF" and "NAN". Allocates
// nothing.
GeneralText FormatGeneral(double x, int P);
