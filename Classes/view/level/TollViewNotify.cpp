// The level screen's side of the server's notifications and score events.
#include <algorithm>
#include <cstring>

#include "Classes/common/SoundUtil.h"
#include "Classes/core/TaskKindTraits.h"
#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/view/level/BulletLayer.h"
#include "Classes/view/level/GoldIconLayer.h"
#include "Classes/view/level/GunLayer.h"
#include "Classes/view/level/LevelBonusGames.h"
#include "Classes/view/level/NetLayer.h"
#include "Classes/view/level/NetSprite.h"
#include "Classes/view/level/ReadRecord.h"
#include "Classes/view/level/SceneryLayers.h"
#include "Classes/view/level/TaskEventView.h"
#include "Classes/view/level/TollViewLayer.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/level/ViewAnimations.h"
#include "Classes/view/score/ScorePanel.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Log.h"

namespace {
constexpr int kTagChangeAnim = 10;
}  // namespace

// --- the table --------------------------------------------------------------------
// One line per notification the view shows. 101, 104, 105, 108, 115, 116, 125
// and 126 have no line: nothing to show.
void TollViewLayer::fillNotifications() {
    using Data = const void*;
    using Size = unsigned short;
    // The handlers capture this and look up m_shots, m_hud, m_bonus and the rest when they run,
    // not while the table is filled. Those members therefore have to exist before the first
    // notification is dispatched, not before this call.
    LevelNotifications& t = m_notify;
    t.on(SUB_S_FISH_DEAD, [this](Data d, Size n) { m_shots->onFishDead(d, n); });
    // The cannon check comes after the shot has been handled, so it judges the score as the shot
    // left it. It may show a tip, open the shop or ask for another cannon. The waiting flag is a
    // static of GunLayer, not a member of this level's gun.
    t.on(SUB_S_SHOT, [this](Data d, Size n) {
        m_shots->onShot(d, n);
        autoChangeCannon();
        GunLayer::s_bAutoShotWaiting = false;
    });
    t.on(SUB_S_CHANGE_CANNON, [this](Data d, Size n) { onChangeCannon(d, n); });
    // One handler serves the three task notifications, so the lambda keeps its own copy of the
    // number; a reference to the loop variable would dangle once the loop is over.
    for (unsigned short sub : {SUB_S_TASK_APPEAR, SUB_S_TASK_FINISH, SUB_S_TASK_TIMEUP})
        t.on(sub, [this, sub](Data d, Size n) { onTaskEvent(sub, d, n); });
    t.on(SUB_S_TASK_FISH, [this](Data d, Size n) { onTaskFish(d, n); });
    t.on(SUB_S_TASK_NOTICE,
         [this](Data d, Size n) { m_tasks->notice(readRecord<CMD_S_TaskNotice>(d, n)); });
    t.on(SUB_S_USER_INFO, [this](Data d, Size n) { onUserInfo(d, n); });
    t.on(SUB_S_UNLOCK_CANNON, [this](Data d, Size n) { onUnlockCannon(d, n); });
    t.on(SUB_S_MULITY_CHANGE, [this](Data d, Size n) { onMulityChange(d, n); });
    t.on(SUB_S_SKILL_START, [this](Data d, Size n) { onSkill(true, d, n); });
    t.on(SUB_S_SKILL_TIMEUP, [this](Data d, Size n) { onSkill(false, d, n); });
    t.on(SUB_S_LOCK_SCENE, [this](Data d, Size n) { onLockScene(d, n); });
    t.on(SUB_S_EVERY_TASK, [this](Data d, Size n) { m_progress->onEveryTask(d, n); });
    t.on(SUB_S_LOW_RECEIVE_INFO, [this](Data d, Size n) { m_pUILayer->lowReceiveInitData(d, n); });
    // The claim is counted for each of these notifications, before the score panel has looked at
    // the result in the record.
    t.on(SUB_S_LOW_RECEIVE, [this](Data d, Size n) {
        ++m_stats.reliefClaims;
        m_hud->score().lowReceiveResult(d, n);
    });
    t.on(SUB_S_LOW_SEND, [this](Data d, Size n) { m_hud->score().operateLawSend(d, n); });
    t.on(SUB_S_TIDE, [this](Data d, Size n) { onTide(d, n); });
    // The compare game: 127 readies the offer, 128 goes to the intro (popup
    // 35), 129 to the game (popup 34).
    t.on(SUB_S_COMPARE_START, [this](Data, Size) { m_bonus->onCompareStart(); });
    t.on(SUB_S_COMPARE_SCORE, [this](Data d, Size n) { m_bonus->onCompareStake(d, n); });
    t.on(SUB_S_COMPARE_RESULT, [this](Data d, Size n) { m_bonus->onCompareResult(d, n); });
    t.on(SUB_S_MARY_RESULT, [this](Data d, Size n) { onMaryResult(d, n); });
    // The golden toad: 131 shows its screen over the hidden level, 132 its result.
    t.on(SUB_S_JINCHAN_START, [this](Data, Size) {
        // The level is hidden and the white flash taken off the scene before the toad's screen is
        // asked for. SendJinchanEnd makes the level visible again.
        setViewVisiable(false);
        if (engine::Scene* scene = getScene()) scene->removeChildByTag(kTagWhiteFlash);
        m_bonus->onJinchanStart();
    });
    t.on(SUB_S_JINCHAN_RESULT, [this](Data d, Size n) { m_bonus->onJinchanResult(d, n); });
    t.on(SUB_S_USER_INFO_CHANGED, [this](Data, Size) { m_hud->addScore(0); });
}

