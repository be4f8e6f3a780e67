// Intrusive reference counting and the per-frame release pool.
//
// Every scene-graph object derives Ref. A new object starts with one
// reference owned by whoever made it; `create()` functions hand that reference
// to the release pool (autorelease), which the director drains once per frame.
// Whoever keeps an object beyond the current frame retains it (or holds a
// RefPtr). Containers of the engine (children, actions, menus) retain what
// they hold.
#pragma once

#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds one reference.
    void retain();
    // Drops one reference; deletes the object when none is left.
    void release();
    // Hands one reference to the release pool, dropped at the next drain.
    Ref* autorelease();
    // Current number of references (pending pool releases included).
    unsigned int getReferenceCount() const { return m_refCount; }

protected:
    Ref() = default;

private:
    unsigned int m_refCount = 1;
};

// The release pool: objects handed over by autorelease() lose one reference
// when drain() runs (once per frame, from the director).
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    // Queues one release of obj.
    void addObject(Ref* obj);
    // Releases every queued object. Objects autoreleased while draining are
    // kept for the next drain. Allocates nothing once its buffers are warm.
    void drain();
    // True when obj has a pending release.
    bool contains(const Ref* obj) const;
    std::size_t size() const { return m_objects.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_draining;
};

// The `create()` convention: allocate, run init(args...), autorelease on
// success; on failure delete and return nullptr. Usable from any class with
// an accessible default constructor and a bool-returning init.
template <class T, class... Args>
T* createWithInit(Args&&... args) {
    T* obj = new (std::nothrow) T();
    if (obj && obj->init(std::forward<Args>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

}  // namespace engine
