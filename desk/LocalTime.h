#pragma once
// The one conversion of the wall clock to the local date and time of day,
// with the C library's time zone rules. The desk takes its time in this
// form, so that it reads no clock of its own.

#include <chrono>

#include "calendar/MonthView.h"
#include "display/ClockRow.h"

struct LocalTime {
    CalendarDate date;
    TimeOfDay time;
};

// The local date and time at that instant; it allocates nothing once the C
// library has read the time zone.
LocalTime localTime(std::chrono::system_clock::time_point when);
