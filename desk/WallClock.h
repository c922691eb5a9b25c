#pragma once
// The wall clock as the program counts it: microseconds since 1970 in 64
// bits. That reaches some 292,000 years either way, so the years 1 to 9999
// the calendar shows, and any date a clock can be set to, are plain
// arithmetic; the nanoseconds of the C++ library's system_clock end in April
// 2262 and would wrap round to 1677.

#include <chrono>
#include <cstdint>

struct WallClock {
    using duration = std::chrono::microseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::sys_time<duration>;
    static constexpr bool is_steady = false;

    // The system's wall clock, CLOCK_REALTIME, read with clock_gettime.
    static time_point now();

    // A reading in the kernel's form, seconds and nanoseconds since 1970,
    // rounded toward the past to the microsecond; a reading beyond the range
    // is held at its end.
    static time_point fromKernel(std::int64_t seconds, std::int64_t nanoseconds);

    // The whole seconds since 1970 of an instant, rounded toward the past,
    // and the nanoseconds after them (0 to 999,999,999): the timer's form.
    struct KernelTime {
        std::int64_t seconds;
        std::int64_t nanoseconds;
        friend bool operator==(const KernelTime&, const KernelTime&) = default;
    };
    static KernelTime toKernel(time_point when);
};

using WallTime = WallClock::time_point;
