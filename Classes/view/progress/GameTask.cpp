/*
 * Draws a task's fish, count and prize on a panel and plays the finish show when the task is done.
 * build() fixes m_origin and m_fWidth, from which the later label updates are placed, so it has to
 * run first and needs the task record set before it. taskFinish() only arms two clocks, the number
 * counting up and the coin flight; update() drives both. The last flight tick schedules
 * flyCoinOver(), which fades the panel and removes it. Labels that change are found again by their
 * tags, not by pointers.
 */
#include "Classes/view/progress/GameTask.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/common/SoundUtil.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/view/progress/ProgressText.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace {
const char* const kFont = "BAUHAUSB.ttf";
constexpr int kTagFinish = 20;
constexpr int kTagFinishNumber = 21;
constexpr float kCountSeconds = 0.5f;
// The prize line: the caption's widest, and the room kept to the panel's edges.
constexpr float kPrizeTextWidth = 100.f;
constexpr float kPrizeMargin = 8.f;

engine::LabelAtlas* number(long value, const char* atlas) {
    char text[24];
    // Negative values are shown as 0. The 24 characters hold a 64-bit number with its sign and end
    // mark.
    std::snprintf(text, sizeof text, "%ld", value < 0 ? 0L : value);
    return engine::LabelAtlas::createWithCellCount(text, atlas);
}

void setNumber(engine::Node* node, long value) {
    if (auto* label = dynamic_cast<engine::LabelAtlas*>(node)) {
        char text[24];
        std::snprintf(text, sizeof text, "%ld", value < 0 ? 0L : value);
        label->setString(text);
    }
}
}  // namespace

GameTask* GameTask::create(engine::Node* layer, EveryTaskStatus* task, FlyCoin flyCoin) {
    GameTask* panel = engine::createWithInit<GameTask>();
    if (panel == nullptr) return nullptr;
    panel->m_fnFlyCoin = std::move(flyCoin);
    if (layer != nullptr) layer->addChild(panel, 30, kTag);
    // The record comes before build(), which draws nothing without one.
    panel->setTaskStatus(task);
    panel->build();
    return panel;
}

bool GameTask::init() {
    if (!GameViewLayer::init()) return false;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("levelup_component.plist");
    frames.addSpriteFramesWithFile("every_task_frame.plist");
    // update() runs from here on but stays idle until taskFinish(), since the count clock starts
    // at -1 and no flight is on.
    scheduleUpdate();
    return true;
}

long GameTask::flightStep(long v) {
    // The divisor grows with the prize and stops at 200, so a big prize takes about 200 ticks,
    // some 4 s. A prize of 1000 gives 1000 / 200 + 3 = 8 and a step of 125, which is 8 ticks. A
    // prize of 2 would give a step of 0, and the flight would never end, hence the minimum of 1.
    const long d = v > 39599 ? 200 : v / 200 + 3;
    return std::max(1L, v / d);
}

engine::Vec2 GameTask::slashPoint() const {
    return m_origin + engine::Vec2{43.f, 0.f};
}

