#include "Classes/view/level/SceneryLayers.h"

#include <cstdio>

#include "Classes/view/level/ViewAnimations.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/ActionProgress.h"
#include "engine/core/ProgressTimer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"

namespace {
constexpr float kTideStartX = 1136.f + 1136.f / 5.f;           // 1363.2
constexpr float kTideTravel = -(1136.f + 2.f * 1136.f / 5.f);  // -1590.4
}  // namespace

void BGLayer::fixBombDown() {
    runFreezeBump(this);
}

BGLayer* BGLayer::create(engine::Node* parent, int z) {
    BGLayer* layer = engine::createWithInit<BGLayer>();
    if (layer && parent) parent->addChild(layer, z);
    return layer;
}

engine::Node* BGLayer::makeBackground(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "t_bg_%d.jpg", n);
    engine::Sprite* bg = engine::Sprite::createWithPicture(name);
    if (!bg->hasPicture()) {
        // Without the picture the sea is one deep colour, never a white square.
        bg->setTextureRect(engine::Rect{0, 0, 2, 2}, false, engine::Size{2, 2});
        bg->setColor(engine::Color3B{8, 40, 82});
    }
    const engine::Size& s = bg->getContentSize();
    if (s.width > 0.f && s.height > 0.f) {
        bg->setScaleX(kDesignWidth / s.width);
        bg->setScaleY(kDesignHeight / s.height);
    }
    bg->setPosition(568.f, 320.f);
    return bg;
}

void BGLayer::setNowBG(int n) {
    removeChildByTag(m_iNowBG);
    m_iNowBG = n;
    m_iLastBG = n;
    addChild(makeBackground(n), 0, n);
}

void BGLayer::move() {
    if (m_iPrepBG == 0 || m_iPrepBG == m_iNowBG) return;
    engine::Node* picture = makeBackground(m_iPrepBG);
    const float sx = picture->getScaleX(), sy = picture->getScaleY();
    picture->setScale(1.f);
    picture->setPosition(0.f, 0.f);
    engine::ProgressTimer* bar = engine::ProgressTimer::create(picture);
    bar->setType(engine::ProgressTimerType::Bar);
    bar->setMidpoint(engine::Vec2{1.f, 0.f});
    bar->setBarChangeRate(engine::Vec2{1.f, 0.f});
    bar->setPercentage(0.f);
    bar->setScaleX(sx);
    bar->setScaleY(sy);
    bar->setPosition(568.f, 320.f);
    addChild(bar, 10, m_iPrepBG);
    bar->runAction(engine::Sequence::create({engine::DelayTime::create(0.4f),
                                             engine::ProgressFromTo::create(2.f, 0.f, 100.f),
                                             engine::CallFunc::create([this] { moveFinish(); })}));
}

void BGLayer::moveFinish() {
    const int prep = m_iPrepBG;
    removeChildByTag(m_iNowBG);
    removeChildByTag(prep);
    m_iNowBG = prep;
    m_iLastBG = prep;
    addChild(makeBackground(prep), 0, prep);
}

WaveLayer* WaveLayer::create(engine::Node* parent, int z) {
    WaveLayer* layer = engine::createWithInit<WaveLayer>();
    if (layer && parent) parent->addChild(layer, z);
    return layer;
}

TideLayer* TideLayer::create(engine::Node* parent, int z, int tag, FishCallback* callback) {
    TideLayer* layer = engine::createWithInit<TideLayer>();
    if (!layer) return nullptr;
    layer->m_pCallback = callback;
    if (parent) parent->addChild(layer, z, tag);
    return layer;
}

void TideLayer::move() {
    engine::Node* emitter = engine::ParticleSystem::create("part_tides.plist");
    if (!emitter) emitter = engine::Node::create();
    emitter->setPosition(kTideStartX, 320.f);
    addChild(emitter, 0);
    m_pEmitter = emitter;
    emitter->runAction(engine::Sequence::create(
        {engine::MoveBy::create(kSweepSeconds, engine::Vec2{kTideTravel, 0.f}),
         engine::CallFunc::create([this] {
             retain();
             if (m_pCallback) m_pCallback->tideOver();
             removeFromParent();
             release();
         })}));
}

engine::Vec2 TideLayer::getTidePosition() const {
    if (!m_pEmitter) return engine::Vec2::ZERO;
    return m_pEmitter->getPosition() +
           engine::Vec2{50.f - m_pEmitter->getContentSize().width * 0.5f, 0.f};
}
