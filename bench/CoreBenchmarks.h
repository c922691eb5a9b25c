#pragma once
// The benchmarks of the core's per-event work, each registered beside its
// floor: a plain copy of the same number of pixels (or, for the number text,
// the standard library's own conversion). Names are "group/work" and
// "group/floor", which is how the report pairs them.

// Registers every benchmark with the benchmark library.
void registerCoreBenchmarks();
