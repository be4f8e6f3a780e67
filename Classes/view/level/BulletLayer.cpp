/*
 * Keeps flying bullets in a pool and steps them each frame. A launch reuses an idle bullet or adds
 * a new one, gives it its shot data, starts its flight and then attaches it to a parent. A hit
 * looks the bullet up by shot number and returns it to the pool.
 */
#include "Classes/view/level/BulletLayer.h"

#include "Classes/common/SoundUtil.h"
#include "Classes/view/level/BulletSprite.h"
#include "engine/graphics/SpriteBatchNode.h"

BulletLayer* BulletLayer::create(engine::Node* parent, int z) {
    BulletLayer* layer = engine::createWithInit<BulletLayer>();
    if (layer && parent) parent->addChild(layer, z);
    return layer;
}

bool BulletLayer::init() {
    if (!FactoryLayer::init()) return false;
    m_pBatch = engine::SpriteBatchNode::create("batch_frame_bullet.png", kBatchCapacity);
    if (m_pBatch) addChild(m_pBatch, 0, 0);
    return true;
}

void BulletLayer::onEnter() {
    FactoryLayer::onEnter();
    scheduleUpdateWithPriority(kUpdatePriority);
}

BulletSprite* BulletLayer::fire(const engine::Vec2& start, float angle, int shotId, int mulity,
                                int kind) {
    auto* bullet = static_cast<BulletSprite*>(activeObject());
    if (!bullet) {
        bullet = BulletSprite::create();
        if (!bullet) return nullptr;
        pushObject(bullet);
    }
    // shoot() picks its pictures from the multiple and the double flag, so the shot data must be
    // in place first.
    bullet->SetShotInfo(shotId, mulity, kind != 0);
    bullet->setOpacity(255);
    bullet->shoot(start, angle, getChangeCount());
    if (!bullet->getParent()) {
        engine::Node* host = this;
        // The host is chosen after shoot() has set the picture, since a batch node draws only
        // sprites that share its texture.
        if (m_pBatch && bullet->getTexture() == m_pBatch->getTexture()) host = m_pBatch;
        host->addChild(bullet);
    }
    if (!m_bCompare) SoundUtil::sharedEngine()->playBullet(mulity);
    return bullet;
}

BulletSprite* BulletLayer::findBullet(int id) const {
    for (engine::Sprite* s : getActiveList()) {
        auto* b = static_cast<BulletSprite*>(s);
        if (b->m_iShotID == id) return b;
    }
    return nullptr;
}

void BulletLayer::freeBullet(BulletSprite* bullet) {
    if (!bullet) return;
    bullet->Reset();
    freeObject(bullet, true);
}

// step() moves or bounces a bullet but never frees it, so the list stays unchanged during the
// loop.
void BulletLayer::update(float dt) {
    for (engine::Sprite* s : getActiveList()) static_cast<BulletSprite*>(s)->step(dt);
}
