/*
 * Supplies SQLite's allocator from free lists, one per power-of-two size class. A request is
 * rounded up to its class and served from that list, or from the heap when the list is empty;
 * freeing puts the block back on its list, so small blocks never return to the heap. The header
 * before each block tells free, size and realloc where it belongs. The lists are shared by all
 * threads under one mutex, and the functions must be installed before SQLite starts.
 */
#include "engine/platform/SqliteMemory.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

// Size classes 16, 32, ... 64 KB; class kLarge is a block of the heap's own.
constexpr int kClasses = 13;
constexpr int kLarge = kClasses;
constexpr std::size_t kSmallest = 16;
// Each block starts with this header; SQLite sees the bytes after it.
struct alignas(16) Header {
    std::size_t size;  // the block's room (its class's size, or the asked size when large)
    int sizeClass;
};
struct FreeBlock {
    FreeBlock* next;
};

std::mutex g_lock;
FreeBlock* g_free[kClasses] = {};
std::atomic<std::size_t> g_heapBlocks{0};

// 100 bytes gives class 3, whose room is 16 << 3 = 128; anything above 65536 is large.
int classFor(std::size_t n) {
    std::size_t room = kSmallest;
    for (int c = 0; c < kClasses; ++c, room *= 2)
        if (n <= room) return c;
    return kLarge;
}

std::size_t roomOf(int sizeClass) {
    return kSmallest << sizeClass;
}

Header* headerOf(void* p) {
    return static_cast<Header*>(p) - 1;
}

void* poolMalloc(int n) {
    if (n <= 0) return nullptr;
    const auto want = static_cast<std::size_t>(n);
    const int c = classFor(want);
    if (c < kLarge) {
        std::lock_guard<std::mutex> hold(g_lock);
        if (FreeBlock* b = g_free[c]) {
            g_free[c] = b->next;
            // The header still holds the size and class from the block's first allocation.
            return b;
        }
    }
    const std::size_t room = c < kLarge ? roomOf(c) : want;
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + room));
    if (h == nullptr) return nullptr;
    g_heapBlocks.fetch_add(1, std::memory_order_relaxed);
    h->size = room;
    h->sizeClass = c;
    return h + 1;
}

void poolFree(void* p) {
    if (p == nullptr) return;
    Header* h = headerOf(p);
    if (h->sizeClass == kLarge) {
        std::free(h);
        return;
    }
    std::lock_guard<std::mutex> hold(g_lock);
    // The link overwrites the block's own first bytes, so a free block needs no extra memory.
    auto* b = static_cast<FreeBlock*>(p);
    b->next = g_free[h->sizeClass];
    g_free[h->sizeClass] = b;
}

int poolSize(void* p) {
    return p == nullptr ? 0 : static_cast<int>(headerOf(p)->size);
}

void* poolRealloc(void* p, int n) {
    if (p == nullptr) return poolMalloc(n);
    if (n <= 0) {
        poolFree(p);
        return nullptr;
    }
    const std::size_t room = headerOf(p)->size;
    // A block that has room stays in place, also when shrinking: 100 bytes got 128, so growing to
    // 120 moves nothing.
    if (static_cast<std::size_t>(n) <= room) return p;
    void* q = poolMalloc(n);
    // The old block is still valid and still belongs to the caller.
    if (q == nullptr) return nullptr;
    std::memcpy(q, p, room < static_cast<std::size_t>(n) ? room : static_cast<std::size_t>(n));
    poolFree(p);
    return q;
}

// Must agree with the room poolMalloc gives: 100 becomes 128, a large size stays as asked.
int poolRoundup(int n) {
    if (n <= 0) return 0;
    const int c = classFor(static_cast<std::size_t>(n));
    return c < kLarge ? static_cast<int>(roomOf(c)) : n;
}

int poolInit(void*) {
    return SQLITE_OK;
}
void poolShutdown(void*) {}

}  // namespace

bool installSqliteMemory() {
    // Runs once; later calls return the first answer. SQLite refuses this setting after it has
    // been initialised, which gives false.
    static const bool installed = [] {
        static const sqlite3_mem_methods methods = {poolMalloc,  poolFree, poolRealloc,  poolSize,
                                                    poolRoundup, poolInit, poolShutdown, nullptr};
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    }();
    return installed;
}

std::size_t sqliteMemoryHeapBlocks() {
    return g_heapBlocks.load(std::memory_order_relaxed);
}

}  // namespace engine