void GameTask::build() {
    if (m_pTask == nullptr) return;
    engine::Sprite* bg = engine::Sprite::createWithPicture("left_tip_bg.png");
    const engine::Size size = bg->getContentSize();
    m_origin = engine::Vec2{offLeft(size.width / 2.f + 20.f), offTop(-size.height / 2.f - 120.f)};
    m_fWidth = size.width;
    bg->setPosition(m_origin);
    addChild(bg, -1);
    engine::LabelTTF* title = engine::LabelTTF::create(GetText("task_layer_title"), kFont, 25);
    title->setPosition(m_origin + engine::Vec2{0.f, 45.f});
    ProgressText::fitWidth(title, size.width - 20.f);
    addChild(title, 2);
    engine::LabelTTF* slash = engine::LabelTTF::create("/", kFont, 25);
    slash->setPosition(slashPoint());
    addChild(slash, 2, kTagSlash);
    // The slash must be on the panel already, as its width places the count. The icon is not there
    // yet, so the first drawing does not blink.
    updateAmount();
    engine::LabelAtlas* need = number(m_pTask->wNeed, "numberlabel_locklevel.png");
    // The needed number is anchored at its left edge and the count at its right, so both grow away
    // from the slash and never over it.
    need->setAnchorPoint(engine::Vec2{0.f, 0.5f});
    need->setPosition(slashPoint() + engine::Vec2{slash->getContentSize().width / 2.f, 0.f});
    addChild(need, 2);
    engine::LabelTTF* reward = engine::LabelTTF::create(GetText("task_layer_get_coins"), kFont, 20);
    reward->setPosition(m_origin + engine::Vec2{-15.f, -45.f});
    ProgressText::fitWidth(reward, kPrizeTextWidth);
    addChild(reward, 2, kTagPrizeText);
    // Comes after the caption was added, because the prize is placed by the caption's position and
    // width.
    updatePrize(m_pTask->lPrize);

    // The fish: its swim animation, at most 90 x 90, heading up the panel.
    engine::Node* holder = engine::Node::create();
    // The holder takes the blinking while the sprite inside it swims. updateAmount() can then stop
    // the holder's actions without stopping the swim animation.
    addChild(holder, 1, kTagIcon);
    const FishSpace::SingleFishInfo* info = FishSpace::FishConfInfo::GetFishInfo(m_pTask->cbFish);
    engine::Animation* anim = info != nullptr && info->m_szAnimName[0] != '\0'
                                  ? ProgressText::findAnimation(info->m_szAnimName)
                                  : nullptr;
    engine::Sprite* fish = nullptr;
    engine::Size frame{90.f, 90.f};
    if (anim != nullptr && !anim->getFrames().empty()) {
        fish = engine::Sprite::create();
        if (engine::SpriteFrame* first = anim->getFrames().front()->getSpriteFrame())
            frame = first->getOriginalSize();
        fish->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
    } else {
        // No swim animation: the type's still picture (its first frame when it has one).
        std::string name = std::string(m_pTask->szFrame) + "_01.png";
        if (!engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
            name = std::string(m_pTask->szFrame) + ".png";
        fish = engine::Sprite::createWithPicture(name);
        frame = fish->getContentSize();
    }
    // The smaller ratio keeps the shape: 180 x 60 is scaled by 0.5 to 90 x 30, and a small 45 x 30
    // is enlarged by 2 to 90 x 60. An empty frame keeps its own scale.
    if (frame.width > 0.f && frame.height > 0.f)
        fish->setScale(std::min(90.f / frame.width, 90.f / frame.height));
    fish->setRotation(270.f);
    fish->setPosition(m_origin + engine::Vec2{-40.f, 0.f});
    holder->addChild(fish);
}

void GameTask::updateAmount() {
    if (m_pTask == nullptr) return;
    // The label is replaced, not changed, so a repeated call leaves just one count on the panel.
    removeChildByTag(kTagAmount);
    engine::Node* slash = getChildByTag(kTagSlash);
    const float half = slash ? slash->getContentSize().width / 2.f : 0.f;
    engine::LabelAtlas* amount = number(m_pTask->wAmount, "numberlabel_locklevel.png");
    amount->setAnchorPoint(engine::Vec2{1.f, 0.5f});
    amount->setPosition(slashPoint() - engine::Vec2{half, 0.f});
    addChild(amount, 2, kTagAmount);
    if (engine::Node* icon = getChildByTag(kTagIcon)) {
        // A blink cut off halfway can leave the icon hidden, so it is made visible before the new
        // one starts.
        icon->stopAllActions();
        icon->setVisible(true);
        icon->runAction(engine::Blink::create(1.5f, 6));
    }
}

void GameTask::updatePrize(long value) {
    removeChildByTag(kTagPrize);
    engine::Node* text = getChildByTag(kTagPrizeText);
    if (text != nullptr) {  // where build() put it: an earlier prize may have moved it
        // The scale goes back to 1 first, so a caption shrunk for an earlier long prize gets its
        // full size again when there is room.
        text->setScale(1.f);
        ProgressText::fitWidth(text, kPrizeTextWidth);
        text->setPosition(m_origin + engine::Vec2{-15.f, -45.f});
    }
    engine::LabelAtlas* prize = number(value, "numberlabel_pearlscore.png");
    prize->setAnchorPoint(engine::Vec2{0.f, 0.5f});
    // 50 right of the caption's centre, or clear of a longer caption.
    float x = (text ? text->getPositionX() : m_origin.x) + 50.f;
    if (text != nullptr)
        x = std::max(
            x, text->getPositionX() + text->getContentSize().width * text->getScaleX() / 2.f + 6.f);
    // The line stays on the panel: a long prize moves it left, and the caption
    // shrinks when it meets the panel's left edge.
    const float right = m_origin.x + m_fWidth / 2.f - kPrizeMargin;
    const float width = prize->getContentSize().width;
    // Example: m_origin.x 200, width 300, caption 100 wide, prize 120 wide. The right limit is 342
    // and x is 241, so the prize would end at 361; it moves to 222. The room left of it is 222 - 6
    // - 58 = 158, so the caption keeps its 100 and is centred at 166.
    if (m_fWidth > 0.f && x + width > right) {
        x = right - width;
        if (text != nullptr) {
            const float left = m_origin.x - m_fWidth / 2.f + kPrizeMargin;
            text->setScale(1.f);
            ProgressText::fitWidth(text, std::min(kPrizeTextWidth, x - 6.f - left));
            text->setPositionX(x - 6.f - text->getContentSize().width * text->getScaleX() / 2.f);
        }
    }
    prize->setPosition(x, text ? text->getPositionY() : m_origin.y - 45.f);
    addChild(prize, 2, kTagPrize);
}

void GameTask::createLight(float angle) {
    engine::Sprite* light = engine::Sprite::createWithPicture("level_up_light.png");
    light->setOpacity(150);
    light->setPosition(568.f, 320.f);
    // taskFinish() adds two of these with 360 and 720 degrees in the same 10 s, so one turns twice
    // as fast as the other. They are not removed singly but go with the panel.
    light->runAction(engine::RotateBy::create(10.f, angle));
    addChild(light, 10, kTagFinish);
}

void GameTask::taskFinish(long value) {
    // Stored before anything starts, because flyCoin() and the counting in update() both read it.
    m_lPrize = value;
    createLight(360.f);
    createLight(720.f);
    if (engine::ParticleSystem* stars = engine::ParticleSystem::create("level_star_anim.plist")) {
        stars->setPosition(568.f, 320.f);
        addChild(stars, 11, kTagFinish);
    }
    const float titleY = offCenterY(20.f);
    engine::LabelTTF* done = engine::LabelTTF::create(GetText("task_layer_complete"), kFont, 30);
    done->setPosition(568.f, titleY);
    done->setScale(4.f);
    done->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(0.7f, 1.f)));
    addChild(done, 12, kTagFinish);
    engine::LabelTTF* caption =
        engine::LabelTTF::create(GetText("task_layer_get_coins"), kFont, 25);
    // Starts as a single digit, so its width below is the width of one character.
    engine::LabelAtlas* amount = number(0, "numberlabel_lvpopup.png");
    amount->setScale(0.7f);
    char full[24];
    std::snprintf(full, sizeof full, "%ld", value);
    // Laid out for the full number so the line does not move while it counts.
    const float w1 = caption->getContentSize().width;
    // Example: 1500 has 4 digits; at 30 a digit and scale 0.7 that is 84. With a caption of 150
    // the line is 150 + 5 + 84 = 239 wide and starts at 448.5, the number at 603.5.
    const float w2 =
        static_cast<float>(std::string(full).size()) *
        (amount->getContentSize().width > 0.f ? amount->getContentSize().width : 20.f) * 0.7f;
    const float left = 568.f - (w1 + 5.f + w2) / 2.f;
    caption->setAnchorPoint(engine::Vec2{0.f, 0.5f});
    caption->setPosition(left, titleY - 60.f);
    amount->setAnchorPoint(engine::Vec2{0.f, 0.5f});
    amount->setPosition(left + w1 + 5.f, titleY - 60.f);
    for (engine::Node* n :
         {static_cast<engine::Node*>(caption), static_cast<engine::Node*>(amount)}) {
        n->setOpacity(0);
        n->runAction(engine::FadeIn::create(0.5f));
    }
    addChild(caption, 12, kTagFinish);
    // This label has a tag of its own because update() looks it up; under the shared tag the
    // lookup could find a light instead.
    addChild(amount, 13, kTagFinishNumber);
    m_fCountClock = 0.f;
    flyCoin();
    SoundUtil::sharedEngine()->playEffect(kSoundFinish);
}

