/*
 * Builds a net picture and runs its opening as a clock instead of engine actions. play() rewinds
 * the clock, step() adds each dt and derives scale and opacity from the total, and openFinish()
 * marks the end through m_iStatus. A net that was never played, or has ended, ignores step().
 */
#include "Classes/view/level/NetSprite.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Classes/server/accounts/FishHelper.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace {
constexpr float kOpen = 0.15f;   // 0.1 -> 1
constexpr float kShrink = 0.2f;  // 1 -> 0.8
constexpr float kGrow = 0.15f;   // 0.8 -> 1
constexpr int kBreaths = 3;
constexpr float kFade = 0.2f;
constexpr float kBreathEnd = kOpen + kBreaths * (kShrink + kGrow);  // 1.2 s
}  // namespace

NetSprite* NetSprite::create(int mulity, bool bDouble) {
    auto* net = engine::createWithInit<NetSprite>();
    if (net) net->initWithSpriteFrameName(mulity, bDouble);
    return net;
}

bool NetSprite::initWithSpriteFrameName(int mulity, bool bDouble) {
    char name[32];
    FishHelper::getNetName(name, sizeof name, bDouble, static_cast<uint16_t>(mulity));
    // Kept before the lookup, so getFrameName() gives the name even when the frame is missing and
    // false is returned.
    std::snprintf(m_szFrame, sizeof m_szFrame, "%s", name);
    if (!engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) return false;
    return setSpriteFrame(std::string(name));
}

float NetSprite::scaleAt(float t) {
    return shot::NetScale(t);
}

unsigned char NetSprite::opacityAt(float t) {
    if (t < kBreathEnd) return 255;
    if (t >= kOpenSeconds) return 0;
    // Linear fade: at 1.3 s half of kFade has passed, so opacity is about 127.
    return static_cast<unsigned char>(255.f * (1.f - (t - kBreathEnd) / kFade));
}

void NetSprite::play() {
    m_fElapsed = 0.f;
    m_bPlaying = true;
    setScale(scaleAt(0.f));
    setOpacity(255);
}

void NetSprite::openFinish() {
    m_bPlaying = false;
    m_iStatus = FishSpace::NET_FINISHED;
}

void NetSprite::step(float dt) {
    if (!m_bPlaying) return;
    m_fElapsed += dt;
    // A large dt may jump past the fade, so opacity is forced to 0 here.
    if (m_fElapsed >= kOpenSeconds) {
        setOpacity(0);
        openFinish();
        return;
    }
    setScale(scaleAt(m_fElapsed));
    setOpacity(opacityAt(m_fElapsed));
}
