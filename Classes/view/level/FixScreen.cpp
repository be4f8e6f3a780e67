/*
 * Spreads a burst of ice texts ring by ring from a repeating timer that starts when the overlay
 * enters the scene. Each tick adds one ring, and each text then runs and removes itself through
 * its own actions. The ring limit starts at 0, so setCount() has to come before the first tick, or
 * that tick stops the timer with nothing drawn. fadeOut() stops timer and texts together and then
 * removes the overlay.
 */
#include "Classes/view/level/FixScreen.h"

#include <cmath>

#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace {
const char* const kRingKey = "fix_rings";
constexpr double kPi = 3.14159265358979323846;
// Each overlay starts its own generator from the next of these seeds, so a
// run looks the same every time without touching the game's generator.
uint32_t g_nextSeed = 20701;
}  // namespace

FixScreen* FixScreen::create(engine::Node* layer, int z, int tag) {
    auto* fix = new FixScreen(layer, z);
    if (!fix->init()) {
        delete fix;
        return nullptr;
    }
    fix->autorelease();
    if (tag >= 0) fix->setTag(tag);
    return fix;
}

int FixScreen::draw(int bound) {
    // Results run from 0 to bound - 1; the test keeps a bound of 0 from dividing by zero.
    return bound > 0 ? static_cast<int>(m_rand() % static_cast<uint32_t>(bound)) : 0;
}

void FixScreen::onEnter() {
    SubLayer::onEnter();
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("batch_fix_frame.plist");
    m_rand.seed(g_nextSeed++);
    schedule([this](float) { addFixText(); }, kRingInterval, kRingKey);
}

void FixScreen::addFixText() {
    if (m_wRingsAdded >= m_wRingLimit) {
        unschedule(kRingKey);
        return;
    }
    double theta = draw(360);
    ++m_wRingsAdded;
    const int k = m_wRingsAdded;
    const int count = 3 * k + 4;
    // Ring 1 holds 7 texts about 51.4 degrees apart, at radius 150 to 169 and scale 0.53 to 0.72.
    for (int i = 0; i < count; ++i) {
        theta += 360.0 / count;
        const double r = 110.0 * k + 40.0 + draw(20);
        const float s = static_cast<float>(50 + draw(20) + 3 * k) / 100.f;
        // The jitter shifts the text by -5 to +4 degrees; angle 0 is straight up and grows
        // clockwise.
        const double phi = (theta - (5 - draw(10))) * kPi / 180.0;
        const engine::Vec2 at = m_ptCentre + engine::Vec2{static_cast<float>(r * std::sin(phi)),
                                                          static_cast<float>(r * std::cos(phi))};
        engine::Sprite* text = engine::Sprite::createWithPicture("fix_text.png");
        text->setPosition(at);
        text->setScale(1.3f * s);
        text->setOpacity(0);
        // Turned to face the centre: the angle of centre - position from straight up.
        const engine::Vec2 v = m_ptCentre - at;
        const double len = std::sqrt(double(v.x) * v.x + double(v.y) * v.y);
        // Rounding can push the ratio just past 1, where acos has no result, hence the clamp.
        double face = len > 0.0 ? std::acos(std::max(-1.0, std::min(1.0, v.y / len))) : 0.0;
        face = face * 180.0 / kPi;
        // acos covers only half a turn. A text level with the centre and to its right gets 90,
        // turned into 270.
        if (at.x > m_ptCentre.x) face = 360.0 - face;
        text->setRotation(static_cast<float>(face));
        addChild(text);
        text->runAction(engine::Sequence::create(
            {engine::Spawn::create(
                 {engine::FadeIn::create(0.2f), engine::ScaleTo::create(0.2f, s)}),
             engine::DelayTime::create(1.25f), engine::FadeOut::create(0.2f),
             engine::RemoveSelf::create()}));
        const float shimmer = 0.1f * static_cast<float>(draw(5));
        // A start 0 to 0.4 s late keeps the texts from all shimmering in step. A callback starts
        // the endless loop because it has no length to fit into a sequence.
        text->runAction(engine::Sequence::create(
            {engine::DelayTime::create(shimmer), engine::CallFuncN::create([](engine::Node* n) {
                 n->runAction(engine::RepeatForever::create(
                     engine::Sequence::create({engine::TintTo::create(0.3f, 255, 200, 128),
                                               engine::TintTo::create(0.3f, 255, 255, 255)})));
             })}));
    }
    if (m_wRingsAdded >= m_wRingLimit) unschedule(kRingKey);
}

void FixScreen::fadeOut() {
    unschedule(kRingKey);
    for (engine::Node* child : getChildren()) {
        // This cancels the texts' own removal too; they go with the overlay instead.
        child->stopAllActions();
        child->runAction(engine::FadeOut::create(0.5f));
    }
    runAction(
        engine::Sequence::create({engine::DelayTime::create(0.5f), engine::RemoveSelf::create()}));
}
