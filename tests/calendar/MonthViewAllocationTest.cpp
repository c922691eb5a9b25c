// Drawing the calendar runs on every page step; it must not touch the heap.
// The test program counts every allocation (tests/support/AllocationCount)
// while a drawing runs.

#include "calendar/MonthView.h"

#include <gtest/gtest.h>

#include "CalendarPictures.h"
#include "tests/support/AllocationCount.h"

namespace {
TEST(MonthViewAllocation, OnlyTheFirstShowingAllocates)
{
    MonthView view;
    view.setFontImage(testsheet::make());
    // The allocation counter itself is trusted only if it sees this one.
    const long beforeProbe = allocationCount();
    // Through a volatile pointer, so the compiler cannot leave the pair out.
    int* volatile probe = new int(1);
    delete probe;
    ASSERT_EQ(allocationCount(), beforeProbe + 1);

    // The first showing makes the picture, once.
    const long beforeFirst = allocationCount();
    const bool shownFirst = !view.OnShow({2025, 11, 30});
    EXPECT_EQ(allocationCount() - beforeFirst, 1);

    const long before = allocationCount();
    const bool shown = shownFirst && !view.OnShow({2025, 12, 31});
    const bool paged = !view.Next() && !view.Prev() && !view.Prev();
    view.setShown(2025, 3);
    const bool drawn = !view.DrawCalendar();
    const long made = allocationCount() - before;

    EXPECT_TRUE(shown && paged && drawn);
    EXPECT_EQ(made, 0);
}
} // namespace
