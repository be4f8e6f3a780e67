/*
 * Draws one skill button and moves it through running, cool-down and wobble with engine actions
 * attached to its child nodes. initSkill only stores values, so the picture waits for onEnter or
 * updateBasePoint. startSkillTime and startCdTime set m_bBusy; blink clears it, reached through
 * CdFinish at the end of the cool-down. Children are looked up and removed by tag, while m_pItem
 * points straight into that tree and must be nulled whenever the tree is emptied. Skill 2 stays
 * out of both timed states and just toggles in press.
 */
#include "Classes/view/level/Skill.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/server/game/FishesManageServer.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/ActionProgress.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/ProgressTimer.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"

namespace {
const char* const kFont = "BAUHAUSB.ttf";
const char* const kCountKey = "skill_countdown";
// One round is four scalings of 0.2 s, so the wobble lasts 6 x 0.8 = 4.8 s.
constexpr int kWobbleRounds = 6;  // squash-and-stretch rounds after a cool-down

engine::Sprite* lightAt(const char* picture, const engine::Vec2& at) {
    engine::Sprite* s = engine::Sprite::createWithPicture(picture);
    s->setPosition(at);
    return s;
}
}  // namespace

Skill* Skill::create(engine::Node* layer) {
    auto* skill = new Skill(layer);
    if (!skill->init()) {
        // A layer that failed to initialise has not been handed to the autorelease pool yet, so it
        // is deleted directly.
        delete skill;
        return nullptr;
    }
    skill->autorelease();
    return skill;
}

// Does not redraw: a button that is already on screen keeps its old picture and price until
// updateBasePoint runs.
void Skill::initSkill(SocketSink* sink, uint8_t skill, int price, int duration, int coolDown) {
    m_pSink = sink;
    m_cbSkill = skill;
    m_iPrice = price;
    m_iDuration = duration;
    m_iCoolDown = coolDown;
}

void Skill::updateBasePoint(const engine::Vec2& at) {
    m_ptBase = at;
    // This destroys the menu and its item, so both pointers are cleared before drawButton sets
    // them again.
    removeAllChildren();
    m_pItem = nullptr;
    m_pPicture = nullptr;
    drawButton();
}

void Skill::onEnter() {
    SubLayer::onEnter();
    // The m_pItem test keeps a layer that enters the scene a second time from stacking a second
    // button on the first.
    if (m_cbSkill != kNoSkill && !m_pItem) drawButton();
}

engine::Node* Skill::getBTNode() const {
    return getChildByTag(kTagButton);
}

bool Skill::isPressable() const {
    return m_pItem != nullptr && m_pItem->isEnabled() && !m_bBusy;
}

void Skill::drawButton() {
    if (m_cbSkill == kNoSkill) return;
    char name[32];
    std::snprintf(name, sizeof name, "skill_%d.png", m_cbSkill);
    m_pPicture = engine::Sprite::createWithPicture(name);
    engine::Sprite* pressed = engine::Sprite::createWithPicture(name);
    pressed->setColor(engine::Color3B{180, 180, 180});
    engine::Sprite* disabled = engine::Sprite::createWithPicture(name);
    disabled->setColor(engine::Color3B{150, 150, 150});
    auto* item = engine::MenuItemSprite::create(m_pPicture, pressed, disabled,
                                                [this](engine::Ref*) { press(); });
    item->setPosition(m_ptBase);
    // The item is a child of the menu, so its skill number cannot clash with the kTag values of
    // this layer's own children.
    item->setTag(m_cbSkill);
    m_pItem = item;
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 0, kTagButton);

    // The price in pearls under the button (auto-fire is free).
    if (m_iPrice > 0) {
        char price[16];
        std::snprintf(price, sizeof price, "%d", m_iPrice);
        engine::LabelTTF* label = engine::LabelTTF::create(price, kFont, 18);
        label->setColor(engine::Color3B{120, 230, 255});
        label->setPosition(m_ptBase + engine::Vec2{0.f, -36.f});
        addChild(label, 3, kTagPrice);
    }

    // A shine that sweeps the idle button now and then.
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    if (!cache.getAnimation("skill_anim")) cache.addAnimationsWithFile("skill_anim.plist");
    if (engine::Animation* anim = cache.getAnimation("skill_anim")) {
        engine::Sprite* shine = engine::Sprite::create();
        shine->setPosition(m_ptBase + engine::Vec2{0.f, 7.f});
        // Staggers the shines across the row: skills 1 and 2 start after 1.5 s, skill 3 after 3 s,
        // skill 5 after 6 s. Skill 1 needs its own case because the formula would give it 0.
        const float wait = m_cbSkill == 1 ? 1.5f : 1.5f * static_cast<float>(m_cbSkill - 1);
        shine->runAction(engine::Sequence::create(
            {engine::DelayTime::create(wait), engine::CallFuncN::create([anim](engine::Node* n) {
                 // The endless loop is started from a callback so that the stagger delay runs once
                 // and is not repeated with each sweep. The lambda holds a bare pointer, so the
                 // animation has to stay in the cache until the delay is over.
                 n->runAction(engine::RepeatForever::create(engine::Sequence::create(
                     {engine::Animate::create(anim), engine::Hide::create(),
                      engine::DelayTime::create(10.f), engine::Show::create()})));
             })}));
        addChild(shine, 4, kTagShine);
    }
    setTouchEnabled(true);
}

