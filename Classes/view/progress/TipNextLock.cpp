/*
 * Shows the player's next unlock goal with its progress, as a tip that slides in from the left and
 * back out. findNext or NextScene picks the goal and initInfo stores it; updateProgress then takes
 * each new balance, chooses the movement and has refresh redraw the bar, the figures and the face.
 * A suggestion to raise the cannon can take the goal's place for a while, and findNext restores a
 * goal afterwards. A tap goes through callbackBt to one of the caller's actions, chosen by the
 * current goal type.
 */
#include "Classes/view/progress/TipNextLock.h"

#include <algorithm>
#include <cstdio>

#include "Classes/common/TextConf.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/view/progress/ProgressText.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/ActionProgress.h"
#include "engine/core/MenuItem.h"
#include "engine/core/ProgressTimer.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/Log.h"

namespace {
const char* const kFont = "BAUHAUSB.ttf";
constexpr int kTagBarBg = 8;
constexpr int kTagDesc = 9;
const engine::Color3B kGold{255, 215, 0};

// Building a std::string from a null pointer is undefined, so a missing entry becomes an empty
// text.
std::string arrayText(const char* key, int index) {
    const char* text = TextConf::GetArrayText(key, index);
    return text != nullptr ? text : "";
}

engine::LabelTTF* line(const std::string& text, float size, const engine::Vec2& at) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, size);
    label->setPosition(at);
    return label;
}
}  // namespace

engine::Vec2 TipNextLock::CENTER_POINT{108.f, 310.f};

TipNextLock* TipNextLock::create(engine::Node* ui, Actions actions) {
    TipNextLock* tip = engine::createWithInit<TipNextLock>();
    if (tip == nullptr) return nullptr;
    tip->m_actions = std::move(actions);
    // With a null ui the tip is returned without a parent, and the caller has to add it.
    if (ui != nullptr) ui->addChild(tip, 30, kTag);
    return tip;
}

bool TipNextLock::init() {
    if (!GameViewLayer::init()) return false;
    // A static shared by all tips and set here, so layout code must not read it before init has
    // run.
    CENTER_POINT = engine::Vec2{offLeft(108.f), 310.f};
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("every_task_frame.plist");
    frames.addSpriteFramesWithFile("gun_frame.plist");
    return true;
}

// Removes the children too, so the next refresh builds everything anew. m_lPearl is kept, and
// NextScene relies on that; m_lScore goes to 0.
void TipNextLock::reset() {
    m_lNeedPearl = 0;
    m_lNeedScore = 0;
    m_cbType = UnlockGoal::None;
    m_bFull = false;
    m_wTarget = 0;
    m_bScoreMode = false;
    m_lScore = 0;
    m_vcScene = EveryTaskHelper::m_vcLockScene;
    removeAllChildren();
}

bool TipNextLock::findNext(uint16_t wLockCannon, long lPearl, long lScore) {
    m_lPearl = static_cast<int32_t>(lPearl);
    m_lScore = static_cast<int32_t>(lScore);
    // The same limit as kTopCannon in ProgressRules.cpp; the two have to change together.
    const UnLockCannon* next =
        wLockCannon == 1000 ? nullptr : g_GlobalUnits.getNextLockCannon(wLockCannon);
    if (next == nullptr) return NextScene(lPearl, 0);
    if (getLevel() < next->cbNeedLevel) {
        removeAction();
        m_bShow = false;
        return false;
    }
    initInfo(next->lPearlPrice, lPearl, lScore, next->lScorePrice, UnlockGoal::Cannon,
             next->wCannon);
    m_bShow = true;
    return true;
}

