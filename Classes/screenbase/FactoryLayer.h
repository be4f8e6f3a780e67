// FactoryLayer: a layer that pools its sprites (bullets, nets, coins, fish).
//
// Two lists: the active sprites (in play, in the order they were taken) and
// the free ones (idle, kept for reuse). The layer holds one reference to
// every sprite in either list, so a sprite taken off the screen stays alive
// while it waits in the free list. Reusing sprites keeps steady play free of
// allocations.
#pragma once

#include <vector>

#include "Classes/screenbase/GameViewLayer.h"
#include "engine/core/RefPtr.h"

namespace engine {
class Sprite;
}

class FactoryLayer : public GameViewLayer {
public:
    using SpriteList = std::vector<engine::Sprite*>;

    FactoryLayer();
    ~FactoryLayer() override;

    // The first free sprite moved to the end of the active list; null when none.
    engine::Sprite* activeObject();
    // Appends s to the active list (taking a reference).
    virtual void pushObject(engine::Sprite* s);
    // Active -> free; with `remove` the sprite also leaves the screen.
    virtual void freeObject(engine::Sprite* s, bool remove);
    // Drops s from whichever list holds it, off the screen, reference released.
    virtual void releaseObject(engine::Sprite* s);
    // Releases every active sprite, then every free one (runs on exit).
    virtual void releaseAll();
    // Removes s from the active list; true when it was there. The list's
    // reference passes to the caller, who releases it (or pushes s again).
    virtual bool removeObject(engine::Sprite* s);
    // Takes s off the screen.
    virtual void removeChild(engine::Sprite* s);
    using GameViewLayer::removeChild;

    const SpriteList& getActiveList() const { return m_vcActive; }
    const SpriteList& getFreeList() const { return m_vcFree; }
    // Moves s to the free list without touching the screen (false when not active).
    bool moveToFree(engine::Sprite* s);
    // Moves the free sprite s to the end of the active list (false when not free).
    bool reuseObject(engine::Sprite* s);
    // Releases free sprites from the front until `keep` remain.
    void trimFree(std::size_t keep);

    void onExit() override;

private:
    SpriteList m_vcActive;  // each holds one reference taken by pushObject
    SpriteList m_vcFree;
};
