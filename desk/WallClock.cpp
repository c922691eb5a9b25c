#include "desk/WallClock.h"

#include <time.h>

#include <limits>

// Read here rather than through the C++ library's system_clock::now, whose
// code lies in a page no other part of a tick uses.
[[gnu::hot]] WallClock::time_point WallClock::now()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return fromKernel(now.tv_sec, now.tv_nsec);
}

[[gnu::hot]] WallClock::time_point WallClock::fromKernel(std::int64_t seconds, std::int64_t nanoseconds)
{
    constexpr std::int64_t perSecond = 1'000'000;
    constexpr std::int64_t largest = std::numeric_limits<rep>::max() / perSecond - 1;
    if (seconds > largest)
        return time_point::max();
    if (seconds < -largest)
        return time_point::min();
    // A negative count of seconds is the second that began before the
    // instant, and the nanoseconds are counted from there, as the kernel
    // counts them.
    return time_point(duration(seconds * perSecond)
                      + std::chrono::floor<duration>(std::chrono::nanoseconds(nanoseconds)));
}

[[gnu::hot]] WallClock::KernelTime WallClock::toKernel(time_point when)
{
    const auto second = std::chrono::floor<std::chrono::seconds>(when);
    const auto rest = std::chrono::duration_cast<std::chrono::nanoseconds>(when - second);
    return {second.time_since_epoch().count(), rest.count()};
}