void Skill::press() {
    if (m_cbSkill == kNoSkill || !m_pSink) return;
    // Auto-fire is handled before the isPressable test and sends no purchase; m_bAutoOn alone
    // decides which way the tap goes.
    if (m_cbSkill == 2) {
        if (m_bAutoOn) {
            activeSkill(false);
            m_pSink->SetAutoSkillActive(false);
        } else {
            activeSkill(true);
            removeDecorations();
            m_pSink->SetAutoSkillActive(true);
        }
        return;
    }
    if (!isPressable()) return;
    // A tap can land during the wobble, when the button is already enabled; this stops it and
    // restores the normal shape. The button is not disabled here, as that is left to
    // startSkillTime.
    resetBT();
    removeDecorations();
    m_pSink->SendSkill(m_cbSkill, m_iPrice);
}

void Skill::activeSkill(bool on) {
    m_bAutoOn = on;
    // Removing first means switching on twice still leaves a single mask.
    removeChildByTag(kTagAutoMask);
    if (!on) return;
    engine::Sprite* mask = lightAt("skill_2_mask_2.png", m_ptBase + engine::Vec2{-4.f, 5.f});
    addChild(mask, -10, kTagAutoMask);
}

// The shine is created only in drawButton, so once removed here it stays away until the button is
// redrawn.
void Skill::removeDecorations() {
    removeChildByTag(kTagMask);
    removeChildByTag(kTagShine);
    removeChildByTag(kTagLightFirst);
}

void Skill::startSkillTime() {
    if (m_cbSkill == 2 || m_cbSkill == kNoSkill) return;
    m_bBusy = true;
    if (m_pItem) m_pItem->setEnabled(false);
    // The radial mask and the cool-down bar share this tag, so whichever is showing goes before
    // the new one is added.
    removeChildByTag(kTagMask);
    const engine::Vec2 at = m_ptBase + engine::Vec2{-5.f, 7.f};
    engine::ProgressTimer* mask =
        engine::ProgressTimer::create(engine::Sprite::createWithPicture("skill_mask.png"));
    mask->setType(engine::ProgressTimerType::Radial);
    mask->setReverseDirection(true);
    mask->setPercentage(100.f);
    mask->setPosition(at);
    addChild(mask, 2, kTagMask);
    // At least one second, so a duration of 0 still gives the mask and lights a real time to run.
    const float d = static_cast<float>(std::max(1, m_iDuration));
    mask->runAction(engine::ProgressFromTo::create(d, 100.f, 0.f));

    // The lights of a running skill: two lines and three sparks; line 8 and
    // spark 6 go round once over the duration, then the display ends.
    for (int tag : {7, 8}) {
        engine::Sprite* line = lightAt("skill_light_line.png", at);
        // With the anchor at its left end the line turns like a clock hand around the button's
        // centre instead of around its own middle.
        line->setAnchorPoint(engine::Vec2{0.f, 0.5f});
        line->setRotation(-90.f);
        addChild(line, 10, tag);
    }
    engine::Sprite* a = lightAt("skill_light.png", at);
    a->setScale(0.8f);
    addChild(a, 10, 4);
    engine::Sprite* b = lightAt("skill_light.png", at + engine::Vec2{0.f, 42.f});
    b->setScale(0.8f);
    addChild(b, 10, 5);
    engine::Sprite* c = lightAt("skill_light.png", at);
    c->setScale(0.8f);
    // The anchor lies 1.2 sprite heights below the spark, so rotating it carries the spark round
    // the centre in a circle rather than spinning it in place.
    c->setAnchorPoint(engine::Vec2{0.5f, -1.2f});
    addChild(c, 10, 6);
    getChildByTag(8)->runAction(engine::RotateBy::create(d, 360.f));
    c->runAction(engine::Sequence::create({engine::RotateBy::create(d, 360.f),
                                           engine::CallFunc::create([this] { ActionFinish(); })}));
    m_fElapsed = 0.f;
}

void Skill::ActionFinish() {
    // Tag 1 is the mask and 4 to 8 are the lights; the shine, the price and the cool-down number
    // are left alone.
    for (int tag : {1, 4, 5, 6, 7, 8}) removeChildByTag(tag);
}

