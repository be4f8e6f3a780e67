/*
 * Counts heap allocations by standing in for the global operator new and, on glibc without
 * AddressSanitizer, for malloc, calloc and realloc. A request bumps relaxed atomic totals, goes
 * through record() if tracing is on, and then reaches the real allocator. The totals only grow and
 * ignore frees, so a caller measures a span by subtracting two readings. Tracing groups requests
 * by call stack in a fixed table, which printAllocationSites() prints and empties; it starts only
 * if FISH_ALLOC_TRACE is set.
 */
#include "bench/support/AllocationCount.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// The C allocation functions are replaced too (glibc), except under
// AddressSanitizer, which has its own.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FISH_KEEP_LIBC_MALLOC 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
#define FISH_KEEP_LIBC_MALLOC 1
#endif

#if !defined(FISH_KEEP_LIBC_MALLOC)
extern "C" {
// glibc's own entry points. The replacements below forward to these, since calling malloc from
// malloc would recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}
#endif

namespace {
std::atomic<long long> g_allocations{0};
std::atomic<long long> g_heapAllocations{0};

// Call sites of traced allocations, kept in fixed storage (recording must
// not allocate).
constexpr int kDepth = 14;
constexpr int kSites = 8192;
struct Site {
    void* frames[kDepth];
    int depth;
    long long count;
};
Site g_sites[kSites];
int g_siteCount = 0;
long long g_untraced = 0;  // allocations past the last free site
std::atomic<bool> g_tracing{false};
// Set while this thread is inside record(). If backtrace() allocates, the replaced malloc calls
// record() again and the nested call returns at once: that request is counted but not traced.
thread_local bool t_recording = false;

void record() noexcept {
    if (t_recording) return;
    t_recording = true;
    void* frames[kDepth + 2];
    const int n = backtrace(frames, kDepth + 2);
    // Skip record() and counted().
    void** f = frames + std::min(n, 2);
    // A full capture of 16 frames leaves 14, exactly kDepth, so the copy into a site fits. With
    // two frames or fewer the depth is 0, and such requests share one site.
    const int depth = std::max(0, n - 2);
    int i = 0;
    for (; i < g_siteCount; ++i) {
        if (g_sites[i].depth == depth &&
            std::memcmp(g_sites[i].frames, f, sizeof(void*) * static_cast<std::size_t>(depth)) == 0)
            break;
    }
    // No match leaves i at g_siteCount, the next free slot. Once all 8192 are taken, i stays
    // there, the test below fails and the request goes to g_untraced.
    if (i == g_siteCount && g_siteCount < kSites) {
        std::memcpy(g_sites[i].frames, f, sizeof(void*) * static_cast<std::size_t>(depth));
        g_sites[i].depth = depth;
        g_sites[i].count = 0;
        ++g_siteCount;
    }
    if (i < g_siteCount)
        ++g_sites[i].count;
    else
        ++g_untraced;
    t_recording = false;
}

void* counted(std::size_t size) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (g_tracing.load(std::memory_order_relaxed)) record();
#if defined(FISH_KEEP_LIBC_MALLOC)
    return std::malloc(size == 0 ? 1 : size);
#else
    // Goes past the replaced malloc, which would count the request a second time. A size of 0
    // becomes 1 because malloc may answer 0 with null, which operator new would take for failure.
    return __libc_malloc(size == 0 ? 1 : size);
#endif
}
}  // namespace

#if !defined(FISH_KEEP_LIBC_MALLOC)
extern "C" {
void* malloc(std::size_t size) {
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (g_tracing.load(std::memory_order_relaxed)) record();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (g_tracing.load(std::memory_order_relaxed)) record();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (g_tracing.load(std::memory_order_relaxed)) record();
    return __libc_realloc(p, size);
}
}
#endif

// Covers operator new in its plain, array, nothrow and aligned forms, but not direct malloc calls.
long long fishbench::heapAllocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

long long fishbench::allHeapAllocations() {
#if defined(FISH_KEEP_LIBC_MALLOC)
    // The C functions are not replaced in this build, so there is no total to give.
    return -1;
#else
    return g_heapAllocations.load(std::memory_order_relaxed);
#endif
}

void fishbench::traceAllocations(bool on) {
    static const bool wanted = std::getenv("FISH_ALLOC_TRACE") != nullptr;
    if (!wanted) return;
    if (on) {
        void* prime[2];
        backtrace(prime, 2);  // loads the unwinder before tracing starts
    }
    g_tracing.store(on, std::memory_order_relaxed);
}

void fishbench::printAllocationSites(int top) {
    if (g_siteCount == 0) return;
    std::sort(g_sites, g_sites + g_siteCount,
              [](const Site& a, const Site& b) { return a.count > b.count; });
    for (int i = 0; i < std::min(top, g_siteCount); ++i) {
        std::fprintf(stderr, "--- %lld allocations from:\n", g_sites[i].count);
        // backtrace_symbols_fd() writes straight to the descriptor, so the heading must leave the
        // stdio buffer first to stay above its frames.
        std::fflush(stderr);
        backtrace_symbols_fd(g_sites[i].frames, g_sites[i].depth, STDERR_FILENO);
    }
    if (g_untraced > 0)
        std::fprintf(stderr, "--- %lld allocations not traced (no room for more sites)\n",
                     g_untraced);
    // Old entries need no wiping: record() fills a slot afresh when it claims it.
    g_siteCount = 0;
    g_untraced = 0;
}

// GCC sees the inlined malloc behind operator new and reports the free in
// operator delete as mismatched; here they are the same pair by construction.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

// The aligned forms (memory resources ask for these).
namespace {
void* countedAligned(std::size_t size, std::align_val_t align) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (g_tracing.load(std::memory_order_relaxed)) record();
    // posix_memalign() wants a multiple of the pointer size, so with 8-byte pointers an alignment
    // of 4 is raised to 8.
    const std::size_t a = std::max(static_cast<std::size_t>(align), sizeof(void*));
    void* p = nullptr;
    if (posix_memalign(&p, a, size == 0 ? 1 : size) != 0) return nullptr;
    return p;
}
}  // namespace

void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = countedAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return countedAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return countedAligned(size, align);
}
// Memory from posix_memalign() is released with plain free, so the alignment is not needed here.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
