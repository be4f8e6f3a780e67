/*
 * Flies one coin along a queue of legs: waits, eased moves, hops and a final run to the coin
 * point. fly, simplefly and trail each call begin to clear the old flight and then push their
 * legs; step plays them with the frame time and answers true once, on landing. The final leg
 * learns its distance and duration when it is entered, because its start is not known earlier.
 * Entering it also raises a mark that the owning layer collects through takeComeStarted.
 */
#include "Classes/view/effects/GoldIconSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/graphics/Animation.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace {
// Units per second on the final leg.
constexpr float kComeSpeed = 1000.f;

// Maps leg progress 0..1 to distance 0..1. In starts slowly (0.5 gives 0.125), Out starts fast
// (0.125 gives 0.5); both end exactly at 1.
float eased(GoldIconSprite::Ease ease, float t) {
    switch (ease) {
        case GoldIconSprite::Ease::In:
            return t * t * t;  // rate 3
        case GoldIconSprite::Ease::Out:
            return std::cbrt(t);
        default:
            return t;
    }
}
}  // namespace

GoldIconSprite* GoldIconSprite::create(int type, engine::Animation* animation) {
    auto* icon = new (std::nothrow) GoldIconSprite();
    if (!icon) return nullptr;
    char frame[32];
    std::snprintf(frame, sizeof frame, "%d_coin_01.png", type);
    engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
    // Without the named frame the sprite is still made, just without a picture, so the flight and
    // its callback go on working.
    if (!(f ? icon->initWithSpriteFrame(f) : icon->init())) {
        delete icon;
        return nullptr;
    }
    icon->autorelease();
    icon->m_iType = type;
    icon->m_pAnimation = animation;
    icon->setVisible(false);
    return icon;
}

// Starts a flight from scratch, whatever an earlier one left behind. m_fAnimTime is not reset, so
// a reused coin's picture loop carries on from where it stood.
void GoldIconSprite::begin(const engine::Vec2& from) {
    m_iLegCount = 0;
    m_iLeg = 0;
    m_fLegTime = 0.f;
    m_bFlying = true;
    m_bLegEntered = false;
    m_bComeStarted = false;
    m_legFrom = from;
    setPosition(from);
    setVisible(true);
}

void GoldIconSprite::fly(const engine::Vec2& point, int type, int score, int index) {
    m_iType = type;
    m_iScore = score;
    m_bTrail = false;
    begin(point);
    setOpacity(0);
    // Staggers the coins of one win: index 0 leaves at once, index 4 after 0.168 seconds. The coin
    // is transparent meanwhile and fades in during the next leg.
    push(Step{Leg::Wait, Ease::None, 0.042f * static_cast<float>(index), {}, 0.f, 0.f});
    // Each delta counts from where the previous leg ended: up 112, down 92, a hop of 37 on the
    // spot, then a hop that ends 22 higher. The coin is thus 42 above its start when the final leg
    // begins.
    push(Step{Leg::Move, Ease::Out, 0.29f, engine::Vec2{0.f, 112.f}, 0.f, 0.2f});
    push(Step{Leg::Move, Ease::In, 0.29f, engine::Vec2{0.f, -92.f}, 0.f, 0.f});
    push(Step{Leg::Jump, Ease::None, 0.292f, engine::Vec2{0.f, 0.f}, 37.f, 0.f});
    push(Step{Leg::Jump, Ease::None, 0.083f, engine::Vec2{0.f, 22.f}, 22.f, 0.f});
    // Duration and delta are blanks here; enterLeg fills them in.
    push(Step{Leg::Come, Ease::None, 0.f, {}, 0.f, 0.f});
}

void GoldIconSprite::simplefly(const engine::Vec2& point, int score) {
    m_iScore = score;
    m_bTrail = false;
    begin(point);
    setOpacity(0);
    push(Step{Leg::Move, Ease::Out, 0.29f, engine::Vec2{10.f, 110.f}, 0.f, 0.2f});
    push(Step{Leg::Move, Ease::In, 0.29f, engine::Vec2{10.f, -90.f}, 0.f, 0.f});
    push(Step{Leg::Come, Ease::None, 0.f, {}, 0.f, 0.f});
}

void GoldIconSprite::trail(const engine::Vec2& from, float delay, uint8_t opacity) {
    m_iScore = 0;
    m_bTrail = true;
    // A trail copy is decoration: it has no score and no callback to tell.
    m_pFishCallback = nullptr;
    begin(from);
    setOpacity(opacity);
    push(Step{Leg::Wait, Ease::None, delay, {}, 0.f, 0.f});
    push(Step{Leg::Come, Ease::None, 0.f, {}, 0.f, 0.f});
}

