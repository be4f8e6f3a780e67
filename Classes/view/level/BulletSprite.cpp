/*
 * Flies a bullet as a chain of straight legs. shoot() places it and sets its look,
 * shootDirection() fixes the end and duration of a leg, and step() interpolates along it until
 * rebound() turns the angle and starts the next leg.
 */
#include "Classes/view/level/BulletSprite.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Classes/server/accounts/FishHelper.h"
#include "Classes/view/level/VectorUtil.h"
#include "Classes/view/level/ViewAnimations.h"
#include "engine/core/ActionComposite.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace {
constexpr int kTagBulletAnim = 1;
}  // namespace

BulletSprite* BulletSprite::create() {
    return engine::createWithInit<BulletSprite>();
}

void BulletSprite::shoot(const engine::Vec2& start, float angle, int style) {
    const auto mulity = static_cast<uint16_t>(m_iMulity);
    const auto frame = static_cast<uint8_t>(style);
    char anim[32];
    FishHelper::getBulletAnimName(anim, sizeof anim, mulity, frame, m_bDouble);
    // The running animation is kept when its name is unchanged. If none is found the stored name
    // stays empty, so the next shot looks again.
    if (std::strcmp(anim, m_szAnim) != 0 || !m_pAnim) {
        stopActionByTag(kTagBulletAnim);
        m_pAnim = nullptr;
        m_szAnim[0] = 0;
        if (engine::Animation* a = findViewAnimation(anim)) {
            auto* forever = engine::RepeatForever::create(engine::Animate::create(a));
            forever->setTag(kTagBulletAnim);
            m_pAnim = forever;
            std::snprintf(m_szAnim, sizeof m_szAnim, "%s", anim);
        }
    }
    if (m_pAnim && !getActionByTag(kTagBulletAnim)) runAction(m_pAnim.get());

    // Angles are radians clockwise from straight up: 0 starts the bullet 70 above the cannon, pi/2
    // starts it 70 to the right. The position must be set before shootDirection(), which reads it
    // as the start of the leg.
    setPosition(start + engine::Vec2{std::sin(angle), std::cos(angle)} * kMuzzle);
    m_fAngle = angle;
    shootDirection();

    // A pooled bullet shows the picture of its new shot, not of its first one.
    char name[32];
    FishHelper::getBulletName(name, sizeof name, mulity, frame, m_bDouble);
    if (!hasPicture() || std::strcmp(name, m_szFrame) != 0) {
        if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name) &&
            setSpriteFrame(std::string(name)))
            std::snprintf(m_szFrame, sizeof m_szFrame, "%s", name);
    }
}

void BulletSprite::shootDirection() {
    m_from = getPosition();
    m_to = VectorUtil::GetBorderPoint(m_from, m_fAngle);
    // A leg of 325 units takes 0.5 s at 650 units per second.
    m_elapsed = 0.f;
    m_duration = m_from.distance(m_to) / kSpeed;
    setRotation(m_fAngle * 180.f / 3.14159265358979f);
}

void BulletSprite::rebound() {
    m_fAngle = VectorUtil::rebound(getPosition(), m_fAngle);
    shootDirection();
}

void BulletSprite::step(float dt) {
    if (!checkValid()) return;
    m_elapsed += dt;
    // Testing for a zero duration first also keeps the division below from dividing by zero.
    if (m_duration <= 0.f || m_elapsed >= m_duration) {
        setPosition(m_to);
        rebound();  // one bounce per frame at most: a corner cannot spin forever
        return;
    }
    setPosition(m_from + (m_to - m_from) * (m_elapsed / m_duration));
}
