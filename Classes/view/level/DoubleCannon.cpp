/*
 * Runs the cannon's change to its double form as a chain of timed actions, each step started by
 * the callback that ends the one before. doubleActive() flies the fish in, doubleReach() shows the
 * text, startPower() plays the change and changeDoubleCannon() switches the gun over;
 * doubleTimeup() switches it back. The callbacks hold a plain this pointer, so this object has to
 * outlive the actions it starts.
 */
#include "Classes/view/level/DoubleCannon.h"

#include "Classes/common/SoundUtil.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/view/level/CircleClock.h"
#include "Classes/view/level/GunLayer.h"
#include "Classes/view/level/LevelStats.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/level/ViewAnimations.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Log.h"

namespace {
const char* const kFont = "BAUHAUSB.ttf";
constexpr int kTextZ = 10;

// The animation's run, or a short stand-in when its frames are missing, so
// that the sequence still reaches the double form.
engine::FiniteTimeAction* playOrWait(const char* name) {
    if (engine::Animation* anim = findViewAnimation(name)) return engine::Animate::create(anim);
    return engine::DelayTime::create(0.3f);
}
}  // namespace

DoubleCannon::DoubleCannon(GunLayer& gun, UILayer& ui, FishCallback& level, LevelStats& stats)
    : m_gun(gun), m_ui(ui), m_level(level), m_stats(stats) {}

void DoubleCannon::doubleActive(engine::Node* fish) {
    if (!fish) {
        doubleReach(nullptr);
        return;
    }
    // Ends whatever the fish was running, which could compete with the move to the gun.
    fish->stopAllActions();
    if (auto* sprite = dynamic_cast<FishSpace::FishSprite*>(fish)) {
        sprite->waitFree();  // the sweep leaves it to us
        if (FishSpace::FishSprite* shadow = sprite->getShadow()) shadow->setVisible(false);
    }
    // GunLayer::checkFire() refuses shots while this is set; changeDoubleCannon() lifts it.
    m_gun.setCharging(true);
    fish->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kFlySeconds, m_gun.GetBasePoint() + engine::Vec2{0.f, 30.f}),
         engine::CallFunc::create([this, fish] { doubleReach(fish); })}));
}

void DoubleCannon::doubleReach(engine::Node* node) {
    SoundUtil::sharedEngine()->playEffect(kReachSound);
    if (auto* sprite = dynamic_cast<FishSpace::FishSprite*>(node)) {
        sprite->setVisible(false);
        sprite->deadOver();  // the next sweep frees it
    }
    // An unset plateShowing counts as no plate. The null tells startPower() that there is no text
    // to take away.
    if (plateShowing && plateShowing()) {
        startPower(nullptr);
        return;
    }
    const engine::Vec2 base = m_gun.GetBasePoint();
    engine::LabelTTF* text =
        engine::LabelTTF::create(GameViewLayer::GetText("toll_component_double_energy"), kFont, 40);
    text->setPosition(base);
    text->setOpacity(0);
    m_gun.addChild(text, kTextZ);
    // A group lasts as long as its longest part, so startPower() follows after 0.5 + 0.6 + 0.3 =
    // 1.4 s.
    text->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::EaseElasticOut::create(
                                    engine::MoveTo::create(0.5f, base + engine::Vec2{0.f, 150.f})),
                                engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.3f, 1.3f)}),
         engine::DelayTime::create(0.6f),
         engine::Spawn::create({engine::MoveTo::create(0.3f, base), engine::FadeOut::create(0.3f),
                                engine::ScaleTo::create(0.3f, 0.f)}),
         engine::CallFunc::create([this, text] { startPower(text); })}));
}

void DoubleCannon::startPower(engine::Node* node) {
    if (node) node->removeFromParent();
    engine::Sprite* power = engine::Sprite::create();
    power->setPosition(m_gun.GetBasePoint() + engine::Vec2{0.f, 8.f});
    m_gun.addChild(power, kTextZ);
    power->runAction(engine::Sequence::create(
        {playOrWait("change_cannon_anim"),
         engine::CallFunc::create([this] { changeDoubleCannon(); }),
         playOrWait("change_cannon_anim1"), engine::RemoveSelf::create()}));
}

void DoubleCannon::changeDoubleCannon() {
    m_level.startTimer();
    m_gun.setCharging(false);
    // addGun() changes the picture but not this flag, so the two are set together here and in
    // doubleTimeup().
    GameViewLayer::m_cbDouble = 1;
    m_gun.addGun(GameViewLayer::getCannon(), true, false);
    ++m_stats.doubleCannons;
}

void DoubleCannon::doubleTimeup() {
    removeCircle();
    if (GameViewLayer::m_cbDouble == 0) FISH_CHECK_FAILED();
    m_gun.setCharging(false);
    GameViewLayer::m_cbDouble = 0;
    m_gun.addGun(GameViewLayer::getCannon(), false, false);
}

void DoubleCannon::drawCircle() {
    m_ui.removeChildByTag(kTagClock);
    // Created without a layer, so that it can be added below with its own z-order and tag.
    CircleClock* clock = CircleClock::create(nullptr);
    clock->setPosition(GameViewLayer::offCenterX(0.f), GameViewLayer::offBottom(76.f));
    m_ui.addChild(clock, kClockZ, kTagClock);
    clock->drawCircle();
}

void DoubleCannon::removeCircle() {
    m_ui.removeChildByTag(kTagClock);
}

CircleClock* DoubleCannon::getClock() const {
    return dynamic_cast<CircleClock*>(m_ui.getChildByTag(kTagClock));
}