void GoldIconSprite::startCome() {
    m_comeFrom = getPosition();
    // Trail copies do not raise the mark, otherwise each would spawn copies of its own without
    // end.
    if (!m_bTrail) m_bComeStarted = true;
}

bool GoldIconSprite::takeComeStarted() {
    const bool started = m_bComeStarted;
    m_bComeStarted = false;
    return started;
}

void GoldIconSprite::enterLeg(const engine::Vec2& target) {
    m_bLegEntered = true;
    m_legFrom = getPosition();
    Step& s = m_legs[static_cast<std::size_t>(m_iLeg)];
    if (s.leg == Leg::Come) {
        startCome();
        s.delta = target - m_legFrom;
        // Constant speed makes the time follow the distance: 500 units take 0.5 seconds. The
        // target is read once, so moving it later does not bend a leg already begun.
        s.duration = s.delta.length() / kComeSpeed;
    }
}

bool GoldIconSprite::step(float dt, const engine::Vec2& target) {
    if (!m_bFlying) return false;
    // The picture: the type's animation frames, looping.
    if (m_pAnimation && !m_pAnimation->getFrames().empty()) {
        m_fAnimTime += dt;
        // The floor prevents a division by zero for an animation without a delay.
        const float unit = std::max(0.001f, m_pAnimation->getDelayPerUnit());
        const auto& frames = m_pAnimation->getFrames();
        // With 0.1 seconds per frame and 8 frames, 0.95 seconds is step 9, which wraps to frame 1.
        const std::size_t i = static_cast<std::size_t>(m_fAnimTime / unit) % frames.size();
        if (engine::SpriteFrame* f = frames[i]->getSpriteFrame(); f && !isFrameDisplayed(f))
            setSpriteFrame(f);
    }
    // Time a leg does not need passes to the next one: a step of 0.1 with 0.04 left on the leg
    // gives the following leg 0.06.
    float left = dt;
    while (m_iLeg < m_iLegCount) {
        if (!m_bLegEntered) enterLeg(target);
        const Step& s = m_legs[static_cast<std::size_t>(m_iLeg)];
        const float remaining = s.duration - m_fLegTime;
        const float used = std::min(left, std::max(0.f, remaining));
        m_fLegTime += used;
        left -= used;
        // A leg without duration counts as finished at once, as for index 0's wait or a coin
        // already on the target.
        const float t = s.duration > 0.f ? std::min(1.f, m_fLegTime / s.duration) : 1.f;
        switch (s.leg) {
            case Leg::Wait:
                break;
            case Leg::Move:
            case Leg::Come:
                setPosition(m_legFrom + s.delta * eased(s.ease, t));
                break;
            case Leg::Jump: {
                const float frac = std::fmod(t, 1.f);
                // A parabola that is 0 at both ends and reaches the full height halfway, where 4 *
                // 0.5 * 0.5 is 1.
                const float hop = s.height * 4.f * frac * (1.f - frac);
                setPosition(m_legFrom + s.delta * t + engine::Vec2{0.f, hop});
                break;
            }
        }
        if (s.fadeIn > 0.f)
            setOpacity(static_cast<uint8_t>(255.f * std::min(1.f, m_fLegTime / s.fadeIn)));
        if (t < 1.f) return false;
        if (s.leg == Leg::Jump) setPosition(m_legFrom + s.delta);
        if (s.fadeIn > 0.f) setOpacity(255);
        ++m_iLeg;
        m_fLegTime = 0.f;
        m_bLegEntered = false;
        // When the step ends exactly with the leg, the next one is entered now, so a starting
        // final leg is marked in this same frame. After the last leg the loop simply ends and the
        // landing is reported.
        if (left <= 0.f && m_iLeg < m_iLegCount) {
            enterLeg(target);  // the next leg starts where this one ended
            return false;
        }
    }
    // Later steps return false at the top until begin starts a new flight.
    m_bFlying = false;
    return true;
}

// Type and animation stay, because the pool finds a free icon by its type.
void GoldIconSprite::reset() {
    m_pFishCallback = nullptr;
    m_iScore = 0;
    m_bFlying = false;
    m_bTrail = false;
    m_bComeStarted = false;
    m_iLegCount = 0;
    setOpacity(255);
    setVisible(false);
}
