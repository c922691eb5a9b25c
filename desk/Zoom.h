#pragma once
// The whole-number zooms the windows can have and the one a screen's
// resolution asks for. Only arithmetic: reading the resolution is the
// windows' part, and which zoom is in force is the desk's.

#include <cmath>
#include <optional>

namespace zoom {

inline constexpr int smallest = 1;
inline constexpr int largest = 4;
// A screen of 96 dots per inch shows the windows as they are drawn; every
// further 96 makes them one step larger.
inline constexpr double dpiPerStep = 96.0;

constexpr bool valid(long long factor)
{
    return factor >= smallest && factor <= largest;
}

// The zoom for a screen of dpi dots per inch (the X server's Xft.dpi),
// rounded down: 96 to 191 is 1, 192 is 2, 288 is 3, 384 and more are 4. No
// resolution, or one below 96 or not a number, is 1.
inline int forDpi(std::optional<double> dpi)
{
    if (!dpi || !std::isfinite(*dpi) || *dpi < 2 * dpiPerStep)
        return smallest;
    const double steps = std::floor(*dpi / dpiPerStep);
    return steps >= largest ? largest : static_cast<int>(steps);
}

} // namespace zoom
