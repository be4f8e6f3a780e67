// Recycled memory for the engine's short-lived objects.
//
// Actions are made by the dozen every second (each shot, hit, death and new
// fish runs a few), live a second or two and go. Taking their memory from a
// pool of recycled blocks instead of the heap means steady play allocates
// nothing once the pool has grown to the most actions alive at once.
// Classes opt in by deriving PoolAllocated; their lists use PooledVector.
// Builds with AddressSanitizer bypass the pool, so a use after free of
// these objects is still reported.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

#if __has_include(<memory_resource>)
#include <memory_resource>
namespace engine {
namespace pmr = std::pmr;
}
#else
// The browser build's library has no <memory_resource>: the pieces the pool
// needs, and no pool (pooledMemory() is the plain heap there).
#include "engine/core/MemoryResourceLite.h"
#define FISH_POOL_LITE 1
#endif

namespace engine {

// The shared pool (thread-safe; lives until the program ends).
pmr::memory_resource* pooledMemory();

// A vector whose buffer comes from the pool.
template <class T>
using PooledVector = pmr::vector<T>;

// Base for classes whose objects come from the pool (`new` and `delete`
// keep their usual meaning).
struct PoolAllocated {
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* p, std::size_t size) noexcept;
};

}  // namespace engine
