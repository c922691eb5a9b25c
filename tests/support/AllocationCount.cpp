/*
 * Replaces the global new and delete operators with ones built on the C heap, and counts each
 * request for memory in one shared counter. The throwing forms call the counting functions
 * directly; the nothrow forms call them through orNull. Because all blocks come from malloc or
 * aligned_alloc, each form of delete can end in free. The counter is never reset, so the cost of a
 * step is the difference between two calls of allocationCount().
 */
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic because threads may allocate at once, and constant-initialized, so it is ready for
// allocations made by static constructors.
std::atomic<long> allocations{0};

void* countedAllocation(std::size_t size)
{
    // Counted before the attempt, so a failed request counts too.
    ++allocations;
    // malloc(0) may return null, which would pass for exhausted memory; one byte avoids that.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
// The pixel buffers ask for page-aligned memory; aligned_alloc wants a
// size that is a multiple of the alignment.
void* countedAlignedAllocation(std::size_t size, std::align_val_t alignment)
{
    ++allocations;
    const auto align = static_cast<std::size_t>(alignment);
    // Rounds up: 100 bytes aligned to 64 give 163 / 64 * 64 = 128. A size of zero takes one whole
    // alignment.
    const std::size_t rounded = size == 0 ? align : (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded))
        return memory;
    throw std::bad_alloc();
}
// The forms that return null instead of throwing. They too must come from
// here, paired with the deletes below: GoogleTest 1.16 (Debian 13) allocates
// with new (std::nothrow), and AddressSanitizer's own nothrow new freed by
// the free() below is a mismatch it aborts on.
template <class Allocation> void* orNull(Allocation allocation) noexcept
{
    // Being noexcept, this would end the program on any other exception; the counting functions
    // throw only bad_alloc.
    try {
        return allocation();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
} // namespace

long allocationCount()
{
    return allocations;
}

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

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return countedAlignedAllocation(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return countedAlignedAllocation(size, alignment);
}

void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return orNull([size] { return countedAllocation(size); });
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return orNull([size] { return countedAllocation(size); });
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return orNull([size, alignment] { return countedAlignedAllocation(size, alignment); });
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return orNull([size, alignment] { return countedAlignedAllocation(size, alignment); });
}

// Called when a constructor throws after new (std::nothrow); an ordinary delete expression uses
// the forms above.
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
