// LockFish: the lock-on skill's aim (skill 1).
//
// A small layer on the UI layer (z-order 100). While a fish is locked it
// draws a cross-hair on the fish, a line of dots from the cannon to it and a
// panel with the fish's picture, and every 300 ms of its 0.04-s step the gun
// fires at the fish. The lock goes when the fish dies, leaves the screen or is
// freed, or when the skill ends. Bullets and nets then hit only that fish
// (the shot flow asks UILayer::getLockFish).
#pragma once

#include "Classes/shell/popup/SubLayer.h"

namespace FishSpace {
class FishSprite;
}
class GunLayer;

class LockFish : public SubLayer {
public:
    static constexpr int kTagCross = 0;
    static constexpr int kTagDots = 1;
    static constexpr int kTagPanel = 2;
    static constexpr float kStep = 0.04f;    // seconds between two lock checks
    static constexpr float kShotMs = 300.f;  // milliseconds between two lock-on shots
    static constexpr float kDotSpacing = 50.f;

    static LockFish* create(engine::Node* layer);
    explicit LockFish(engine::Node* owner) : SubLayer(owner, 100) {}

    void setGunLayer(GunLayer* gun) { m_pGunLayer = gun; }
    // Replaces the lock (null releases it).
    void lockFish(FishSpace::FishSprite* fish);
    FishSpace::FishSprite* getLockFish() const { return m_pLockFish; }
    void lockRelease();
    // Releases the lock when its fish is gone or off screen; true when released.
    bool checkLockRelease();
    // The cross-hair at p and the dots from the cannon to it.
    void lock(const engine::Vec2& p);
    void drawLockFish();
    // One lock step of dt seconds (the scheduled 0.04-s step calls it).
    void autoLock(float dt);
    // Shots fired at a locked fish (also added to *counter when one is set).
    long shots() const { return m_lShots; }
    void setShotCounter(long* counter) { m_pCounter = counter; }

    void onEnter() override;

private:
    FishSpace::FishSprite* m_pLockFish = nullptr;
    GunLayer* m_pGunLayer = nullptr;
    float m_fElapsedMs = 0.f;
    long m_lShots = 0;
    long* m_pCounter = nullptr;
};
