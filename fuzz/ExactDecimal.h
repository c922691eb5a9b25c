#pragma once
// An independent general-format writer for the FormatGeneral fuzz target:
// it expands a double into its exact decimal digits with big-integer
// arithmetic and then applies the format's rules. It is slow and allocates,
// which the real one must not; it exists only to be compared with it.

#include <string>

// Every significant digit of |x| (finite, non-zero), and the exponent E with
// |x| = 0.digits x 10^E.
struct ExactDigits {
    std::string digits;
    int exponent = 0;
};

ExactDigits exactDigits(double x);

// The text FormatGeneral must give for x at P significant digits (1 to 17);
// exact is exactDigits(x), worked out once for all P.
std::string exactGeneral(double x, const ExactDigits& exact, int P);
