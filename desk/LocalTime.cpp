#include "desk/LocalTime.h"

#include <ctime>

namespace {

using namespace std::chrono;

// How far the local reading of the clock is ahead of UTC at that second.
seconds offsetAt(sys_seconds when)
{
    const LocalTime local = localTime(when);
    const sys_days day{year{local.date.year} / local.date.month / local.date.day};
    return day + hours{local.time.hour} + minutes{local.time.minute} + seconds{local.time.second} - when;
}

// The date and time of day of a local reading counted as UTC counts; the
// clock's every second.
[[gnu::hot]] LocalTime fromLocalSeconds(sys_seconds local)
{
    const sys_days day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{local - day};
    return {{static_cast<std::uint16_t>(static_cast<int>(date.year())),
             static_cast<std::uint16_t>(static_cast<unsigned>(date.month())),
             static_cast<std::uint16_t>(static_cast<unsigned>(date.day()))},
            {static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
             static_cast<int>(time.seconds().count())}};
}

} // namespace

LocalTime localTime(WallTime when)
{
    const auto second = floor<seconds>(when);
    const std::time_t count = second.time_since_epoch().count();
    std::tm local{};
    // Only a year past the C library's int can fail; it is shown as UTC
    // would count it.
    if (!localtime_r(&count, &local))
        return fromLocalSeconds(second);
    return {{static_cast<std::uint16_t>(local.tm_year + 1900), static_cast<std::uint16_t>(local.tm_mon + 1),
             static_cast<std::uint16_t>(local.tm_mday)},
            {local.tm_hour, local.tm_min, local.tm_sec}};
}

[[gnu::hot]] LocalTime LocalClock::at(WallTime when)
{
    const auto second = floor<seconds>(when);
    const auto minute = floor<minutes>(second);
    if (minute != m_minute) {
        m_minute = minute;
        m_offset = offsetAt(minute);
        m_steadyMinute = offsetAt(minute + seconds{59}) == m_offset;
    }
    if (!m_steadyMinute)
        return localTime(when);
    return fromLocalSeconds(second + m_offset);
}
