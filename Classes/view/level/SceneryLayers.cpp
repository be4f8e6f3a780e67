/*
 * Builds and animates the scenery: a background picture that can be swapped, a grid of water tiles
 * and a tide that sweeps across once. A background is found by its number, which is also its child
 * tag, so tags and m_iNowBG must change together. A change runs from setPrepBG() through move(),
 * which uncovers the new picture in a progress bar, to moveFinish(), which puts a plain sprite in
 * its place. The water batch lives from onEnter() to onExit(), while the tide layer removes itself
 * after telling its callback.
 */
#include "Classes/view/level/SceneryLayers.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Classes/view/level/ViewAnimations.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/ActionProgress.h"
#include "engine/core/ProgressTimer.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteBatchNode.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"

namespace {
// The sweep starts a fifth of 1136 beyond the right edge and ends as far beyond the left one:
// 1363.2 - 1590.4 = -227.2.
constexpr float kTideStartX = 1136.f + 1136.f / 5.f;           // 1363.2
constexpr float kTideTravel = -(1136.f + 2.f * 1136.f / 5.f);  // -1590.4
}  // namespace

void BGLayer::fixBombDown() {
    // Acts on the whole layer, bubbles included, while ShakeScreen() moves the picture alone.
    runFreezeBump(this);
}

BGLayer* BGLayer::create(engine::Node* parent, int z) {
    BGLayer* layer = engine::createWithInit<BGLayer>();
    if (layer && parent) parent->addChild(layer, z);
    return layer;
}

std::string BGLayer::pictureName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "t_bg_%d.jpg", n);
    return name;
}

engine::Node* BGLayer::makeBackground(int n) {
    engine::Sprite* bg = engine::Sprite::createWithPicture(pictureName(n));
    if (!bg->hasPicture()) {
        // Without the picture the sea is one deep colour, never a white square.
        bg->setTextureRect(engine::Rect{0, 0, 2, 2}, false, engine::Size{2, 2});
        bg->setColor(engine::Color3B{8, 40, 82});
    }
    const engine::Size& s = bg->getContentSize();
    // Width and height are stretched separately to fill the design size, so the 2x2 fallback is
    // scaled by kDesignWidth / 2 across. The test keeps an empty size from dividing by zero.
    if (s.width > 0.f && s.height > 0.f) {
        bg->setScaleX(kDesignWidth / s.width);
        bg->setScaleY(kDesignHeight / s.height);
    }
    bg->setPosition(568.f, 320.f);
    return bg;
}

void BGLayer::setNowBG(int n) {
    // The old picture must go while m_iNowBG still holds its tag.
    removeChildByTag(m_iNowBG);
    m_iNowBG = n;
    m_iLastBG = n;
    addChild(makeBackground(n), 0, n);
}

void BGLayer::setPrepBG(int n) {
    // 0 means that nothing is prepared: no picture is loaded and move() returns at once.
    m_iPrepBG = n;
    // Only warms the cache: the reveal makes its sprite when the tide comes.
    if (n != 0)
        engine::TextureCache::getInstance().addImageAsync(pictureName(n),
                                                          [](engine::Texture2D*) {});
}

engine::Node* BGLayer::getBGSprite() const {
    return getChildByTag(m_iNowBG);
}

void BGLayer::ShakeScreen() {
    engine::Node* bg = getBGSprite();
    if (!bg) return;
    // The jumps are relative, so a shake cut short by a new one would leave the picture off
    // centre. Stopping it and resetting the position makes every shake start from the middle.
    bg->stopAllActions();
    bg->setPosition(568.f, 320.f);
    std::vector<engine::FiniteTimeAction*> steps;
    steps.reserve(12);
    for (int pair = 0; pair < 6; ++pair) {
        // The remainder 0, 1 or 2 becomes an offset of 15, 0 or -15 on each axis. Each jump is
        // followed by its opposite, so a pair adds up to no movement.
        const float a = static_cast<float>(lrand48() % 3);
        const float b = static_cast<float>(lrand48() % 3);
        const engine::Vec2 p{kShakeDistance - kShakeDistance * a,
                             kShakeDistance - kShakeDistance * b};
        steps.push_back(engine::MoveBy::create(kShakeStep, p));
        steps.push_back(engine::MoveBy::create(kShakeStep, -p));
    }
    // The random jumps are drawn once and the same round is repeated: 12 steps of 0.035 s, four
    // times, take 1.68 s.
    engine::Sequence* round =
        engine::Sequence::create(std::initializer_list<engine::FiniteTimeAction*>{
            steps[0], steps[1], steps[2], steps[3], steps[4], steps[5], steps[6], steps[7],
            steps[8], steps[9], steps[10], steps[11]});
    bg->runAction(
        engine::Sequence::create({engine::Repeat::create(round, kShakeRounds),
                                  engine::MoveTo::create(kShakeStep, engine::Vec2{568.f, 320.f})}));
}