bool TipNextLock::NextScene(long lPearl, long lScore) {
    reset();
    // A balance of 0 means "keep the stored one"; findNext has already stored its own before it
    // calls here.
    if (lPearl != 0) m_lPearl = static_cast<int32_t>(lPearl);
    if (lScore != 0) m_lScore = static_cast<int32_t>(lScore);
    const int scene = ProgressRules::findNextScene(m_vcScene);
    if (scene == 0) {
        m_bShow = false;
        // Gone at the next frame: a caller up the stack may still hold it.
        if (!getActionByTag(kActionLeave)) {
            engine::Action* leave = runAction(engine::RemoveSelf::create());
            leave->setTag(kActionLeave);
        }
        return false;
    }
    const LockScene* entry = g_GlobalUnits.getTollChest(static_cast<uint8_t>(scene));
    // Coins go in as 0, so for any multiple above 0 raiseTo finds too few and the new scene goal
    // is not replaced by a raise suggestion at once.
    initInfo(entry != nullptr ? entry->lPearlPrice : 0, m_lPearl, 0, 0, UnlockGoal::Scene,
             static_cast<uint16_t>(scene));
    m_bShow = true;
    return true;
}

void TipNextLock::initInfo(long lNeedPearl, long lPearl, long lScore, long lNeedScore,
                           uint8_t cbType, uint16_t wTarget) {
    reset();
    m_lNeedPearl = static_cast<int32_t>(lNeedPearl);
    m_lNeedScore = static_cast<int32_t>(lNeedScore);
    m_cbType = cbType;
    m_wTarget = wTarget;
    if (wTarget == 0) engine::log("%s function:%s line:%d", __FILE__, "initInfo", __LINE__);
    // Reads the prices and type, so it comes after they are set, and it may switch m_cbType to
    // Raise. The test below uses the argument instead, so a cannon's description is built even
    // then, and showDetails hides it behind the raise text.
    updateProgress(lPearl, lScore);
    if (cbType == UnlockGoal::Cannon) createDesc();
}

double TipNextLock::checkProgress() const {
    if (m_lNeedScore != 0) return static_cast<double>(m_lScore) / m_lNeedScore;
    if (m_lNeedPearl != 0) return static_cast<double>(m_lPearl) / m_lNeedPearl;
    return 0.0;
}

void TipNextLock::slideIn() {
    stopActionByTag(kActionSlideIn);
    // The move is relative, so a fixed start makes it end at x = 0, the place isResting checks
    // for.
    setPositionX(-kSlide);
    engine::Action* in = runAction(engine::MoveBy::create(0.5f, engine::Vec2{kSlide, 0.f}));
    in->setTag(kActionSlideIn);
}