// Once m_bEnded is set, notifications are dropped here before any handler can touch the layers.
// onScoreEvent keeps the same rule for score events.
void TollViewLayer::onDataEvent(unsigned short wSub, const void* pData, unsigned short wSize) {
    if (m_bEnded) return;
    m_notify.dispatch(wSub, pData, wSize);
}

// Takes over the cannon the server has notified. What happens depends on whether the gun layer is
// already on stage: a running gun gets the animation, the new cannon and a fresh label, otherwise
// just the number is stored.
void TollViewLayer::onChangeCannon(const void* pData, unsigned short wSize) {
    const auto change = readRecord<CMD_S_ChangeCannon>(pData, wSize);
    const bool locked = change.cbNotUnlocked != 0;
    if (m_pGunLayer->isRunning()) {
        engine::Animation* first = findViewAnimation("change_cannon_anim");
        engine::Animation* second = findViewAnimation("change_cannon_anim1");
        // One of the two animations is enough. The sprite starts without a picture, is fed by the
        // animations and removes itself when the sequence ends; with neither found no sprite is
        // made, and the cannon still changes below.
        if (first || second) {
            engine::Sprite* anim = engine::Sprite::create();
            anim->setPosition(m_pGunLayer->GetBasePoint() + engine::Vec2{0.f, 8.f});
            m_pUILayer->addChild(anim, 10, kTagChangeAnim);
            anim->runAction(
                engine::Sequence::create({first ? engine::Animate::create(first) : nullptr,
                                          second ? engine::Animate::create(second) : nullptr,
                                          engine::RemoveSelf::create()}));
        }
        // The gun changes first, because updateCannon writes getCannon() into the label and would
        // otherwise show the number from before the change.
        m_pGunLayer->changeCannon(change.wCannon, locked);
        m_pUILayer->updateCannon();
        m_progress->refreshNextUnlock();
    } else {
        setCannon(change.wCannon);  // the level is opening: the gun shows it when it enters
    }
}

// Fills the player's record from the server's data and then asks for the cannon stored there, so
// the gun is set through the same request and notification as a change made by the player.
void TollViewLayer::onUserInfo(const void* pData, unsigned short wSize) {
    const auto info = readRecord<CMD_S_UserInfo>(pData, wSize);
    UserGameInfo* record = createUserGameInfo();
    record->lScore = info.lScore;
    record->lExpression = info.lExp;
    record->lPearl = info.lPearl;
    record->wCannon = info.wCannon;
    record->wMaxCannon = info.wUnlockCannon;
    // The starting score is the score just received, so a gain measured against it begins at zero.
    record->lStartScore = info.lScore;
    sendChangeCannon(info.wCannon);
}

// The maximum is raised before the change request goes out, so whatever runs during that request
// already sees the new limit. The record has the same layout as the one lockCannon sends.
void TollViewLayer::onUnlockCannon(const void* pData, unsigned short wSize) {
    const auto unlock = readRecord<CMD_C_UnlockCannon>(pData, wSize);
    setMaxCannon(unlock.wCannon);
    sendChangeCannon(unlock.wCannon);
    m_progress->onUnlockCannon(unlock.wCannon);
}

// The task number serves as the fish's id, with member 0. If that fish is not on the screen the
// change is dropped.
void TollViewLayer::onMulityChange(const void* pData, unsigned short wSize) {
    const auto change = readRecord<CMD_S_MulityChange>(pData, wSize);
    FishSpace::FishSprite* fish = m_pFishLayer->findFish(change.cbTaskID, 0);
    if (!fish) return;
    fish->updateMulity(change.lMulity);
    // The growing boss swells with its multiple, from 0.6 at 40 up to full size at 300, where the
    // cap takes hold. A multiple of 170 gives 0.6 + 0.4 * 130 / 260 = 0.8.
    if (change.cbTaskID == FishSpace::TASK_GROWING_BOSS)
        fish->setScale(
            std::min(1.f, 0.6f + 0.4f * static_cast<float>(change.lMulity - 40) / 260.f));
}

