#include "engine/core/PooledMemory.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FISH_POOL_BYPASS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FISH_POOL_BYPASS 1
#endif
#if defined(FISH_POOL_LITE)
#define FISH_POOL_BYPASS 1
#endif

namespace engine {
namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);

}  // namespace

pmr::memory_resource* pooledMemory() {
#if defined(FISH_POOL_BYPASS)
    return pmr::new_delete_resource();
#else
    // Never destroyed: objects released during static destruction still
    // give their blocks back to a live pool.
    // Blocks up to 64 KB are pooled: a path action's point list of a few
    // thousand points must not fall through to the heap each time.
    static auto* pool =
        new std::pmr::synchronized_pool_resource(std::pmr::pool_options{0, std::size_t{64} * 1024});
    return pool;
#endif
}

void* PoolAllocated::operator new(std::size_t size) {
    return pooledMemory()->allocate(size, kAlign);
}

void* PoolAllocated::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return pooledMemory()->allocate(size, kAlign);
    } catch (...) {
        return nullptr;
    }
}

void PoolAllocated::operator delete(void* p, std::size_t size) noexcept {
    if (p != nullptr) pooledMemory()->deallocate(p, size, kAlign);
}

}  // namespace engine
