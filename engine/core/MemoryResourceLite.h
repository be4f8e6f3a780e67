// The few polymorphic-memory pieces the pool needs, for standard libraries
// that lack <memory_resource> (the browser build's): an abstract resource,
// the plain heap resource and an allocator over a resource. Same names and
// meaning as the standard ones, in engine::pmr.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine::pmr {

class memory_resource {
public:
    virtual ~memory_resource() = default;
    void* allocate(std::size_t bytes, std::size_t align = alignof(std::max_align_t)) {
        return do_allocate(bytes, align);
    }
    void deallocate(void* p, std::size_t bytes, std::size_t align = alignof(std::max_align_t)) {
        do_deallocate(p, bytes, align);
    }
    bool is_equal(const memory_resource& other) const noexcept { return do_is_equal(other); }

private:
    virtual void* do_allocate(std::size_t bytes, std::size_t align) = 0;
    virtual void do_deallocate(void* p, std::size_t bytes, std::size_t align) = 0;
    virtual bool do_is_equal(const memory_resource& other) const noexcept = 0;
};

// operator new / delete (never destroyed).
memory_resource* new_delete_resource() noexcept;

template <class T>
class polymorphic_allocator {
public:
    using value_type = T;
    polymorphic_allocator() noexcept : m_resource(new_delete_resource()) {}
    polymorphic_allocator(memory_resource* r) noexcept : m_resource(r) {}  // NOLINT: as std
    template <class U>
    polymorphic_allocator(const polymorphic_allocator<U>& other) noexcept
        : m_resource(other.resource()) {}
    T* allocate(std::size_t n) {
        return static_cast<T*>(m_resource->allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) { m_resource->deallocate(p, n * sizeof(T), alignof(T)); }
    memory_resource* resource() const noexcept { return m_resource; }
    polymorphic_allocator select_on_container_copy_construction() const {
        return polymorphic_allocator();
    }

private:
    memory_resource* m_resource;
};

template <class T, class U>
bool operator==(const polymorphic_allocator<T>& a, const polymorphic_allocator<U>& b) noexcept {
    return a.resource() == b.resource() || a.resource()->is_equal(*b.resource());
}
template <class T, class U>
bool operator!=(const polymorphic_allocator<T>& a, const polymorphic_allocator<U>& b) noexcept {
    return !(a == b);
}

template <class T>
using vector = std::vector<T, polymorphic_allocator<T>>;

}  // namespace engine::pmr