void TipNextLock::updateProgress(long lPearl, long lScore) {
    const uint16_t cannon = getCannon();
    const uint16_t raise =
        ProgressRules::raiseTo(lScore, cannon, getMaxCannon(), m_cbDouble != 0, m_bLight);
    if (raise != 0) {
        // An unchanged suggestion returns early, so that the face is not rebuilt and the slide
        // does not restart with every balance update.
        if (m_cbType == UnlockGoal::Raise) return;
        removeAllChildren();
        // Set before createBG, which picks its lines by this type.
        m_cbType = UnlockGoal::Raise;
        m_wRaise = raise;
        createBG();
        // Also cancels a pending leave, which would otherwise remove the tip with the new
        // suggestion on it. It has to come before slideIn, whose action it would stop.
        stopAllActions();
        slideIn();
        m_bScoreMode = true;
        return;
    }
    // The suggestion no longer applies, so the normal goal is looked up again. When initInfo calls
    // back into this method, its reset has already cleared Raise, so the two do not call each
    // other endlessly.
    if (m_cbType == UnlockGoal::Raise) {
        removeAllChildren();
        findNext(getMaxCannon(), lPearl, lScore);
        return;
    }
    if (!m_bShow && getActionByTag(kActionLeave)) return;
    // A tip without a face has just been reset and counts as changed, so it is drawn even when
    // both balances are equal.
    const bool same = lPearl == m_lPearl && getChildByTag(kTagFace) && lScore == m_lScore;
    if (!same) {
        // A running slide-in is left to finish; the figures below are still stored and redrawn.
        if (!getActionByTag(kActionSlideIn)) {
            const bool affordable = (m_lNeedPearl != 0 && lPearl >= m_lNeedPearl) ||
                                    (m_lNeedScore != 0 && lScore >= m_lNeedScore);
            if (!affordable) {
                // A balance whose price is 0 is ignored. For a goal with only a coin price, going
                // from 500 to 600 coins counts as growth and from 500 to 450 does not.
                const bool grew = !((m_lNeedPearl == 0 || lPearl <= m_lPearl) &&
                                    (m_lNeedScore == 0 || lScore < m_lScore));
                // A slide-out sequence already under way is not restarted, so frequent balance
                // changes do not keep pushing back its end.
                if (!getActionByTag(kActionSlideOut)) {
                    engine::Action* out = nullptr;
                    if (!grew) {
                        // Without growth the tip stays for 5 s and then moves out.
                        out = runAction(engine::Sequence::create(
                            {engine::DelayTime::create(5.f),
                             engine::MoveBy::create(0.5f, engine::Vec2{-kSlide, 0.f})}));
                    } else {
                        // Growth shows the tip for 30 s. It starts from a fixed place because the
                        // moves are relative and would otherwise end wherever the tip happened to
                        // stand plus the distance.
                        setPositionX(-kSlide);
                        out = runAction(engine::Sequence::create(
                            {engine::MoveBy::create(0.5f, engine::Vec2{kSlide, 0.f}),
                             engine::DelayTime::create(30.f),
                             engine::MoveBy::create(0.5f, engine::Vec2{-kSlide, 0.f})}));
                    }
                    out->setTag(kActionSlideOut);
                }
            } else {
                // An affordable goal stays in view, so a waiting or running exit is dropped.
                stopActionByTag(kActionSlideOut);
                // Still the balance from before this update. With a price of 2000, going from 1800
                // to 2100 coins passes the test below and slides the tip in, while 2100 to 2200
                // leaves a resting tip alone.
                const long stored = m_bScoreMode ? m_lScore : m_lPearl;
                const long price = m_bScoreMode ? m_lNeedScore : m_lNeedPearl;
                // Slides in when it just became affordable, and from wherever
                // a stopped slide-out left it.
                if ((checkProgress() < 1.0 && stored < price) || getPositionX() != 0.f) slideIn();
            }
        }
        // Stored only now, since the choice of movement compares the new balances with the old,
        // but before refresh, which reads the members.
        m_lScore = static_cast<int32_t>(lScore);
        m_lPearl = static_cast<int32_t>(lPearl);
        m_bScoreMode = m_lNeedPearl == 0 && m_lNeedScore != 0;
        refresh();
        return;
    }
    m_lScore = static_cast<int32_t>(lScore);
    m_bScoreMode = m_lNeedPearl == 0 && m_lNeedScore != 0;
}

void TipNextLock::refresh() {
    const double p = checkProgress();
    // Truncated, so 1999 of 2000 gives 99 and the label turns black only at a full 100.
    const int q = p > 1.0 ? 100 : static_cast<int>(p * 100.0);
    const engine::Vec2 at = CENTER_POINT + engine::Vec2{0.f, -48.f};
    auto* bar = dynamic_cast<engine::ProgressTimer*>(getChildByTag(kTagBar));
    if (bar == nullptr) {
        engine::Sprite* bg = engine::Sprite::createWithPicture("pearl_progress_bg.png");
        bg->setPosition(at);
        addChild(bg, 2, kTagBarBg);
        bar =
            engine::ProgressTimer::create(engine::Sprite::createWithPicture("pearl_progress.png"));
        bar->setType(engine::ProgressTimerType::Bar);
        bar->setMidpoint(engine::Vec2{0.f, 0.5f});
        bar->setBarChangeRate(engine::Vec2{1.f, 0.f});
        bar->setPosition(at);
        bar->setPercentage(0.f);
        addChild(bar, 3, kTagBar);
    }
    // The bar moves on from where it stands, also when an earlier run is cut short; a new bar
    // starts at 0 and fills up.
    if (static_cast<int>(bar->getPercentage()) != q) {
        bar->stopAllActions();
        bar->runAction(
            engine::ProgressFromTo::create(0.5f, bar->getPercentage(), static_cast<float>(q)));
    }
    removeChildByTag(kTagText);
    // Both figures were stored through 32-bit casts, at most 11 characters each, so 23 with the
    // slash fit easily.
    char text[48];
    if (m_bScoreMode)
        std::snprintf(text, sizeof text, "%ld/%ld", static_cast<long>(m_lScore),
                      static_cast<long>(m_lNeedScore));
    else
        std::snprintf(text, sizeof text, "%ld/%ld", static_cast<long>(m_lPearl),
                      static_cast<long>(m_lNeedPearl));
    engine::LabelTTF* label = line(text, 20.f, at);
    label->setColor(q >= 100 ? engine::Color3B{0, 0, 0} : kGold);
    addChild(label, 5, kTagText);
    createBG();
    // Comes last, because it needs the m_bFull that createBG sets and has to reach the label added
    // above.
    showDetails(!m_bFull && m_cbType != UnlockGoal::Raise);
}

