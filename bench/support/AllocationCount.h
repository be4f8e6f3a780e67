// Heap allocation count of a benchmark program: linking bench_allocation_count
// replaces the global operator new (every form but the aligned ones) with one
// that counts each call; benchmarks read the count before and after the frames
// they measure.
#pragma once

namespace fishbench {

// Calls of operator new / new[] since the program started (all threads).
long long heapAllocations();

// With FISH_ALLOC_TRACE set in the environment, records the call stack of
// every allocation between traceAllocations(true) and (false); without it
// these do nothing. printAllocationSites prints the `top` busiest stacks to
// standard error (resolve the addresses with addr2line -f -C -e PROGRAM).
void traceAllocations(bool on);
void printAllocationSites(int top);

}  // namespace fishbench
