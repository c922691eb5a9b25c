#include "desk/DialogPlace.h"

#include <algorithm>
#include <array>

namespace {

// v moved into low to high - size, or low where the size is larger.
int clampInto(int v, int low, int high, int size)
{
    return std::max(low, std::min(v, high - size));
}

bool fits(const DialogSpot& s, int width, int height, Rect screen)
{
    return s.left >= screen.left && s.top >= screen.top && s.left + width <= screen.right
           && s.top + height <= screen.bottom;
}

} // namespace

DialogSpot placeDialog(Rect strip, int width, int height, Rect screen)
{
    const int a = dialogFrameAllowance;
    const int alongX = clampInto(strip.left, screen.left + a, screen.right - a, width);
    const int alongY = clampInto(strip.top, screen.top + a, screen.bottom - a, height);
    // Below and above keep the frame's title bar clear of the strip; beside
    // it the frame's sides are thin.
    const std::array<DialogSpot, 4> choices = {{
        {alongX, strip.bottom + a},
        {alongX, strip.top - a - height},
        {strip.right + a, alongY},
        {strip.left - a - width, alongY},
    }};
    for (const DialogSpot& spot : choices)
        if (fits(spot, width, height, screen))
            return spot;
    return {alongX, clampInto(strip.bottom + a, screen.top, screen.bottom, height)};
}
