// Built only where the standard library lacks <memory_resource>.
#if !__has_include(<memory_resource>)
#include "engine/core/MemoryResourceLite.h"

namespace engine::pmr {
namespace {

class NewDeleteResource final : public memory_resource {
    // Throws std::bad_alloc on failure, so it does not return null.
    void* do_allocate(std::size_t bytes, std::size_t align) override {
        return ::operator new(bytes, std::align_val_t(align));
    }
    // Memory from the aligned operator new must go back through the aligned delete with the same
    // alignment.
    void do_deallocate(void* p, std::size_t bytes, std::size_t align) override {
        ::operator delete(p, bytes, std::align_val_t(align));
    }
    bool do_is_equal(const memory_resource& other) const noexcept override {
        return this == &other;
    }
};

}  // namespace

// Created on first use and never deleted, so containers destroyed during exit can still free their
// memory.
memory_resource* new_delete_resource() noexcept {
    static auto* resource = new NewDeleteResource();
    return resource;
}

}  // namespace engine::pmr
#endif
