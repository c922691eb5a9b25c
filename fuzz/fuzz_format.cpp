// Fuzz target of FormatGeneral: any 8 bytes as a double, formatted at every
// P from 1 to 17 (the calculator uses 13 and 14) and compared with the exact
// writer of ExactDecimal.h. A difference aborts.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/FormatGeneral.h"
#include "fuzz/ExactDecimal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8)
        return 0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, 8);
    const double x = std::bit_cast<double>(bits);
    const ExactDigits exact = std::isfinite(x) && x != 0 ? exactDigits(x) : ExactDigits{};
    for (int P = 1; P <= 17; ++P) {
        const std::string expected = exactGeneral(x, exact, P);
        const GeneralText got = FormatGeneral(x, P);
        if (got.view() != expected) {
            std::fprintf(stderr, "FormatGeneral(%.17g [0x%016llx], %d) gives \"%.*s\", not \"%s\"\n", x,
                         static_cast<unsigned long long>(bits), P, got.length, got.chars.data(), expected.c_str());
            std::abort();
        }
    }
    return 0;
}
