/*
 * Moves sprites between an active and a free list while carrying one reference per entry along.
 * Taking a reference happens in pushObject alone; moves between the lists leave the count
 * unchanged, and releaseObject or the destructor gives it back.
 */
#include "Classes/screenbase/FactoryLayer.h"

#include <algorithm>

#include "engine/graphics/Sprite.h"

namespace {
bool eraseFrom(FactoryLayer::SpriteList& list, engine::Sprite* s) {
    auto it = std::find(list.begin(), list.end(), s);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
}  // namespace

FactoryLayer::FactoryLayer() {
    m_vcActive.reserve(64);
    m_vcFree.reserve(64);
}

// Gives back the references only; parents are left alone here, since onExit is where sprites also
// leave the screen.
FactoryLayer::~FactoryLayer() {
    for (engine::Sprite* s : m_vcActive) s->release();
    for (engine::Sprite* s : m_vcFree) s->release();
}

// Takes from the front while moveToFree appends, so the sprite idle longest is reused first.
engine::Sprite* FactoryLayer::activeObject() {
    if (m_vcFree.empty()) return nullptr;
    engine::Sprite* s = m_vcFree.front();
    m_vcFree.erase(m_vcFree.begin());
    m_vcActive.push_back(s);  // the reference moves with it
    return s;
}

// Duplicates are not filtered: pushing s twice makes two entries with two references, and each
// removal drops one.
void FactoryLayer::pushObject(engine::Sprite* s) {
    if (!s) return;
    s->retain();
    m_vcActive.push_back(s);
}

bool FactoryLayer::removeObject(engine::Sprite* s) {
    return eraseFrom(m_vcActive, s);
}

bool FactoryLayer::moveToFree(engine::Sprite* s) {
    if (!removeObject(s)) return false;
    m_vcFree.push_back(s);  // the list's reference moves with it
    return true;
}

bool FactoryLayer::reuseObject(engine::Sprite* s) {
    if (!eraseFrom(m_vcFree, s)) return false;
    m_vcActive.push_back(s);
    return true;
}

// A sprite that is not active is left untouched, on screen too, so freeing it twice does no harm.
void FactoryLayer::freeObject(engine::Sprite* s, bool remove) {
    if (!moveToFree(s)) return;
    if (remove) removeChild(s);
}

void FactoryLayer::releaseObject(engine::Sprite* s) {
    if (!s) return;
    if (!eraseFrom(m_vcActive, s) && !eraseFrom(m_vcFree, s)) return;
    removeChild(s);
    // Released last, so the list's reference keeps s alive while it leaves its parent.
    s->release();
}

// Each loop ends only because releaseObject erases the sprite it is given; an override must do so
// too.
void FactoryLayer::releaseAll() {
    while (!m_vcActive.empty()) releaseObject(m_vcActive.back());
    while (!m_vcFree.empty()) releaseObject(m_vcFree.back());
}

void FactoryLayer::removeChild(engine::Sprite* s) {
    if (s && s->getParent()) s->removeFromParentAndCleanup(true);
}

// With 5 free and keep 2, the three idle longest go.
void FactoryLayer::trimFree(std::size_t keep) {
    while (m_vcFree.size() > keep) releaseObject(m_vcFree.front());
}

void FactoryLayer::onExit() {
    releaseAll();
    GameViewLayer::onExit();
}
