/*
 * Keeps the aim on one locked fish and fires at it. lockFish replaces the lock and builds the
 * picture panel; the step scheduled in onEnter then calls autoLock, which first drops a lock that
 * no longer holds, redraws the aim at the fish's position and fires when enough time has built up.
 * All drawings are children found by tag, and lockRelease clears them together with the fish
 * pointer.
 */
#include "Classes/view/level/LockFish.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/view/level/GunLayer.h"
#include "engine/graphics/Sprite.h"

namespace {
const char* const kLockKey = "lock_step";
constexpr double kPi = 3.14159265358979323846;
}  // namespace

LockFish* LockFish::create(engine::Node* layer) {
    auto* lock = new LockFish(layer);
    if (!lock->init()) {
        delete lock;
        return nullptr;
    }
    lock->autorelease();
    return lock;
}

void LockFish::onEnter() {
    SubLayer::onEnter();
    schedule([this](float dt) { autoLock(dt); }, kStep, kLockKey);
}

// Several dots share one tag, as do the three panel sprites, so those tags are removed in loops
// until none is left.
void LockFish::lockRelease() {
    m_pLockFish = nullptr;
    removeChildByTag(kTagCross);
    while (getChildByTag(kTagDots)) removeChildByTag(kTagDots);
    while (getChildByTag(kTagPanel)) removeChildByTag(kTagPanel);
}

void LockFish::lockFish(FishSpace::FishSprite* fish) {
    lockRelease();
    if (!fish) return;
    // Starting from zero means a new lock waits a full shot interval before its first shot.
    m_fElapsedMs = 0.f;
    m_pLockFish = fish;
    lock(fish->getPosition());
    drawLockFish();
}

bool LockFish::checkLockRelease() {
    if (!m_pLockFish) return false;
    const engine::Vec2 p = m_pLockFish->getPosition();
    const bool inside = p.x >= left() && p.x <= right() && p.y >= bottom() && p.y <= top();
    if (m_pLockFish->checkValid() && inside) return false;
    lockRelease();
    return true;
}

void LockFish::autoLock(float dt) {
    checkLockRelease();
    if (!m_pLockFish) return;
    m_fElapsedMs += dt * 1000.f;
    const engine::Vec2 at = m_pLockFish->getPosition();
    lock(at);
    // Subtracting the interval keeps the remainder: steps of 40 ms reach 320 on the eighth, fire
    // and carry 20 over. The interval is also used up when the gun may not fire, so refused shots
    // do not pile up, and one step fires at most once.
    if (m_fElapsedMs > kShotMs) {
        if (m_pGunLayer && m_pGunLayer->checkFire()) {
            m_pGunLayer->fire(at);
            ++m_lShots;
            if (m_pCounter) ++*m_pCounter;
        }
        m_fElapsedMs -= kShotMs;
    }
}

// Moves the existing cross-hair but rebuilds the dots, because their number and direction change
// with the distance to the fish.
void LockFish::lock(const engine::Vec2& p) {
    if (auto* cross = getChildByTag(kTagCross)) {
        cross->setPosition(p);
    } else {
        engine::Sprite* c = engine::Sprite::createWithPicture("lock_cross.png");
        c->setPosition(p);
        addChild(c, 2, kTagCross);
    }
    while (getChildByTag(kTagDots)) removeChildByTag(kTagDots);
    const engine::Vec2 g{568.f, bottom() + 50.f};
    const engine::Vec2 v = p - g;
    const double len = std::sqrt(double(v.x) * v.x + double(v.y) * v.y);
    // A target exactly on the gun point has no direction; leaving here avoids a division by zero.
    if (len <= 0.0) return;
    double theta = std::acos(std::max(-1.0, std::min(1.0, double(v.y) / len)));
    if (p.x < g.x) theta = 2.0 * kPi - theta;
    // A distance of 230 gives 4 dots, at 0, 50, 100 and 150 from the gun point, so the line stops
    // short of the fish. Below 50 a single dot sits on the gun point.
    const int n = std::max(1, static_cast<int>(len / kDotSpacing));
    for (int i = 0; i < n; ++i) {
        engine::Sprite* dot = engine::Sprite::createWithPicture("lock_pp.png");
        dot->setPosition(g + engine::Vec2{static_cast<float>(kDotSpacing * i * std::sin(theta)),
                                          static_cast<float>(kDotSpacing * i * std::cos(theta))});
        addChild(dot, 1, kTagDots);
    }
}

void LockFish::drawLockFish() {
    if (!m_pLockFish) return;
    const engine::Vec2 at{offCenterX(120.f), offBottom(130.f)};
    engine::Sprite* bg = engine::Sprite::createWithPicture("lock_fish_bg.png");
    bg->setPosition(at);
    addChild(bg, 3, kTagPanel);
    char frame[64] = "";
    if (const FishSpace::SingleFishInfo* info =
            FishSpace::FishConfInfo::GetFishInfo(m_pLockFish->m_iFishType))
        std::snprintf(frame, sizeof frame, "%s_01.png", info->m_szFramePrefix);
    engine::Sprite* fish = engine::Sprite::createWithPicture(frame);
    const engine::Size size = fish->getContentSize();
    const float larger = std::max(size.width, size.height);
    // Fits the longer side to 90 units: a 180 by 60 picture is scaled by 0.5 to 90 by 30.
    if (larger > 0.f) fish->setScale(90.f / larger);
    fish->setRotation(180.f - m_pLockFish->getRotation());
    fish->setPosition(at);
    addChild(fish, 4, kTagPanel);
    engine::Sprite* padlock = engine::Sprite::createWithPicture("lock_fish_lock.png");
    padlock->setPosition(at + engine::Vec2{25.f, 30.f});
    addChild(padlock, 5, kTagPanel);
}