// Goes through all children instead of looking them up by tag, because several nodes share
// kTagDesc.
void TipNextLock::showDetails(bool show) {
    // The lit face's three lines take the place of the description and the bar.
    for (engine::Node* child : getChildren()) {
        switch (child->getTag()) {
            case kTagDesc:
            case kTagBar:
            case kTagBarBg:
            case kTagText:
                child->setVisible(show);
                break;
            case kTagGoldIcon:
            case kTagRequired:
                // The required label goes with the coin icon; a pearl goal shows the pearl icon
                // alone.
                child->setVisible(show && m_bScoreMode);
                break;
            case kTagPearlIcon:
                child->setVisible(show && !m_bScoreMode);
                break;
            default:
                break;
        }
    }
}

engine::Node* TipNextLock::addFace(engine::Node* node, int z) {
    addChild(node, z, kTagFace);
    return node;
}

void TipNextLock::createBG() {
    const bool lit = checkProgress() >= 1.0;
    // Rebuilds only when the lit state flips or no face exists, which keeps the blinking frame
    // from restarting with each refresh. Code that changes the goal type must therefore remove the
    // children first, as the raise branch of updateProgress does.
    if (lit == m_bFull && getChildByTag(kTagFace) != nullptr) return;
    while (getChildByTag(kTagFace)) removeChildByTag(kTagFace);
    m_bFull = lit;
    engine::Sprite* bg = engine::Sprite::createWithPicture("left_tip_bg.png");
    bg->setPosition(CENTER_POINT);
    addFace(bg, -1);
    const bool face = lit || m_cbType == UnlockGoal::Raise;
    // An unlit goal gets the plain background only, without the button, so it cannot be tapped
    // here.
    if (!face) return;
    std::string lines[3];
    if (m_cbType == UnlockGoal::Raise) {
        for (int i = 0; i < 3; ++i) lines[i] = arrayText("game_tip_add_cannon", i);
    } else {
        if (m_cbType == UnlockGoal::Cannon)
            lines[0] =
                ProgressText::withValue(GetText("cannon_name"), static_cast<long>(m_wTarget));
        else
            lines[0] = arrayText("toll_name", m_wTarget - 1);
        lines[1] = GetText("tip_lock_may");
        lines[2] = GetText("tip_lock_click");
    }
    const float sizes[3] = {30.f, 24.f, 30.f};
    const float ys[3] = {35.f, 0.f, -35.f};
    const float room = bg->getContentSize().width - 14.f;
    for (int i = 0; i < 3; ++i) {
        engine::Node* label = line(lines[i], sizes[i], CENTER_POINT + engine::Vec2{0.f, ys[i]});
        ProgressText::fitWidth(label, room);
        addFace(label, 10);
    }
    // Shares the face tag, so the loop above removes it with the rest and callbackBt accepts its
    // tap.
    engine::MenuItem* frame = CustomButton("lock_light.png", CENTER_POINT, kTagFace);
    frame->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(1.f, 100), engine::FadeTo::create(0.5f, 255)})));
}

