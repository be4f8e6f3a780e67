/*
 * Shows a timed offer on a parent node and ends it either by timeout or by a tap. add() places the
 * node and init() starts a one-second timer; its tick() counts m_iLeft down, rewrites the label
 * and removes the button once the count is below zero. tap() stops that timer first, so a tapped
 * offer cannot time out, then calls onTap and hands the flight to a separate toad sprite whose
 * action chain calls onFlown.
 */
#include "Classes/bonus/jinchan/view/JinchanOfferButton.h"

#include <cstdio>

#include "Classes/common/SoundUtil.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"

namespace {
const char* const kFont = "BAUHAUSB.ttf";
}

JinchanOfferButton* JinchanOfferButton::find(engine::Node* parent) {
    // A node of another class under the same tag also gives null, because the cast fails.
    return parent ? dynamic_cast<JinchanOfferButton*>(parent->getChildByTag(kTag)) : nullptr;
}

JinchanOfferButton* JinchanOfferButton::add(engine::Node* parent, float bottom) {
    if (parent == nullptr || find(parent) != nullptr) return nullptr;
    auto* button = engine::createWithInit<JinchanOfferButton>();
    if (!button) return nullptr;
    button->setPosition(568.f + 260.f, bottom + 180.f);
    parent->addChild(button, 5, kTag);
    return button;
}

bool JinchanOfferButton::init() {
    if (!engine::Node::init()) return false;
    m_pBack = engine::Sprite::createWithPicture("jc_icon_bg.png");
    addChild(m_pBack, 0);
    m_pBack->runAction(engine::RepeatForever::create(engine::RotateBy::create(6.f, 360.f)));
    engine::Sprite* normal = engine::Sprite::createWithPicture("jc_icon.png");
    engine::Sprite* pressed = engine::Sprite::createWithPicture("jc_icon.png");
    pressed->setColor(engine::Color3B{180, 180, 180});
    m_pItem = engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref*) { tap(); });
    engine::Menu* menu = engine::Menu::create({m_pItem});
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 1);
    engine::Sprite* timeBack = engine::Sprite::createWithPicture("jc_time_bg.png");
    timeBack->setPosition(0.f, -52.f);
    addChild(timeBack, 2);
    m_pLabel = engine::LabelTTF::create("00:30", kFont, 20);
    m_pLabel->setPosition(0.f, -52.f);
    addChild(m_pLabel, 3);
    setLabel();
    schedule([this](float dt) { tick(dt); }, 1.f, "jinchan_offer");
    return true;
}

engine::Vec2 JinchanOfferButton::tapPoint() const {
    return getPosition();
}

void JinchanOfferButton::setLabel() {
    char text[16];
    const int left = m_iLeft < 0 ? 0 : m_iLeft;
    // Whole minutes, then the remainder: 30 gives 00:30, 75 would give 01:15. The clamp above
    // turns the final count of -1 into 00:00.
    std::snprintf(text, sizeof text, "%.2d:%.2d", left / 60, left % 60);
    m_sLabel = text;
    if (m_pLabel) m_pLabel->setString(m_sLabel);
}

void JinchanOfferButton::tick(float /*dt*/) {
    if (m_bTapped) return;
    // Without a tap this runs 31 times: 30 ticks bring the count to 0, 00:00 stays up for one more
    // second, and the tick that reaches -1 removes the button.
    --m_iLeft;
    setLabel();
    // The test for exactly 3 starts the blink once; it lasts the three seconds until the count is
    // 0.
    if (m_iLeft == 3 && m_pBack) m_pBack->runAction(engine::Blink::create(3.f, 4));
    if (m_iLeft < 0) remove();
}

void JinchanOfferButton::tap() {
    if (m_bTapped) return;
    // Set before onTap runs, so a second tap arriving from inside the callback returns at once.
    m_bTapped = true;
    unschedule("jinchan_offer");
    if (m_pItem) m_pItem->setEnabled(false);
    // onTap or remove() may drop the parent's reference; this one keeps the members valid until
    // tap() returns.
    engine::RefPtr<JinchanOfferButton> keep(this);
    if (onTap) onTap();
    engine::Node* parent = getParent();
    // If onTap took the button off its parent, no toad flies and onFlown is not called.
    if (parent == nullptr) return;
    // The toad flies from the button over the middle and up out of the
    // screen, on the scene: the level's layers are paused by now.
    engine::Node* stage = getScene() != nullptr ? static_cast<engine::Node*>(getScene()) : parent;
    engine::Sprite* toad = engine::Sprite::createWithPicture("jc_icon.png");
    // getPosition() is relative to the parent, while the toad is added to the scene, so the point
    // is converted first.
    toad->setPosition(parent->convertToWorldSpace(getPosition()));
    stage->addChild(toad, 1001);
    // A copy, because the flight outlasts the button, which is removed below.
    auto flown = onFlown;
    toad->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(0.5f, 2.f),
                                engine::RotateBy::create(0.5f, 360.f),
                                engine::MoveTo::create(0.5f, engine::Vec2{568.f, 320.f})}),
         engine::ScaleTo::create(0.5f, 2.1f), engine::ScaleTo::create(0.5f, 2.f),
         engine::CallFunc::create([] { SoundUtil::sharedEngine()->playEffect(26); }),
         engine::EaseIn::create(engine::MoveBy::create(0.2f, engine::Vec2{0.f, 600.f}), 2.f),
         engine::CallFunc::create([flown] {
             if (flown) flown();
         }),
         engine::RemoveSelf::create()}));
    remove();
}

void JinchanOfferButton::remove() {
    unschedule("jinchan_offer");
    removeFromParent();
}