void GameTask::flyCoin() {
    // The panel's prize label counts down from the full prize while the big number counts up. The
    // step is fixed here for the whole flight.
    m_lRemain = m_lPrize;
    m_lStep = flightStep(m_lPrize);
    m_bFlying = true;
    m_bFirstTick = true;
    m_fTickClock = 0.f;
}

void GameTask::showRemaining() {
    // The last step can overshoot: a prize of 100 with step 33 ends at -32 after the fourth tick
    // and is shown as 0.
    setNumber(getChildByTag(kTagPrize), m_lRemain < 0 ? 0 : m_lRemain);
}

void GameTask::update(float dt) {
    if (m_fCountClock >= 0.f) {
        m_fCountClock += dt;
        // The share of the half second that has passed: after 0.25 s a prize of 1000 shows 500. At
        // 1 the clock goes back to -1, which ends the counting.
        const float f = std::min(1.f, m_fCountClock / kCountSeconds);
        setNumber(getChildByTag(kTagFinishNumber), static_cast<long>(f * m_lPrize));
        if (f >= 1.f) m_fCountClock = -1.f;
    }
    if (!m_bFlying) return;
    m_fTickClock += dt;
    // A slow frame makes up for its missed ticks, and the remainder is kept: 0.05 s gives two
    // ticks and leaves 0.01 s. The flag is tested again so that the loop ends with the last tick.
    while (m_bFlying && m_fTickClock >= kTick) {
        m_fTickClock -= kTick;
        m_lRemain -= m_lStep;
        showRemaining();
        engine::Node* prize = getChildByTag(kTagPrize);
        // Only the first coin carries the prize, the others carry 0, so the amount is handed over
        // once however many coins fly.
        if (m_fnFlyCoin)
            m_fnFlyCoin(prize ? prize->getPosition() : m_origin, 10, m_bFirstTick ? m_lPrize : 0);
        m_bFirstTick = false;
        if (m_lRemain <= 0) {
            m_bFlying = false;
            runAction(
                engine::Sequence::create({engine::DelayTime::create(1.5f),
                                          engine::CallFunc::create([this] { flyCoinOver(); })}));
        }
    }
}

void GameTask::flyCoinOver() {
    // The fade takes 0.5 s and the removal waits 1 s, so the panel is gone from sight before it
    // leaves its parent.
    fade(this, 0.5f, true);
    runAction(
        engine::Sequence::create({engine::DelayTime::create(1.f), engine::RemoveSelf::create()}));
}
