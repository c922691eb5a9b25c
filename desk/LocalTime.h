#pragma once
// The one conversion of the wall clock to the local date and time of day,
// with the C library's time zone rules. The desk takes its time in this
// form, so that it reads no clock of its own.

#include <chrono>

#include "calendar/MonthView.h"
#include "desk/WallClock.h"
#include "display/ClockRow.h"

struct LocalTime {
    CalendarDate date;
    TimeOfDay time;
};

// The local date and time at that instant: the second it falls in, which
// for an instant before 1970 is the one that began before it, not the one
// nearer to 1970. It allocates nothing once the C library has read the time
// zone.
LocalTime localTime(WallTime when);

// The same conversion for a clock that asks every second. The C library
// looks the zone's rules up at each call; here it is asked at both ends of
// each minute of UTC, and where the zone's offset is the same at both, every
// second in between is that offset added. A minute whose ends differ (a
// change of offset that does not fall on a whole minute, a leap second in a
// zone that counts them) is asked second by second.
class LocalClock {
public:
    LocalTime at(WallTime when);

    // Forgets the offsets it has read: the C library has read a new zone.
    void zoneChanged() { m_minute = std::chrono::sys_seconds::min(); }

private:
    std::chrono::sys_seconds m_minute = std::chrono::sys_seconds::min();
    std::chrono::seconds m_offset{0};
    bool m_steadyMinute = false;
};
