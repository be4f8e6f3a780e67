/*
 * Places 39 light sprites round a rectangle centred on the node and recolours them from a running
 * clock. init fills the sprite and state lists together, index for index, and starts the per-frame
 * update. Each update turns the time since the last setPattern into a count of 0.08 s steps, works
 * out a colour state for each light from its index and that count, and hands it to setLight, which
 * changes a sprite only when its state differs.
 */
#include "Classes/bonus/compare/view/LightControl.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace {
// Position of light i of n round a w x h rectangle, clockwise from the top left.
engine::Vec2 ringPoint(int i, int n, float w, float h) {
    const float perimeter = 2.f * (w + h);
    float d = perimeter * static_cast<float>(i) / static_cast<float>(n);
    if (d < w) return {-w / 2.f + d, h / 2.f};
    d -= w;
    if (d < h) return {w / 2.f, h / 2.f - d};
    d -= h;
    if (d < w) return {w / 2.f - d, -h / 2.f};
    d -= w;
    return {-w / 2.f, -h / 2.f + d};
}
}  // namespace

LightControl* LightControl::create(float width, float height) {
    auto* node = new LightControl();
    if (node->init(width, height)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool LightControl::init(float width, float height) {
    if (!engine::Node::init()) return false;
    for (int i = 0; i < kLights; ++i) {
        engine::Sprite* s = engine::Sprite::createWithPicture("gc_border_0.png");
        s->setPosition(ringPoint(i, kLights, width, height));
        addChild(s);
        m_vcLights.push_back(s);
        m_vcState.push_back(0);
    }
    scheduleUpdate();
    return true;
}

void LightControl::setLight(int i, int state) {
    // A step lasts 0.08 s, usually several frames, so this skips the name building and the frame
    // lookup while the state stands.
    if (m_vcState[static_cast<std::size_t>(i)] == state) return;
    m_vcState[static_cast<std::size_t>(i)] = state;
    char name[24];
    std::snprintf(name, sizeof name, "gc_border_%d.png", state);
    if (engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
        m_vcLights[static_cast<std::size_t>(i)]->setSpriteFrame(f);
}

void LightControl::setPattern(Pattern p) {
    m_pattern = p;
    // Restarts the step count, so Opening begins with light 0 alone.
    m_fTime = 0.f;
}

void LightControl::update(float dt) {
    m_fTime += dt;
    const int step = static_cast<int>(m_fTime / 0.08f);
    for (int i = 0; i < kLights; ++i) {
        int state = 0;
        switch (m_pattern) {
            case Pattern::Opening:  // one by one
                state = i <= step ? 1 : 0;
                break;
            case Pattern::Chase:  // every third light, moving round
                // 39 is a multiple of 3, so the gaps stay even where light 38 meets light 0.
                state = (i + step) % 3 == 0 ? 1 : 0;
                break;
            case Pattern::Lost:  // all together, on and off
                state = (step / 2) % 2 == 0 ? 2 : 0;
                break;
            case Pattern::Draw: {  // from the middle of the top edge outwards
                const int from = kLights / 2;
                const int d = std::abs(i - from);
                // The distance runs from 0 at light 19 to 19 at lights 0 and 38; step % 20
                // restarts the spread every 1.6 s.
                state = d <= step % (from + 1) ? 3 : 0;
                break;
            }
            case Pattern::Won:  // colours cycling round the ring
                state = 1 + (i + step) % 3;
                break;
        }
        setLight(i, state);
    }
}
