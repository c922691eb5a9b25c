// abacino-clockwatch: watches a window's clock row on the X server and tells,
// for each visible change, which second it shows and how long after that
// wall-clock second began it appeared. It reads the row with XGetImage every
// millisecond or so and recognises the time by drawing candidate times with
// the core's own TimeDisplay and the built-in sheet.
//
//   abacino-clockwatch WINDOW-ID SECONDS [--verbose]
//
// It prints one summary line of key=value pairs; --verbose adds a line per
// change. Exit status 2 for bad arguments or a window it cannot read.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "display/ClockRow.h"
#include "display/GlyphSheet.h"

namespace {

constexpr int cellWidth = 6;
constexpr int rowHeight = 12;
constexpr long pollNanoseconds = 1'000'000;
// Candidate seconds, relative to the wall clock when the change was seen.
constexpr int earliestCandidate = -3;
constexpr int latestCandidate = 1;

double wallSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

TimeOfDay localTimeOf(time_t second)
{
    tm local{};
    localtime_r(&second, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

// The clock row as read from the server, cells 1 to cells - 1, in the core's
// pixel packing.
using Row = std::vector<Pixel>;

struct Channel {
    unsigned long mask;
    int shift;
};

Channel channelOf(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && ((mask >> shift) & 1) == 0)
        ++shift;
    return {mask, shift};
}

std::optional<Row> readRow(Display* display, Window window, int cells)
{
    const int width = (cells - 1) * cellWidth;
    XImage* image =
        XGetImage(display, window, cellWidth, 0, static_cast<unsigned>(width), rowHeight, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    const Channel red = channelOf(image->red_mask);
    const Channel green = channelOf(image->green_mask);
    const Channel blue = channelOf(image->blue_mask);
    Row row(static_cast<std::size_t>(width) * rowHeight);
    for (int y = 0; y < rowHeight; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            row[static_cast<std::size_t>(y * width + x)] =
                rgb(static_cast<std::uint8_t>((p & red.mask) >> red.shift),
                    static_cast<std::uint8_t>((p & green.mask) >> green.shift),
                    static_cast<std::uint8_t>((p & blue.mask) >> blue.shift));
        }
    XDestroyImage(image);
    return row;
}

// What the program would show at the given second, in the same cells.
Row expectedRow(int cells, time_t second)
{
    Bitmap surface(cells * cellWidth, rowHeight);
    TimeDisplay(surface, builtinSheet(), cells, localTimeOf(second));
    Row row;
    row.reserve(static_cast<std::size_t>((cells - 1) * cellWidth * rowHeight));
    for (int y = 0; y < rowHeight; ++y)
        for (int x = cellWidth; x < cells * cellWidth; ++x)
            row.push_back(surface.pixel(x, y));
    return row;
}

std::optional<time_t> recognise(const Row& row, int cells, double when)
{
    const auto now = static_cast<time_t>(when);
    for (int d = latestCandidate; d >= earliestCandidate; --d)
        if (expectedRow(cells, now + d) == row)
            return now + d;
    return std::nullopt;
}

struct Change {
    double when;  // wall-clock seconds when the poll saw it
    time_t shown; // the second it shows
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// For each whole wall-clock second watched, the second the row showed at
// its end: the same one twice is a repeat, a gap is a skip.
void summarise(const std::vector<Change>& changes, double start, double end, int unrecognised)
{
    std::vector<double> phases;
    for (std::size_t i = 1; i < changes.size(); ++i)
        phases.push_back((changes[i].when - static_cast<double>(changes[i].shown)) * 1000.0);

    int skipped = 0;
    int repeated = 0;
    int wrong = 0;
    int seconds = 0;
    std::optional<time_t> previous;
    std::size_t next = 0;
    for (auto b = static_cast<time_t>(start) + 1; static_cast<double>(b + 1) <= end; ++b) {
        const double endOfSecond = static_cast<double>(b) + 0.999;
        while (next + 1 < changes.size() && changes[next + 1].when <= endOfSecond)
            ++next;
        const time_t shown = changes[next].shown;
        ++seconds;
        if (shown != b)
            ++wrong;
        if (previous) {
            if (shown == *previous)
                ++repeated;
            else if (shown > *previous + 1)
                skipped += static_cast<int>(shown - *previous - 1);
        }
        previous = shown;
    }
    const double worst = phases.empty() ? 0 : *std::max_element(phases.begin(), phases.end());
    const double best = phases.empty() ? 0 : *std::min_element(phases.begin(), phases.end());
    std::printf(
        "seconds=%d changes=%zu median_ms=%.1f worst_ms=%.1f earliest_ms=%.1f skipped=%d repeated=%d "
        "wrong_at_end_of_second=%d unrecognised=%d\n",
        seconds, phases.size(), median(phases), worst, best, skipped, repeated, wrong, unrecognised);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: abacino-clockwatch WINDOW-ID SECONDS [--verbose]\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const double duration = std::atof(argv[2]);
    const bool verbose = argc > 3 && std::strcmp(argv[3], "--verbose") == 0;
    Display* display = XOpenDisplay(nullptr);
    if (!display || window == 0 || duration <= 0) {
        std::fprintf(stderr, "abacino-clockwatch: no display, window or duration\n");
        return 2;
    }
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.width < 2 * cellWidth) {
        std::fprintf(stderr, "abacino-clockwatch: window %s cannot be read\n", argv[1]);
        return 2;
    }
    const int cells = attributes.width / cellWidth;

    const double start = wallSeconds();
    std::optional<Row> last = readRow(display, window, cells);
    if (!last) {
        std::fprintf(stderr, "abacino-clockwatch: XGetImage failed\n");
        return 2;
    }
    std::vector<Change> changes;
    int unrecognised = 0;
    const auto first = recognise(*last, cells, start);
    if (!first) {
        std::fprintf(stderr, "abacino-clockwatch: the clock row shows no time near now\n");
        return 2;
    }
    changes.push_back({start, *first});

    timespec pause{0, pollNanoseconds};
    double now = start;
    while (now - start < duration) {
        nanosleep(&pause, nullptr);
        now = wallSeconds();
        std::optional<Row> row = readRow(display, window, cells);
        if (!row || *row == *last)
            continue;
        last = std::move(row);
        const auto shown = recognise(*last, cells, now);
        if (!shown) {
            ++unrecognised;
            continue;
        }
        changes.push_back({now, *shown});
        if (verbose)
            std::printf("change at %.3f shows %ld, phase %.1f ms\n", now, static_cast<long>(*shown),
                        (now - static_cast<double>(*shown)) * 1000.0);
    }
    summarise(changes, start, now, unrecognised);
    XCloseDisplay(display);
    return 0;
}