void Skill::startCdTime() {
    if (m_cbSkill == 2 || m_cbSkill == kNoSkill) return;
    int vip = 0;
    if (auto* server = FishSpace::FishesManageServer::share(false))
        vip = server->GetUserScoreStatus()->nVipLevel;
    // Each VIP level takes one second off: a cool-down of 30 at level 4 gives 26, and 20 at level
    // 25 is held at 0. Without a server object the full time applies.
    m_iCountdown = std::max(0, m_iCoolDown - vip);
    m_bBusy = true;
    if (m_pItem) m_pItem->setEnabled(false);
    removeChildByTag(kTagMask);
    // A cool-down may start while an earlier one is still counting; its timer and number are
    // dropped so that the seconds are not counted twice.
    unschedule(kCountKey);
    removeChildByTag(kTagCdNumber);
    engine::ProgressTimer* bar =
        engine::ProgressTimer::create(engine::Sprite::createWithPicture("skill_mask_nlight.png"));
    bar->setType(engine::ProgressTimerType::Bar);
    bar->setMidpoint(engine::Vec2{0.5f, 0.f});
    bar->setBarChangeRate(engine::Vec2{0.f, 1.f});
    bar->setOpacity(125);
    bar->setPercentage(100.f);
    bar->setPosition(m_ptBase + engine::Vec2{-5.f, 0.f});
    addChild(bar, 2, kTagMask);
    // With nothing to wait for, the button goes straight to the wobble and neither number nor
    // timer is created.
    if (m_iCountdown <= 0) {
        CdFinish();
        return;
    }
    // The bar's end, not the number's, finishes the cool-down. countStep and CdFinish both remove
    // the number and the timer, so it does not matter which of them comes first in the last
    // second.
    bar->runAction(engine::Sequence::create(
        {engine::ProgressFromTo::create(static_cast<float>(m_iCountdown), 100.f, 0.f),
         engine::CallFunc::create([this] { CdFinish(); })}));
    showCountdown();
    schedule([this](float) { countStep(); }, 1.f, kCountKey);
}

void Skill::showCountdown() {
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_iCountdown);
    auto* label = dynamic_cast<engine::LabelAtlas*>(getChildByTag(kTagCdNumber));
    if (!label) {
        label = engine::LabelAtlas::createWithCellCount(text, "numberlable_cd.png");
        if (!label) return;
        label->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
        label->setPosition(m_ptBase + engine::Vec2{-5.f, -2.f});
        addChild(label, 100, kTagCdNumber);
    } else {
        label->setString(text);
    }
    if (m_iCountdown <= 5) {
        // Fades from nearly white to red: 5 gives 250, 3 gives 150, 1 gives 50. The limit of 5
        // also keeps the product within a byte.
        const auto v = static_cast<std::uint8_t>(50 * m_iCountdown);
        label->setColor(engine::Color3B{255, v, v});
        label->runAction(engine::Sequence::create(
            {engine::EaseOut::create(engine::ScaleTo::create(0.15f, 1.3f), 2.5f),
             engine::ScaleTo::create(0.07f, 1.f)}));
    }
}

void Skill::countStep() {
    --m_iCountdown;
    // The number disappears at zero instead of showing a 0; the button itself stays disabled until
    // CdFinish.
    if (m_iCountdown <= 0) {
        m_iCountdown = 0;
        removeChildByTag(kTagCdNumber);
        unschedule(kCountKey);
        return;
    }
    showCountdown();
}

void Skill::CdFinish() {
    unschedule(kCountKey);
    removeChildByTag(kTagCdNumber);
    m_iCountdown = 0;
    ActionFinish();
    blink(false);
}

void Skill::blink(bool forever) {
    // The button becomes pressable as the wobble begins, not when it ends.
    m_bBusy = false;
    if (m_pItem) m_pItem->setEnabled(true);
    if (!m_pItem) return;
    // Squash and stretch standing on the button's bottom edge, so it does not jump.
    const float h = m_pItem->getContentSize().height;
    m_pItem->setAnchorPoint(engine::Vec2{0.5f, 0.f});
    // Moving the anchor to the bottom edge would lift the picture by half its height, so the
    // position drops by the same amount: 40 for a button 80 high.
    m_pItem->setPosition(m_ptBase - engine::Vec2{0.f, h * 0.5f});
    auto round = [] {
        return engine::Sequence::create({engine::ScaleTo::create(0.2f, 0.93f, 1.07f),
                                         engine::ScaleTo::create(0.2f, 1.07f, 0.93f),
                                         engine::ScaleTo::create(0.2f, 0.93f, 1.07f),
                                         engine::ScaleTo::create(0.2f, 1.07f, 0.93f)});
    };
    // This form never reaches timeup; it goes on until resetBT stops it.
    if (forever) {
        m_pItem->runAction(engine::RepeatForever::create(round()));
        return;
    }
    m_pItem->runAction(engine::Sequence::create({engine::Repeat::create(round(), kWobbleRounds),
                                                 engine::CallFunc::create([this] { timeup(); })}));
}

void Skill::timeup() {
    if (m_pItem) m_pItem->setOpacity(255);
    resetBT();
    m_fElapsed = 0.f;
    removeDecorations();
}

// Undoes everything blink changed. Actions stop first so that none can alter the scale again, and
// anchor and position go back together because either one alone would shift the picture.
void Skill::resetBT() {
    if (!m_pItem) return;
    m_pItem->stopAllActions();
    m_pItem->setScale(1.f);
    m_pItem->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    m_pItem->setPosition(m_ptBase);
}