void TipNextLock::createDesc() {
    const engine::Vec2 title = CENTER_POINT + engine::Vec2{0.f, 47.f};
    engine::LabelTTF* heading = line(GetText("task_layer_unlock_cannon"), 20.f, title);
    ProgressText::fitWidth(heading, 180.f);
    addChild(heading, 4, kTagDesc);
    engine::Sprite* pearl = engine::Sprite::createWithPicture("icon_pearl.png");
    engine::Sprite* gold = engine::Sprite::createWithPicture("icon_gold.png");
    for (engine::Sprite* icon : {pearl, gold}) {
        icon->setPosition(CENTER_POINT + engine::Vec2{-45.f, -18.f});
        icon->setScale(0.55f);
    }
    // Both icons are created whatever the price is; showDetails, reached through the refresh at
    // the end, leaves the fitting one visible.
    addChild(pearl, 4, kTagPearlIcon);
    addChild(gold, 4, kTagGoldIcon);
    engine::LabelTTF* required =
        line(GetText("task_layer_required"), 20.f, gold->getPosition() + engine::Vec2{65.f, 0.f});
    ProgressText::fitWidth(required, 90.f);
    addChild(required, 4, kTagRequired);
    char name[32];
    FishHelper::getCannonName(
        name, sizeof name, static_cast<uint8_t>(FishHelper::getPipeCount(m_wTarget)), false, false);
    engine::Sprite* gun = engine::Sprite::createWithPicture(name);
    gun->setScale(0.4f);
    // 47 up and 36 down puts the gun 11 above the centre; the name below takes its row from the
    // gun and its column from the required label.
    gun->setPosition(title + engine::Vec2{-44.f, -36.f});
    addChild(gun, 4, kTagDesc);
    engine::LabelTTF* cannonName =
        line(ProgressText::withValue(GetText("cannon_name"), static_cast<long>(m_wTarget)), 25.f,
             engine::Vec2{required->getPositionX(), gun->getPositionY()});
    ProgressText::fitWidth(cannonName, 110.f);
    addChild(cannonName, 4, kTagDesc);
    refresh();
}

void TipNextLock::removeAction() {
    // A second call must not start another exit while one is running. The tag also lets
    // updateProgress and isResting see that the tip is on its way out.
    if (getActionByTag(kActionLeave)) return;
    engine::Action* leave = runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.5f, engine::Vec2{-kSlide, 0.f}), engine::RemoveSelf::create()}));
    leave->setTag(kActionLeave);
}

// The waiting part of a slide-out still counts as resting, since the tip stands at x = 0 until the
// move begins.
bool TipNextLock::isResting() const {
    return getPositionX() == 0.f && !getActionByTag(kActionSlideIn) &&
           !getActionByTag(kActionLeave);
}

void TipNextLock::lockScene(int scene, long lPearl, long lScore) {
    for (LockSceneStatus& e : m_vcScene) {
        if (e.cbToll == scene) e.bLock = false;
    }
    // A hint with another target stays as it is.
    if (scene == m_wTarget) NextScene(lPearl, lScore);
}

void TipNextLock::callbackBt(int tag) {
    if (tag != kTagFace) return;
    switch (m_cbType) {
        case UnlockGoal::Cannon:
            if (m_actions.openUnlockList) m_actions.openUnlockList();
            break;
        case UnlockGoal::Raise: {
            // Worked out again from the current coins, which may have changed since the suggestion
            // was drawn.
            const uint16_t to = FishHelper::getNearScoreCannon(getMaxCannon(), getScore());
            if (m_actions.raiseCannon) m_actions.raiseCannon(to);
            removeAllChildren();
            // findNext does not reset the tip when the level is too low, so Raise is cleared here
            // and not left to it.
            m_cbType = UnlockGoal::None;
            findNext(getMaxCannon(), m_lPearl, m_lScore);
            break;
        }
        default:
            if (m_actions.unlockScene) m_actions.unlockScene(m_wTarget);
            break;
    }
}
