/*
 * Flies one bullet along straight legs and mirrors the flight onto the sprite. shoot() launches
 * m_flight and picks the art, then step() advances it frame by frame and copies its position back.
 * rebound() and shootDirection() work the other way round: they rebuild the leg from the sprite's
 * position and m_fAngle. m_fAngle and m_flight.angle therefore have to agree after each change of
 * course.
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
#include "engine/platform/Log.h"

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
    // A reused bullet whose animation name is unchanged keeps its action. After a failed lookup
    // m_pAnim stays null, so the next shot looks again.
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
    // The kept action may have been stopped since the last shot; the tag test restarts it without
    // running it twice.
    if (m_pAnim && !getActionByTag(kTagBulletAnim)) runAction(m_pAnim.get());

    if (angle < 0.f) FISH_CHECK_FAILED();
    m_flight.Launch(shot::Vec2{start.x, start.y}, angle, VectorUtil::field());
    m_fAngle = m_flight.angle;
    showFlight();

    // A pooled bullet shows the picture of its new shot, not of its first one.
    char name[32];
    FishHelper::getBulletName(name, sizeof name, mulity, frame, m_bDouble);
    // The name is stored only once the picture is set, so a missing frame is tried again at the
    // next shot.
    if (!hasPicture() || std::strcmp(name, m_szFrame) != 0) {
        if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name) &&
            setSpriteFrame(std::string(name)))
            std::snprintf(m_szFrame, sizeof m_szFrame, "%s", name);
    }
}

void BulletSprite::showFlight() {
    setPosition(engine::Vec2{m_flight.pos.x, m_flight.pos.y});
    // The angle is in radians and the sprite's rotation in degrees: pi / 2 gives 90.
    setRotation(m_fAngle * 180.f / 3.14159265358979f);
}

void BulletSprite::shootDirection() {
    const engine::Vec2 at = getPosition();
    m_flight.pos = shot::Vec2{at.x, at.y};
    m_flight.angle = m_fAngle;
    m_flight.target = shot::BorderPoint(m_flight.pos, m_fAngle, VectorUtil::field());
    setRotation(m_fAngle * 180.f / 3.14159265358979f);
}

void BulletSprite::rebound() {
    m_fAngle = VectorUtil::rebound(getPosition(), m_fAngle);
    shootDirection();
}

void BulletSprite::step(float dt) {
    if (!checkValid()) return;
    // The same flight as the simulator's: a leg's leftover distance carries
    // on past the bounce (at most 8 bounces a step, so a corner cannot spin).
    const bool bounced = m_flight.Advance(kSpeed * dt, VectorUtil::field()) > 0;
    setPosition(engine::Vec2{m_flight.pos.x, m_flight.pos.y});
    // The heading is constant along a leg, so the sprite turns only after a bounce.
    if (bounced) {
        m_fAngle = m_flight.angle;
        setRotation(m_fAngle * 180.f / 3.14159265358979f);
    }
}
