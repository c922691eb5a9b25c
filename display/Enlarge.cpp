#include "display/Enlarge.h"

#include <algorithm>

namespace {

// The span of target pixels [first, end) that a run of count source pixels
// enlarged k times covers from start on, clipped to [0, limit).
struct Span {
    int first = 0;
    int end = 0;
};

Span clippedSpan(long long start, long long count, int k, int limit)
{
    const long long end = start + count * k;
    return {static_cast<int>(std::clamp(start, 0LL, static_cast<long long>(limit))),
            static_cast<int>(std::clamp(end, 0LL, static_cast<long long>(limit)))};
}

} // namespace

void copyEnlarged(Bitmap& target, const Bitmap& source, Rect from, int dx, int dy, int k)
{
    if (k < 1 || from.empty())
        return;
    const long long columns = static_cast<long long>(from.right) - from.left;
    const long long rows = static_cast<long long>(from.bottom) - from.top;
    const Span across = clippedSpan(dx, columns, k, target.width());
    const Span down = clippedSpan(dy, rows, k, target.height());
    if (across.first >= across.end)
        return;
    // Only the source pixels that land in the target are read, so a block
    // of any size costs what its visible part costs. Every target row of one
    // source row is the same: the first is drawn, the others copied from it.
    int row = down.first;
    while (row < down.end) {
        const long long sourceRow = (row - static_cast<long long>(dy)) / k;
        const int y = static_cast<int>(from.top + sourceRow);
        const int rowEnd = static_cast<int>(std::min<long long>(down.end, dy + (sourceRow + 1) * k));
        Pixel* first = target.row(row);
        // One division for the first column; a division a pixel would cost
        // more than the copying.
        long long sourceColumn = (across.first - static_cast<long long>(dx)) / k;
        long long blockEnd = dx + (sourceColumn + 1) * k;
        int left = across.first;
        while (left < across.end) {
            const int right = static_cast<int>(std::min<long long>(across.end, blockEnd));
            std::fill(first + left, first + right, source.pixel(static_cast<int>(from.left + sourceColumn), y));
            left = right;
            ++sourceColumn;
            blockEnd += k;
        }
        for (int copy = row + 1; copy < rowEnd; ++copy)
            std::copy(first + across.first, first + across.end, target.row(copy) + across.first);
        row = rowEnd;
    }
}

void enlarge(const Bitmap& source, int k, Bitmap& target)
{
    if (k < 1)
        return;
    if (target.width() != source.width() * k || target.height() != source.height() * k)
        target = Bitmap(source.width() * k, source.height() * k);
    copyEnlarged(target, source, source.bounds(), 0, 0, k);
}
