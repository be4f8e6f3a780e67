/*
 * Turns a win into pooled coin sprites, steps them each frame and reports their landing. fly and
 * flyScore take icons through getFreeIcon and start their flights; update advances them, adds
 * trail copies when a coin begins its last leg, and returns landed icons to the pool before
 * telling the callback. With win effects disabled the callback is called at once and no sprite is
 * used. Pooled icons stay attached to their parent, merely hidden, so reuse needs no new child.
 * The landing point is shared by all layers and should be set before coins fly.
 */
#include "Classes/view/effects/GoldIconLayer.h"

#include <cstdio>
#include <string>

#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/view/effects/GoldIconSprite.h"
#include "Classes/view/effects/WinEffects.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/SpriteBatchNode.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace {
// An x of 0 means not set yet, which is what initGoldIconPoint tests.
engine::Vec2 s_goldIconPoint{0.f, 0.f};

// Slot of a coin type in m_anim and m_bAnimTried: 1 gives 0, 5 gives 1, 10 gives 2.
int typeIndex(int type) {
    return type >= 10 ? 2 : (type >= 5 ? 1 : 0);
}
}  // namespace

const engine::Vec2& GoldIconLayer::getGoldIconPoint() {
    return s_goldIconPoint;
}

void GoldIconLayer::initGoldIconPoint(const engine::Vec2& p) {
    if (s_goldIconPoint.x <= 0.f) s_goldIconPoint = p;
}

void GoldIconLayer::resetGoldIconPoint() {
    s_goldIconPoint = engine::Vec2{0.f, 0.f};
}

// 27 becomes 10, 10, 5, 1, 1. 100 stops at five tens, and the remaining 50 get no coin; fly still
// counts them, because it computes the score from the full amount. An amount below 1 gives no
// coins.
int GoldIconLayer::splitCoins(long amount, int out[kMaxCoins]) {
    int n = 0;
    for (int type : {10, 5, 1}) {
        while (amount >= type && n < kMaxCoins) {
            out[n++] = type;
            amount -= type;
        }
    }
    return n;
}

GoldIconLayer* GoldIconLayer::create(engine::Node* parent, int z, FishCallback* callback) {
    GoldIconLayer* layer = engine::createWithInit<GoldIconLayer>();
    if (!layer) return nullptr;
    layer->m_pFishCallback = callback;
    if (parent) parent->addChild(layer, z);
    return layer;
}

bool GoldIconLayer::init() {
    if (!FactoryLayer::init()) return false;
    m_pBatch = engine::SpriteBatchNode::create("batch_frame_gold.png", kBatchCapacity);
    if (m_pBatch) addChild(m_pBatch, 0);
    m_vcLanded.reserve(64);
    return true;
}

void GoldIconLayer::onEnter() {
    FactoryLayer::onEnter();
    scheduleUpdate();
}

engine::Animation* GoldIconLayer::animationOf(int type) {
    const int i = typeIndex(type);
    if (!m_anim[i] && !m_bAnimTried[i]) {
        // Marked before loading, so a missing animation file is looked for once and not again for
        // each new coin.
        m_bAnimTried[i] = true;
        char name[24];
        std::snprintf(name, sizeof name, "anim_coin_%d", type);
        engine::AnimationCache& cache = engine::AnimationCache::getInstance();
        if (!cache.getAnimation(name)) cache.addAnimationsWithFile(std::string(name) + ".plist");
        m_anim[i] = cache.getAnimation(name);
    }
    return m_anim[i].get();
}

GoldIconSprite* GoldIconLayer::getFreeIcon(int type) {
    // The type has to match because an icon keeps the picture it was created with; activeObject
    // would hand out the front icon whatever its type.
    for (engine::Sprite* s : getFreeList()) {
        auto* icon = static_cast<GoldIconSprite*>(s);
        if (icon->getType() == type) {
            reuseObject(icon);
            return icon;
        }
    }
    GoldIconSprite* icon = GoldIconSprite::create(type, animationOf(type));
    if (!icon) return nullptr;
    // This reference carries the autoreleased icon beyond the current frame and into its later
    // reuse.
    pushObject(icon);
    // One batch for every coin when the picture comes from its sheet.
    engine::Node* host = this;
    // A batch node draws its children from one texture, so an icon with another picture goes
    // directly under the layer.
    if (m_pBatch && icon->getTexture() == m_pBatch->getTexture()) host = m_pBatch;
    host->addChild(icon, 1);
    return icon;
}

