/*
 * Returns a window's rectangle unchanged when some screen shows enough of it; otherwise fits it to
 * each non-empty screen and picks the fit whose corner moves least. Lengths are taken in long
 * long, since the difference of two int edges can overflow an int.
 */
#include "desk/WindowReach.h"

#include <algorithm>
#include <optional>

namespace {

// The length of [from, to) that [low, high) covers.
long long overlap(int from, int to, int low, int high)
{
    // Ranges that do not meet give a negative difference, held at 0.
    return std::max(0LL, static_cast<long long>(std::min(to, high)) - std::max(from, low));
}

bool showsACell(const Rect& window, const Rect& screen, int cellWidth, int cellHeight)
{
    const long long width = static_cast<long long>(window.right) - window.left;
    const long long height = static_cast<long long>(window.bottom) - window.top;
    // A window 5 wide with a cell of 8 needs only its 5 columns shown. A window of no size needs
    // 0, which even an empty screen would meet, hence the last test.
    return overlap(window.left, window.right, screen.left, screen.right) >= std::min<long long>(cellWidth, width)
        && overlap(window.top, window.bottom, screen.top, screen.bottom) >= std::min<long long>(cellHeight, height)
        && !screen.empty();
}

// Where start goes along one direction to lie within [low, high), or at
// low where it is longer.
long long within(long long start, long long length, long long low, long long high)
{
    // The length is tested first because std::clamp needs low <= high - length. Start 5000, length
    // 96 in [0, 1280) gives 1184.
    return length >= high - low ? low : std::clamp(start, low, high - length);
}

} // namespace

Rect reachablePlace(Rect window, std::span<const Rect> screens, int cellWidth, int cellHeight)
{
    for (const Rect& screen : screens)
        if (showsACell(window, screen, cellWidth, cellHeight))
            return window;
    const long long width = static_cast<long long>(window.right) - window.left;
    const long long height = static_cast<long long>(window.bottom) - window.top;
    std::optional<Rect> best;
    long long bestDistance = 0;
    for (const Rect& screen : screens) {
        if (screen.empty())
            continue;
        const long long left = within(window.left, width, screen.left, screen.right);
        const long long top = within(window.top, height, screen.top, screen.bottom);
        const long long dx = left - window.left;
        const long long dy = top - window.top;
        const long long distance = dx * dx + dy * dy;
        // On equal distances the earlier screen stays.
        if (!best || distance < bestDistance) {
            best = Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width),
                        static_cast<int>(top + height)};
            bestDistance = distance;
        }
    }
    return best.value_or(window);
}
