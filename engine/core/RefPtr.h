// RefPtr<T>: a smart handle that holds one reference to a Ref object.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Owns one reference to a reference-counted object: taking a pointer or copying a handle retains,
// a move hands the reference over without changing the count, and destruction releases. Assignment
// stores the new pointer before releasing the old one, because that release may delete the object
// and run code that reaches this handle again. An empty handle holds null, which the dereference
// operators do not check.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Retains p (which may be null).
    RefPtr(T* p) : m_ptr(p) {
        if (m_ptr) m_ptr->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(o.m_ptr) { o.m_ptr = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& o) {
        reset(o.m_ptr);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        // Without this check a self-move would null the handle and release its object.
        if (this != &o) {
            T* old = m_ptr;
            m_ptr = o.m_ptr;
            o.m_ptr = nullptr;
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* p) {
        reset(p);
        return *this;
    }

    // Holds p instead (retaining it first, so self-assignment is safe).
    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = m_ptr;
        m_ptr = p;
        if (old) old->release();
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool operator==(const RefPtr& o) const { return m_ptr == o.m_ptr; }
    bool operator!=(const RefPtr& o) const { return m_ptr != o.m_ptr; }
    bool operator==(const T* p) const { return m_ptr == p; }
    bool operator!=(const T* p) const { return m_ptr != p; }

private:
    T* m_ptr = nullptr;
};

}  // namespace engine