void BGLayer::onEnter() {
    GameViewLayer::onEnter();
    startBubbles();
}

void BGLayer::startBubbles() {
    // onEnter() can run again when the layer re-enters the scene; the flag keeps a second set of
    // timers from being added.
    if (m_bBubbles) return;
    m_bBubbles = true;
    // One timer node per kind, so the kinds burst independently: kind 1 every 10 s, kind 2 every
    // 20 s, kind 3 every 30 s.
    for (int n = 1; n <= kBubbleKinds; ++n) {
        engine::Node* timer = engine::Node::create();
        addChild(timer, 5);
        timer->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::DelayTime::create(10.f * static_cast<float>(n)),
                                      engine::CallFunc::create([this, n] { bubbleBurst(n); })})));
    }
}

void BGLayer::bubbleBurst(int n) {
    // Each kind is read once and its system started again at a new point:
    // a burst costs no file and no allocation.
    engine::ParticleSystem*& bubbles = m_pBubbles[n - 1];
    // bubbles is a reference to the array slot, so the system created below is stored for later
    // bursts. n runs from 1, hence n - 1.
    if (!bubbles) {
        if (m_bBubbleMissing[n - 1]) return;
        char name[32];
        std::snprintf(name, sizeof name, "bubble_game_%d.plist", n);
        bubbles = engine::ParticleSystem::create(name);
        if (!bubbles) {
            m_bBubbleMissing[n - 1] = true;  // tried once
            return;
        }
        addChild(bubbles, 5);
    }
    // The point lies within x 50 to 1085 and y 25 to 614, which keeps bursts off the borders.
    bubbles->setPosition(50.f + static_cast<float>(lrand48() % 1036),
                         25.f + static_cast<float>(lrand48() % 590));
    bubbles->resetSystem();
}

void BGLayer::move() {
    // Nothing prepared, or already shown. After a reveal m_iPrepBG equals m_iNowBG, so another
    // call does nothing until a different number is prepared.
    if (m_iPrepBG == 0 || m_iPrepBG == m_iNowBG) return;
    engine::Node* picture = makeBackground(m_iPrepBG);
    // The stretch moves from the picture to the bar that draws it; leaving it on the picture as
    // well would risk applying it twice.
    const float sx = picture->getScaleX(), sy = picture->getScaleY();
    picture->setScale(1.f);
    picture->setPosition(0.f, 0.f);
    engine::ProgressTimer* bar = engine::ProgressTimer::create(picture);
    bar->setType(engine::ProgressTimerType::Bar);
    // With the midpoint at x = 1 and change along x only, the visible part grows from the right
    // edge to the left.
    bar->setMidpoint(engine::Vec2{1.f, 0.f});
    bar->setBarChangeRate(engine::Vec2{1.f, 0.f});
    bar->setPercentage(0.f);
    bar->setScaleX(sx);
    bar->setScaleY(sy);
    bar->setPosition(568.f, 320.f);
    // Z-order 10 covers the old background (0) and the bubbles (5). The tag lets moveFinish() find
    // the bar by the prepared number.
    addChild(bar, 10, m_iPrepBG);
    bar->runAction(engine::Sequence::create({engine::DelayTime::create(0.4f),
                                             engine::ProgressFromTo::create(2.f, 0.f, 100.f),
                                             engine::CallFunc::create([this] { moveFinish(); })}));
}

void BGLayer::moveFinish() {
    const int prep = m_iPrepBG;
    const int old = m_iNowBG;
    removeChildByTag(old);
    // This removes the bar, which carries the prepared tag. It has to go before the new sprite is
    // added under the same tag, or getBGSprite() could find the wrong child.
    removeChildByTag(prep);
    m_iNowBG = prep;
    m_iLastBG = prep;
    addChild(makeBackground(prep), 0, prep);
    if (old != prep) engine::TextureCache::getInstance().removeTextureForKey(pictureName(old));
}

WaveLayer* WaveLayer::create(engine::Node* parent, int z) {
    WaveLayer* layer = engine::createWithInit<WaveLayer>();
    if (layer && parent) parent->addChild(layer, z);
    return layer;
}

