#include "engine/core/Ref.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

Ref::~Ref() {
    // An object may only die through its last release (or before it was ever
    // shared, which leaves the count at 1).
    FISH_CHECK(m_refCount <= 1);
}

void Ref::retain() {
    FISH_CHECK(m_refCount > 0);
    ++m_refCount;
}

void Ref::release() {
    if (!FISH_CHECK(m_refCount > 0)) return;
    if (--m_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* obj) {
    if (obj) m_objects.push_back(obj);
}

void AutoreleasePool::drain() {
    // Swap first: releases may delete objects whose destructors autorelease
    // others; those land in the (empty) live buffer for the next drain.
    m_draining.swap(m_objects);
    for (Ref* obj : m_draining) obj->release();
    m_draining.clear();
}

bool AutoreleasePool::contains(const Ref* obj) const {
    return std::find(m_objects.begin(), m_objects.end(), obj) != m_objects.end();
}

}  // namespace engine
