/*
 * Pulls one fish along a stretched bolt and reports when the pull is over. setBindFish stores the
 * fish and start point, update counts down the delay and calls dragFish, which works out the
 * target and travel time, and later updates interpolate the position and redraw the bolt through
 * scaleEndPoint. Each way of ending goes through moveFinish, which acts once.
 */
#include "Classes/view/level/LightChain.h"

#include <cmath>

#include "Classes/common/SoundUtil.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/screenbase/GameViewLayer.h"
#include "Classes/view/level/ViewAnimations.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Log.h"

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBoltHeight = 300.f;  // when the bolt has no frames to measure
}  // namespace

// acos covers only 0 to pi, so vectors pointing left are mirrored into the other half: (-1, 0)
// gives pi/2 and then 3pi/2. A zero vector counts as straight up, which avoids dividing by zero.
float chainAngleFromUp(const engine::Vec2& v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (len <= 0.f) return 0.f;
    float theta = std::acos(std::max(-1.f, std::min(1.f, v.y / len)));
    if (v.x < 0.f) theta = 2.f * kPi - theta;
    return theta;
}

float chainFishRadius(const FishSpace::FishSprite& fish) {
    return fish.getContentSize().width * 0.5f * std::fabs(fish.getScaleX());
}

LightChain* LightChain::create(engine::Node* layer) {
    LightChain* chain = engine::createWithInit<LightChain>();
    if (chain && layer) layer->addChild(chain);
    if (chain)
        chain->m_ptStart =
            engine::Vec2{GameViewLayer::offCenterX(0.f), GameViewLayer::offBottom(60.f)};
    if (chain) chain->scheduleUpdate();
    return chain;
}

void LightChain::setBindFish(FishSpace::FishSprite* fish, float delay, const engine::Vec2& start,
                             float startRadius) {
    if (!fish) {
        moveFinish();
        return;
    }
    m_fish = fish;
    // Without a start radius the passed start is ignored and the point set in create stays.
    if (startRadius > 0.f) m_ptStart = start;
    m_fStartRadius = startRadius;
    SoundUtil::sharedEngine()->playEffect(kSound, true);
    m_fDelay = delay;
    // The delay becomes -1 before the pull starts, otherwise update would count a zero delay down
    // and call dragFish a second time.
    if (delay <= 0.f) {
        m_fDelay = -1.f;
        dragFish();
    }
}

void LightChain::dragFish() {
    if (!m_fish) {
        FISH_CHECK_FAILED();
        return;
    }
    FishSpace::FishSprite& fish = *m_fish;
    fish.pauseSwimming(true, true);
    fish.runAction(engine::Spawn::create(
        {engine::TintTo::create(0.5f, 0, 0, 255), engine::FadeTo::create(0.5f, 200)}));
    const engine::Vec2 p = fish.getPosition();
    if (m_fStartRadius <= 0.f) {
        m_ptTarget = m_ptStart + engine::Vec2{0.f, kFirstRise};
    } else {
        // The angle is measured from up, so sine gives x and cosine gives y. A fish directly to
        // the right, with radii 50 and 30, is pulled to 80 units right of the start.
        const float theta = chainAngleFromUp(p - m_ptStart);
        const float r = m_fStartRadius + chainFishRadius(fish);
        m_ptTarget = m_ptStart + engine::Vec2{r * std::sin(theta), r * std::cos(theta)};
    }
    m_ptFrom = p;
    const engine::Vec2 d = m_ptTarget - p;
    m_fMoveTime = std::sqrt(d.x * d.x + d.y * d.y) / kSpeed;
    m_fMoveLeft = m_fMoveTime;
    m_bMoving = true;
    scaleEndPoint(p);
    // A fish already on its target has no travel time and finishes here, without waiting for an
    // update.
    if (m_fMoveTime <= 0.f) moveFinish();
}

void LightChain::scaleEndPoint(const engine::Vec2& p) {
    auto* bolt = static_cast<engine::Sprite*>(getChildByTag(kTagBolt));
    if (!bolt) {
        bolt = engine::Sprite::create();
        if (engine::Animation* anim = findViewAnimation("chain_light_anim"))
            bolt->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
        bolt->setAnchorPoint(engine::Vec2{0.5f, 0.f});
        addChild(bolt, 0, kTagBolt);
    }
    bolt->setPosition(m_ptStart);
    const engine::Vec2 d = p - m_ptStart;
    bolt->setRotation(chainAngleFromUp(d) * 180.f / kPi);
    float h = bolt->getContentSize().height;
    if (h <= 0.f) h = kBoltHeight;
    // With a picture 300 high, a distance of 150 scales both axes to 0.5, while 600 stretches the
    // length to 2 and keeps the width at 1.
    const float sy = std::sqrt(d.x * d.x + d.y * d.y) / h;
    bolt->setScaleY(sy);
    bolt->setScaleX(std::min(sy, 1.f));
}

void LightChain::update(float dt) {
    // The update that ends the delay only starts the pull; the fish first moves on the next one.
    if (m_fDelay >= 0.f) {
        m_fDelay -= dt;
        if (m_fDelay < 0.f) dragFish();
        return;
    }
    if (!m_bMoving || !m_fish) return;
    m_fMoveLeft -= dt;
    // Clamping the time left at zero makes a long frame land exactly on the target instead of
    // passing it.
    const float t = m_fMoveTime > 0.f ? 1.f - std::max(0.f, m_fMoveLeft) / m_fMoveTime : 1.f;
    const engine::Vec2 p = m_ptFrom + (m_ptTarget - m_ptFrom) * t;
    m_fish->setPosition(p);
    scaleEndPoint(p);
    if (m_fMoveLeft <= 0.f) moveFinish();
}

void LightChain::moveFinish() {
    // Set before the callback runs, so a callback that calls moveFinish again returns at once.
    if (m_bFinished) return;
    m_bFinished = true;
    m_bMoving = false;
    m_fDelay = -1.f;
    stopAllActions();
    unscheduleUpdate();
    SoundUtil::sharedEngine()->stopEffect(kSound);
    if (onFinished) {
        // The callback is moved to a local first, so it stays alive during the call even if it
        // assigns a new onFinished.
        auto told = std::move(onFinished);
        onFinished = nullptr;
        told();
    }
    if (engine::Node* bolt = getChildByTag(kTagBolt)) {
        bolt->runAction(engine::FadeOut::create(0.5f));
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.5f), engine::RemoveSelf::create()}));
    } else if (getParent()) {
        removeFromParent();
    }
}
