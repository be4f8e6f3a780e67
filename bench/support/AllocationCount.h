// Heap allocation count of a benchmark program: linking bench_allocation_count
// replaces the global operator new (every form) and, on
// glibc without AddressSanitizer, malloc, calloc and realloc with ones that
// count each call; benchmarks read the counts before and after the frames
// they measure.
#pragma once

namespace fishbench {

// Calls of operator new / new[] since the program started (all threads).
long long heapAllocations();
// Every heap allocation since the program started: operator new and the C
// library's malloc, calloc and realloc (from SDL, SQLite, fonts ...); -1
// where the C functions cannot be replaced (AddressSanitizer builds).
long long allHeapAllocations();

// With FISH_ALLOC_TRACE set in the environment, records the call stack of
// every allocation between traceAllocations(true) and (false); without it
// these do nothing. printAllocationSites prints the `top` busiest stacks to
// standard error (resolve the addresses with addr2line -f -C -e PROGRAM).
void traceAllocations(bool on);
void printAllocationSites(int top);

}  // namespace fishbench
