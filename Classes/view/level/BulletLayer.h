// BulletLayer: the bullets in flight, pooled, drawn through one batch node.
//
// fire() launches a bullet for an accepted shot (notification 102); the
// layer steps every flying bullet once per engine frame, before the level
// screen's update runs its hit tests.
#pragma once

#include "Classes/screenbase/FactoryLayer.h"

class BulletSprite;
namespace engine {
class SpriteBatchNode;
}

class BulletLayer : public FactoryLayer {
public:
    static constexpr int kBatchCapacity = 29;
    // Runs before the level screen's update (priority 0).
    static constexpr int kUpdatePriority = -2;

    // Adds itself to parent at z-order z.
    static BulletLayer* create(engine::Node* parent, int z);
    using FactoryLayer::init;
    bool init() override;

    // A flying bullet: from the pool or new; its sound unless the compare game is open.
    BulletSprite* fire(const engine::Vec2& start, float angle, int shotId, int mulity, int kind);
    // The active bullet with that shot number, or null.
    BulletSprite* findBullet(int id) const;
    // Back to the pool and off the screen (after a hit).
    void freeBullet(BulletSprite* bullet);

    void onEnter() override;
    void update(float dt) override;

private:
    engine::SpriteBatchNode* m_pBatch = nullptr;  // null when its picture is missing
};
