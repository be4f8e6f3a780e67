/*
 * Sends a burst of pooled coins from a caught fish to the score panel. flyScore() queues one
 * flight per coin with staggered delays, and update() moves them, returns landed coins to the pool
 * and reports the payout through the callback when the final coin of a burst arrives.
 */
#include "Classes/view/level/GoldIconLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteBatchNode.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace {
const char* coinFrame(int fishMulity) {
    if (fishMulity >= 20) return "10_coin_01.png";
    if (fishMulity >= 8) return "5_coin_01.png";
    return "1_coin_01.png";
}
}  // namespace

GoldIconLayer* GoldIconLayer::create(engine::Node* parent, int z, FishCallback* callback) {
    GoldIconLayer* layer = engine::createWithInit<GoldIconLayer>();
    if (!layer) return nullptr;
    layer->m_pFishCallback = callback;
    if (parent) parent->addChild(layer, z);
    return layer;
}

bool GoldIconLayer::init() {
    if (!FactoryLayer::init()) return false;
    m_pBatch = engine::SpriteBatchNode::create("batch_frame_gold.png", 29);
    if (m_pBatch) addChild(m_pBatch, 0, 0);
    m_vcFlight.reserve(64);
    return true;
}

void GoldIconLayer::onEnter() {
    FactoryLayer::onEnter();
    scheduleUpdate();
}

void GoldIconLayer::flyScore(const engine::Vec2& from, int kind, long score, int fishMulity) {
    // A multiple of 6 asks for 4 coins, subject to the cap; there is at least one. A single coin
    // starts at the fish itself, without the ring offset.
    const int n = std::max(1, std::min(kMaxCoinsPerFlight, fishMulity / 2 + 1));
    const char* frame = coinFrame(fishMulity);
    for (int i = 0; i < n; ++i) {
        auto* coin = activeObject();
        if (!coin) {
            coin = engine::Sprite::create();
            pushObject(coin);
        }
        engine::SpriteFrame* f =
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
        if (f) coin->setSpriteFrame(f);
        coin->setOpacity(255);
        coin->setScale(0.9f);
        // A small ring around the fish, then the flight to the panel.
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        const engine::Vec2 start =
            from + engine::Vec2{std::cos(a), std::sin(a)} * (n > 1 ? 26.f : 0.f);
        coin->setPosition(start);
        coin->setVisible(true);
        // Only coins without a parent are attached, and they join the batch only if their texture
        // matches it.
        if (!coin->getParent()) {
            engine::Node* host = this;
            if (m_pBatch && f &&
                coin->getTexture() == static_cast<engine::SpriteBatchNode*>(m_pBatch)->getTexture())
                host = m_pBatch;
            host->addChild(coin);
        }
        // Starts are 0.04 s apart from 0.35 s on. Only the final coin carries the score, so a
        // burst is paid once; the others carry 0.
        m_vcFlight.push_back(Flight{coin, start, 0.35f + 0.04f * static_cast<float>(i), 0.f, kind,
                                    i == n - 1 ? score : 0, i == n - 1});
    }
}

void GoldIconLayer::update(float dt) {
    for (std::size_t i = 0; i < m_vcFlight.size();) {
        Flight& f = m_vcFlight[i];
        if (f.delay > 0.f) {
            f.delay -= dt;
            // A waiting coin bobs up to 6 units around its start height.
            f.coin->setPositionY(f.from.y + 6.f * std::sin(f.delay * 20.f));
            ++i;
            continue;
        }
        f.elapsed += dt;
        const float t = std::min(1.f, f.elapsed / kFlightSeconds);
        const float e = t * t;  // speeds up towards the panel
        // Halfway through the time (t = 0.5) the coin has covered a quarter of the way, is lifted
        // by 80 and has scale 0.7. The lift is back to about zero on arrival.
        engine::Vec2 p = f.from + (m_ptTarget - f.from) * e;
        p.y += 80.f * std::sin(t * 3.14159265f);
        f.coin->setPosition(p);
        f.coin->setScale(0.9f - 0.4f * t);
        if (t < 1.f) {
            ++i;
            continue;
        }
        engine::Sprite* coin = f.coin;
        const bool last = f.last;
        const int kind = f.kind;
        const long score = f.score;
        // The last flight fills the gap and i stays put, so the moved flight is still stepped this
        // frame. The fields were copied out first because f refers to the overwritten slot.
        m_vcFlight[i] = m_vcFlight.back();
        m_vcFlight.pop_back();
        freeObject(coin, true);
        // Called after the flight is removed, when f is no longer used, so a callback that adds
        // flights cannot leave a stale reference in use.
        if (last && m_pFishCallback) m_pFishCallback->flyOver(kind, static_cast<int>(score));
    }
}
