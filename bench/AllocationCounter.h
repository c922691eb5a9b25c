#pragma once
// Counts the heap allocations of the whole benchmark program, so a benchmark
// can show that the path it times allocates nothing. It replaces the global
// operator new and delete of the executable it is linked into; it does not
// look at malloc calls made by C code.

#include <cstddef>

namespace allocations {

// Every operator new (plain, array, aligned and nothrow) since the start.
std::size_t count();

} // namespace allocations
