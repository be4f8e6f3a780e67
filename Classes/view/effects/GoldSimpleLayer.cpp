/*
 * Feeds two queues, coins and pearls, into the air one sprite of each kind per timer call.
 * onEnter() starts the timer, launch() takes from the queues, and each sprite's action chain ends
 * in arrived(), which tells the callback about the landings. The counts must be set before the
 * first timer call: launch() stops the timer once both are zero, and m_bStarted keeps onEnter()
 * from starting it again.
 */
#include "Classes/view/effects/GoldSimpleLayer.h"

#include <string>

#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/Sprite.h"

namespace {
engine::Animation* findAnimation(const char* name) {
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    // A miss loads the plist named after the animation and looks again, so the result can still be
    // null.
    if (engine::Animation* a = cache.getAnimation(name)) return a;
    cache.addAnimationsWithFile(std::string(name) + ".plist");
    return cache.getAnimation(name);
}
}  // namespace

GoldSimpleLayer* GoldSimpleLayer::create(engine::Node* layer) {
    GoldSimpleLayer* flight = engine::createWithInit<GoldSimpleLayer>();
    if (flight && layer) layer->addChild(flight, 100);
    return flight;
}

void GoldSimpleLayer::initGold(int count, const engine::Vec2& from, const engine::Vec2& to) {
    m_iGold = count > 0 ? count : 0;
    m_goldFrom = from;
    m_goldTo = to;
}

void GoldSimpleLayer::initPearl(int count, const engine::Vec2& from, const engine::Vec2& to) {
    m_iPearl = count > 0 ? count : 0;
    m_pearlFrom = from;
    m_pearlTo = to;
}

void GoldSimpleLayer::onEnter() {
    GameViewLayer::onEnter();
    if (m_bStarted) return;
    m_bStarted = true;
    schedule([this](float dt) { launch(dt); }, 0.08f, "gold_simple_launch");
}

void GoldSimpleLayer::launch(float /*dt*/) {
    if (m_iGold > 0) {
        --m_iGold;
        startOne(true);
    }
    if (m_iPearl > 0) {
        --m_iPearl;
        startOne(false);
    }
    if (m_iGold == 0 && m_iPearl == 0) unschedule("gold_simple_launch");
}

void GoldSimpleLayer::startOne(bool gold) {
    engine::Sprite* s = engine::Sprite::create();
    if (engine::Animation* anim = findAnimation(gold ? "anim_coin_10" : "pearl_anim")) {
        if (!anim->getFrames().empty()) s->setSpriteFrame(anim->getFrames()[0]->getSpriteFrame());
        s->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
    }
    const engine::Vec2 from = gold ? m_goldFrom : m_pearlFrom;
    const engine::Vec2 to = gold ? m_goldTo : m_pearlTo;
    s->setPosition(from);
    s->setOpacity(0);
    addChild(s);
    ++m_iFlying;
    // The two moves add up to (10 + 10, 110 - 90), so the last leg starts here. Its time is fixed
    // now: 500 units to the target take 0.5 s.
    const engine::Vec2 comeFrom = from + engine::Vec2{20.f, 20.f};
    s->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::EaseOut::create(
                                    engine::MoveBy::create(0.29f, engine::Vec2{10.f, 110.f}), 3.f),
                                engine::FadeIn::create(0.2f)}),
         engine::EaseIn::create(engine::MoveBy::create(0.29f, engine::Vec2{10.f, -90.f}), 3.f),
         engine::MoveTo::create(comeFrom.distance(to) / 1000.f, to),
         engine::CallFunc::create([this] { arrived(); }), engine::RemoveSelf::create()}));
}

void GoldSimpleLayer::arrived() {
    --m_iFlying;
    if (!m_bFirst) {
        m_bFirst = true;
        if (m_pCallback) m_pCallback->goldFlyFirst();
    }
    // Sprites still queued count as well, or a landing between two launches could pass for the
    // last. A single coin reports first and then all.
    if (m_iFlying == 0 && m_iGold == 0 && m_iPearl == 0 && m_pCallback) m_pCallback->goldFlyAll();
}
