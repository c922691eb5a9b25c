// Drawing the calendar runs on every page step; it must not touch the heap.
// This file replaces the global allocation functions of the test program to
// count the allocations made while a drawing runs.

#include "calendar/MonthView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "CalendarPictures.h"

namespace {
long allocationCount = 0;

void* countedAllocation(std::size_t size)
{
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size)
{
    return countedAllocation(size);
}
void* operator new[](std::size_t size)
{
    return countedAllocation(size);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {
TEST(MonthViewAllocation, DrawingAndPagingAllocateNothing)
{
    MonthView view;
    view.setFontImage(testsheet::make());
    // The allocation counter itself is trusted only if it sees this one.
    const long beforeProbe = allocationCount;
    delete new int(1);
    ASSERT_EQ(allocationCount, beforeProbe + 1);

    const long before = allocationCount;
    const bool shown = !view.OnShow({2025, 12, 31});
    const bool paged = !view.Next() && !view.Prev() && !view.Prev();
    view.setShown(2025, 3);
    const bool drawn = !view.DrawCalendar();
    const long made = allocationCount - before;

    EXPECT_TRUE(shown && paged && drawn);
    EXPECT_EQ(made, 0);
}
} // namespace
