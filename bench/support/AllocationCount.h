// Heap allocation count of a benchmark program: linking bench_allocation_count
// replaces the global operator new (every form but the aligned ones) with one
// that counts each call; benchmarks read the count before and after the frames
// they measure.
#pragma once

namespace fishbench {

// Calls of operator new / new[] since the program started (all threads).
long long heapAllocations();

}  // namespace fishbench