void GoldIconLayer::fly(const engine::Vec2& point, int multiple, long amount) {
    int coins[kMaxCoins];
    const int n = splitCoins(amount, coins);
    if (!WinEffects::enabled()) {  // no flight: the win lands at once
        if (n > 0 && m_pFishCallback)
            m_pFishCallback->flyOver(coins[0], static_cast<int>(multiple * amount));
        return;
    }
    for (int j = 0; j < n; ++j) {
        GoldIconSprite* icon = getFreeIcon(coins[j]);
        if (!icon) continue;
        // The first coin carries everything so the win is counted once: multiple 20 and amount 7
        // fly as 5, 1, 1 with scores 140, 0, 0.
        const long score = j == 0 ? static_cast<long>(multiple) * amount : 0;
        icon->setFishCallback(m_pFishCallback);
        // Coins start 50 units apart; three of them begin at x offsets -75, -25 and 25.
        icon->fly(point + engine::Vec2{50.f * j - 25.f * n, 0.f}, coins[j], static_cast<int>(score),
                  j);
    }
}

void GoldIconLayer::flyScore(const engine::Vec2& point, int kind, long value) {
    // Rounds kind down to a type that has a picture: 12 gives 10, 7 gives 5, and anything below 5
    // gives 1.
    const int type = kind >= 10 ? 10 : (kind >= 5 ? 5 : 1);
    if (!WinEffects::enabled()) {
        if (m_pFishCallback) m_pFishCallback->flyOver(type, static_cast<int>(value));
        return;
    }
    GoldIconSprite* icon = getFreeIcon(type);
    if (!icon) return;
    icon->setFishCallback(m_pFishCallback);
    icon->simplefly(point, static_cast<int>(value));
}

void GoldIconLayer::addEffect(GoldIconSprite* icon) {
    if (!icon || g_GlobalUnits.bOpenSmooth()) return;
    const float delays[2] = {0.05f, 0.1f};
    const uint8_t opacity[2] = {200, 100};
    for (int k = 0; k < 2; ++k) {
        GoldIconSprite* copy = getFreeIcon(icon->getType());
        if (!copy) continue;
        // The copies start where the coin began its last leg and wait 0.05 and 0.1 seconds, so
        // they follow behind it.
        copy->trail(icon->getComeFrom(), delays[k], opacity[k]);
    }
}

void GoldIconLayer::removeGold(GoldIconSprite* icon) {
    if (!icon) return;
    icon->reset();
    moveToFree(icon);
}

long long GoldIconLayer::getTotalScore() const {
    long long total = 0;
    // Trail copies and the later coins of a win carry 0, so they do not distort the sum.
    for (engine::Sprite* s : getActiveList()) total += static_cast<GoldIconSprite*>(s)->getScore();
    return total;
}

std::size_t GoldIconLayer::getFlyingCount() const {
    return getActiveList().size();
}

void GoldIconLayer::update(float dt) {
    const engine::Vec2& target = s_goldIconPoint;
    m_vcLanded.clear();
    // Trails are added while stepping; the list is walked by index up to the
    // count it had, so new copies start on the next frame.
    const std::size_t count = getActiveList().size();
    // The second bound is tested afresh in case the list gets shorter during the walk.
    for (std::size_t i = 0; i < count && i < getActiveList().size(); ++i) {
        auto* icon = static_cast<GoldIconSprite*>(getActiveList()[i]);
        const bool landed = icon->step(dt, target);
        // Reading the mark also clears it, so a flight gets its trail once.
        if (icon->takeComeStarted()) addEffect(icon);
        // Landed icons are collected first, since removing them here would shift the list being
        // walked.
        if (landed) m_vcLanded.push_back(icon);
    }
    for (GoldIconSprite* icon : m_vcLanded) {
        // flyFinish: the callback hears the coin, then the icon goes back.
        FishCallback* callback = icon->getFishCallback();
        // Type, score, callback and trail mark are read before removeGold, whose reset clears all
        // but the type.
        const int type = icon->getType();
        const int score = icon->getScore();
        const bool trail = icon->isTrail();
        // The icon is already back in the pool when flyOver runs, so a callback that launches new
        // coins can take it again.
        removeGold(icon);
        if (!trail && callback) callback->flyOver(type, score);
    }
}