// Start and time-up of a skill share this handler. The first byte is the skill number; empty data
// gives 0, which skillStart and skillTimeup both turn away because they accept 1 to 5.
void TollViewLayer::onSkill(bool start, const void* pData, unsigned short wSize) {
    const uint8_t skill = pData && wSize > 0 ? *static_cast<const uint8_t*>(pData) : 0;
    if (start) {
        // The same bytes are read again as the full record, for the price that skillStart takes
        // off the pearl display.
        const auto rec = readRecord<CMD_S_SkillStart>(pData, wSize);
        m_pUILayer->skillStart(skill, static_cast<int>(rec.lPearl));
        ++m_stats.skillsUsed;
        // Skill 4 is the freeze. The fish stop at once in this loop; the bomb is its picture and
        // lands half a second later.
        if (skill == 4) {
            for (const auto& fish : m_pFishLayer->getActiveFish())
                if (fish->checkValid()) fish->pauseSwimming(true, true);
            StartFixBomb();
        }
    } else {
        m_pUILayer->skillTimeup(skill);
        // Undoes the pause from the start of the freeze. Fish that are no longer valid are passed
        // over, as they were when it began.
        if (skill == 4) {
            for (const auto& fish : m_pFishLayer->getActiveFish())
                if (fish->checkValid()) fish->pauseSwimming(false, true);
        }
    }
}

// Books the pearls and coins of an unlocked scene. UpdateScore then gets two zeros, which change
// neither amount; it is called because it also redraws the level display.
void TollViewLayer::onLockScene(const void* pData, unsigned short wSize) {
    const auto scene = readRecord<CMD_C_LockScene>(pData, wSize);
    m_hud->drawPearl(scene.lPearl);
    m_hud->addScore(scene.lScore);
    UpdateScore(true, true, 0, 0);
    m_progress->onLockScene(scene.cbScene);
}

void TollViewLayer::onTaskFish(const void* pData, unsigned short wSize) {
    m_tasks->taskFish(readRecord<CMD_S_TaskFish>(pData, wSize));
}

// All three notifications carry the same record layout, so it is read once and wSub alone decides
// where it goes.
void TollViewLayer::onTaskEvent(unsigned short wSub, const void* pData, unsigned short wSize) {
    const auto rec = readRecord<CMD_S_TaskAppear>(pData, wSize);
    if (wSub == SUB_S_TASK_APPEAR)
        m_tasks->appear(rec);
    else if (wSub == SUB_S_TASK_FINISH)
        m_tasks->finish(rec);
    else if (wSub == SUB_S_TASK_TIMEUP)
        m_tasks->timeUp(rec);
}

// A tide comes in two steps: a record with a kind other than 0 announces it and names the next
// background, and one with kind 0 sets it moving.
void TollViewLayer::onTide(const void* pData, unsigned short wSize) {
    const auto tide = readRecord<CMD_S_Tide>(pData, wSize);
    if (tide.cbKind != 0)
        TidePrep(tide.cbBackID);
    else
        TideCome();
}

// Announces the tide and clears the field for it. m_bTide is not touched here, so createFish
// starts turning fish away in TideCome and not yet at the notice.
void TollViewLayer::TidePrep(int backId) {
    m_pUILayer->tideNotice();
    m_pBGLayer->setPrepBG(backId);
    // A tide layer left from before goes first, so that a single child answers to kTagTide when
    // TideCome looks for it.
    m_pLayerHost->removeChildByTag(kTagTide);
    TideLayer::create(m_pLayerHost, 5, kTagTide, this);
    m_pFishLayer->tideFreeAllFish();
}

void TollViewLayer::TideCome() {
    m_pBGLayer->move();
    TideLayer* tide = getTideLayer();
    // Without an earlier TidePrep there is no layer yet, so it is made now and the tide can still
    // run.
    if (!tide) tide = TideLayer::create(m_pLayerHost, 5, kTagTide, this);
    if (tide) tide->move();
    // From here createFish ignores new single fish, until tideOver clears the flag.
    m_bTide = true;
    SoundUtil::sharedEngine()->playEffect(11);
}

// The three values replace the stored ones, unlike the amounts given to UpdateScore, which are
// changes. They are set before refreshNextUnlock, so the next unlock is judged by the new numbers.
void TollViewLayer::onScoreEvent(ChangeScore* pScore) {
    if (m_bEnded || !pScore) return;
    setScore(pScore->lScore);
    setPearl(pScore->lPearl);
    setExpression(pScore->lExp);
    m_progress->refreshNextUnlock();
    m_hud->showLowCoins(pScore->lScore);
}