void WaveLayer::onEnter() {
    GameViewLayer::onEnter();
    // The batch doubles as the mark that the tiles exist, so entering again does not build them
    // twice.
    if (m_pBatch) return;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // The sheet is loaded only when its first frame is not cached yet.
    engine::SpriteFrame* first = frames.getSpriteFrameByName("wave_frame_01.png");
    if (!first && frames.addSpriteFramesWithFile("wave_frame.plist"))
        first = frames.getSpriteFrameByName("wave_frame_01.png");
    // No water light without its sheet (never white squares).
    if (!first) return;
    engine::SpriteBatchNode* batch =
        engine::SpriteBatchNode::createWithTexture(first->getTexture(), 29);
    if (!batch) return;
    addChild(batch);
    m_pBatch = batch;
    engine::Animation* anim = findViewAnimation("wave_frame_anim");
    // For a visible right edge of 1136, 1136 / 567.876 + 1 is just over 3, and the whole numbers
    // from 0 below it give 4 columns. A top of 640 gives 4 rows in the same way.
    const int cols = columns(right()), rowsUp = rows(top());
    for (int i = 0; i < cols; ++i) {
        for (int j = 0; j < rowsUp; ++j) {
            engine::Sprite* tile = engine::Sprite::createWithSpriteFrame(first);
            tile->setPosition(kTileWidth / 2.f + kTileWidth * static_cast<float>(i),
                              kTileHeight / 2.f + kTileHeight * static_cast<float>(j));
            tile->setScaleX(2.22f);
            tile->setScaleY(1.22f);
            tile->setOpacity(100);
            // Without the animation the tiles stay on the first frame.
            if (anim) tile->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
            batch->addChild(tile);
        }
    }
}

void WaveLayer::onExit() {
    if (m_pBatch) {
        m_pBatch->removeFromParent();
        // Cleared so that the next onEnter() builds the batch again; the sheet's frames leave the
        // cache with it.
        m_pBatch = nullptr;
        engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile("wave_frame.plist");
    }
    GameViewLayer::onExit();
}

std::size_t WaveLayer::tileCount() const {
    return m_pBatch ? m_pBatch->getChildrenCount() : 0;
}

TideLayer* TideLayer::create(engine::Node* parent, int z, int tag, FishCallback* callback) {
    TideLayer* layer = engine::createWithInit<TideLayer>();
    if (!layer) return nullptr;
    // The callback is kept as a plain pointer, so it must stay alive until the sweep has ended.
    // Null is allowed and just means nobody is told.
    layer->m_pCallback = callback;
    if (parent) parent->addChild(layer, z, tag);
    return layer;
}

void TideLayer::move() {
    if (m_pEmitter) return;  // one sweep per tide
    // Two identical emitters, their particles moving with them.
    for (int k = 0; k < 2; ++k) {
        engine::ParticleSystem* particles = engine::ParticleSystem::create("part_tides.plist");
        if (particles) particles->setPositionType(engine::ParticleSystem::PositionType::Grouped);
        // If the particle file cannot be read, an empty node makes the sweep instead, so the tide
        // still has a position and tideOver() still comes.
        engine::Node* emitter =
            particles ? static_cast<engine::Node*>(particles) : engine::Node::create();
        emitter->setPosition(kTideStartX, 320.f);
        addChild(emitter, 0);
        engine::MoveBy* sweep =
            engine::MoveBy::create(kSweepSeconds, engine::Vec2{kTideTravel, 0.f});
        // The second emitter only moves. The end is tied to the first one, so tideOver() is called
        // once per sweep.
        if (k == 1) {
            emitter->runAction(sweep);
            continue;
        }
        m_pEmitter = emitter;
        emitter->runAction(engine::Sequence::create({sweep, engine::CallFunc::create([this] {
                                                         // tideOver() or removeFromParent() may drop the last
                                                         // other reference to this layer. The extra one keeps
                                                         // it alive until release(), which must therefore
                                                         // stay the last step.
                                                         retain();
                                                         if (m_pCallback) m_pCallback->tideOver();
                                                         removeFromParent();
                                                         release();
                                                     })}));
    }
}

engine::Vec2 TideLayer::getTidePosition() const {
    // Before move() there is no wave, and the answer is the zero vector.
    if (!m_pEmitter) return engine::Vec2::ZERO;
    // The wave's x is 50 units right of the emitter's position, less half its content width. With
    // a width of 0 it runs from 1413.2 down to -177.2.
    return m_pEmitter->getPosition() +
           engine::Vec2{50.f - m_pEmitter->getContentSize().width * 0.5f, 0.f};
}
