#pragma once
// An allocator for pixel buffers that are read or written every second: a
// buffer of half a page or more starts on a page boundary, so the few
// kilobytes a tick touches lie in as few memory pages as their size allows.
// At one tick a second nothing a tick uses is still in the caches, and each
// page costs a walk of the page tables besides its cache misses. Smaller
// buffers are allocated as usual.

#include <cstddef>
#include <new>

template <typename T>
class PageAlignedAllocator {
public:
    using value_type = T;
    static constexpr std::size_t pageSize = 4096;

    PageAlignedAllocator() = default;
    template <typename U>
    PageAlignedAllocator(const PageAlignedAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        const std::size_t bytes = count * sizeof(T);
        if (!aligned(bytes))
            return static_cast<T*>(::operator new(bytes));
        return static_cast<T*>(::operator new(bytes, std::align_val_t{pageSize}));
    }

    // The unsized forms: not every compiler declares the sized ones by
    // default (clang before 19).
    void deallocate(T* memory, std::size_t count) noexcept
    {
        if (!aligned(count * sizeof(T)))
            ::operator delete(memory);
        else
            ::operator delete(memory, std::align_val_t{pageSize});
    }

    friend bool operator==(const PageAlignedAllocator&, const PageAlignedAllocator&) = default;

private:
    static constexpr bool aligned(std::size_t bytes) { return bytes >= pageSize / 2; }
};
