// The level screen's side of the server's notifications and score events.
#include <algorithm>
#include <cstring>

#include "Classes/common/SoundUtil.h"
#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/view/effects/WinEffects.h"
#include "Classes/view/level/BulletLayer.h"
#include "Classes/view/level/GoldIconLayer.h"
#include "Classes/view/level/GunLayer.h"
#include "Classes/view/level/LevelBonusGames.h"
#include "Classes/view/level/NetLayer.h"
#include "Classes/view/level/NetSprite.h"
#include "Classes/view/level/SceneryLayers.h"
#include "Classes/view/level/TollViewLayer.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/level/ViewAnimations.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Log.h"

namespace {
// A notification's record, zero-filled beyond the bytes received: a short
// message never makes the view read past what the server sent.
template <class T>
T readRecord(const void* data, unsigned short size) {
    T out{};
    if (data) std::memcpy(&out, data, std::min<std::size_t>(size, sizeof(T)));
    return out;
}
constexpr int kTagChangeAnim = 10;
}  // namespace

void TollViewLayer::onDataEvent(unsigned short wSub, const void* pData, unsigned short wSize) {
    if (m_bEnded) return;
    switch (wSub) {
        case SUB_S_FISH_DEAD:
            onFishDead(pData, wSize);
            break;
        case SUB_S_SHOT:
            onShot(pData, wSize);
            break;
        case SUB_S_CHANGE_CANNON:
            onChangeCannon(pData, wSize);
            break;
        case SUB_S_TASK_APPEAR:
        case SUB_S_TASK_FINISH:
        case SUB_S_TASK_TIMEUP: {
            const auto task = readRecord<CMD_S_TaskAppear>(pData, wSize);
            onTaskEvent(task.cbTaskID, wSub, pData, wSize);
            break;
        }
        case SUB_S_TASK_FISH:
            onTaskFish(pData, wSize);
            break;
        case SUB_S_TASK_NOTICE:
            if (m_pUILayer) m_pUILayer->taskNotice(pData, wSize);
            break;
        case SUB_S_USER_INFO:
            onUserInfo(pData, wSize);
            break;
        case SUB_S_UNLOCK_CANNON:
            onUnlockCannon(pData, wSize);
            break;
        case SUB_S_MULITY_CHANGE:
            onMulityChange(pData, wSize);
            break;
        case SUB_S_SKILL_START:
            onSkill(true, pData, wSize);
            break;
        case SUB_S_SKILL_TIMEUP:
            onSkill(false, pData, wSize);
            break;
        case SUB_S_LOCK_SCENE:
            onLockScene(pData, wSize);
            break;
        case SUB_S_EVERY_TASK:
            if (m_pUILayer) m_pUILayer->taskStatus(pData, wSize);
            break;
        case SUB_S_LOW_RECEIVE_INFO:
            if (m_pUILayer) m_pUILayer->lowReceiveInitData(pData, wSize);
            break;
        case SUB_S_LOW_RECEIVE:
            if (m_pUILayer) m_pUILayer->lowReceiveResult(pData, wSize);
            break;
        case SUB_S_LOW_SEND:
            if (m_pUILayer) m_pUILayer->operateLawSend(pData, wSize);
            break;
        case SUB_S_TIDE: {
            const auto tide = readRecord<CMD_S_Tide>(pData, wSize);
            if (tide.cbKind != 0)
                TidePrep(tide.cbBackID);
            else
                TideCome();
            break;
        }
        case SUB_S_COMPARE_START:
            if (m_bonus) m_bonus->onCompareStart();
            break;
        case SUB_S_COMPARE_SCORE:  // the compare intro (35)
            if (m_bonus) m_bonus->onCompareStake(pData, wSize);
            break;
        case SUB_S_COMPARE_RESULT:  // the compare game (34)
            if (m_bonus) m_bonus->onCompareResult(pData, wSize);
            break;
        case SUB_S_JINCHAN_RESULT:
            if (m_bonus) m_bonus->onJinchanResult(pData, wSize);
            break;
        case SUB_S_MARY_RESULT:  // the slot-ring view
            break;
        case SUB_S_JINCHAN_START:
            setViewVisiable(false);
            if (engine::Scene* scene = getScene()) scene->removeChildByTag(kTagWhiteFlash);
            if (m_bonus) m_bonus->onJinchanStart();
            break;
        case SUB_S_USER_INFO_CHANGED:
            if (m_pUILayer) m_pUILayer->addScore(0);
            break;
        default:
            break;  // 101, 104, 105, 108, 115, 116, 125, 126: nothing to show
    }
}

void TollViewLayer::onFishDead(const void* pData, unsigned short wSize) {
    if (!pData || wSize < CMD_S_FishDead::kHeaderSize) return;
    CMD_S_FishDead head{};
    std::memcpy(&head, pData, CMD_S_FishDead::kHeaderSize);
    NetSprite* net = m_pNetLayer ? m_pNetLayer->findNet(head.wBulletID) : nullptr;
    if (!net) return;  // the net has gone: the catch is not shown
    const int netMulity = net->m_iMulity;
    const bool bDouble = net->m_bDouble;
    // Never list more fish than the bytes received hold.
    const unsigned maxCount = (wSize - CMD_S_FishDead::kHeaderSize) / sizeof(CMD_FishKey);
    const unsigned count = std::min<unsigned>(head.wDeadCount, maxCount);
    FISH_CHECK(count == head.wDeadCount);
    const auto* keys = reinterpret_cast<const unsigned char*>(pData) + CMD_S_FishDead::kHeaderSize;
    long long left = head.lWinScore;
    for (unsigned k = 0; k < count; ++k) {
        CMD_FishKey key{};
        std::memcpy(&key, keys + k * sizeof(CMD_FishKey), sizeof key);
        FishSpace::FishSprite* fish =
            m_pFishLayer ? m_pFishLayer->findFish(key.iFishID, key.iMemberIndex) : nullptr;
        if (!fish) {
            engine::log("not find[%d][%d]", key.iFishID, key.iMemberIndex);
            continue;
        }
        ++m_stats.kills;
        const long long payout =
            static_cast<long long>(fish->m_iLife) * netMulity * (bDouble ? 2 : 1);
        deadEffect(fish, netMulity, bDouble);
        if (m_pUILayer)
            m_pUILayer->addScoreNum(fish->getPosition(), fish->m_iLife, bDouble, payout);
        left -= payout;
    }
    m_stats.won += head.lWinScore;
    if (m_pUILayer) {
        if (netMulity != 0)
            m_pUILayer->addGoldSuperposition(head.lWinScore / netMulity / 2, head.lWinScore);
        if (left > 0) m_pUILayer->addScore(left);
    }
}

void TollViewLayer::deadEffect(FishSpace::FishSprite* fish, int netMulity, bool bDouble) {
    const long win = static_cast<long>(fish->m_iLife) * netMulity * (bDouble ? 2 : 1);
    const engine::Vec2 at = fish->getPosition();
    if (WinEffects* effects = m_pUILayer ? m_pUILayer->getWinEffects() : nullptr) {
        if (fish->checkBomb()) effects->addBombEffect(at, true);
        if (fish->m_iLife > 99 && fish->m_iFishID > 254)
            effects->addRoundEffect(255, win, netMulity, bDouble);
    }
    fish->SetFishDead();
    if (m_pGoldLayer && netMulity != 0) m_pGoldLayer->fly(at, netMulity, win / netMulity);
}

void TollViewLayer::onShot(const void* pData, unsigned short wSize) {
    const auto shot = readRecord<CMD_C_Shot>(pData, wSize);
    ++m_stats.shotsAccepted;
    if (m_pBulletLayer)
        m_pBulletLayer->fire(engine::Vec2{shot.fPosX, shot.fPosY}, shot.fAngle, shot.wBulletID,
                             shot.wShotMulity, shot.cbDouble);
    if (m_pUILayer) {
        m_pUILayer->updateExpression(0);
        m_pUILayer->addScore(-static_cast<long long>(shot.wShotMulity));
    }
    autoChangeCannon();
    GunLayer::s_bAutoShotWaiting = false;
}

void TollViewLayer::onChangeCannon(const void* pData, unsigned short wSize) {
    const auto change = readRecord<CMD_S_ChangeCannon>(pData, wSize);
    const bool locked = change.cbNotUnlocked != 0;
    if (m_pGunLayer && m_pUILayer) {
        engine::Animation* first = findViewAnimation("change_cannon_anim");
        engine::Animation* second = findViewAnimation("change_cannon_anim1");
        if (first || second) {
            engine::Sprite* anim = engine::Sprite::create();
            anim->setPosition(m_pGunLayer->GetBasePoint() + engine::Vec2{0.f, 8.f});
            m_pUILayer->addChild(anim, 10, kTagChangeAnim);
            anim->runAction(
                engine::Sequence::create({first ? engine::Animate::create(first) : nullptr,
                                          second ? engine::Animate::create(second) : nullptr,
                                          engine::RemoveSelf::create()}));
        }
        m_pGunLayer->changeCannon(change.wCannon, locked);
        m_pUILayer->updateCannon();
        m_pUILayer->refreshNextUnlock();
    } else {
        setCannon(change.wCannon);
    }
}

void TollViewLayer::onUserInfo(const void* pData, unsigned short wSize) {
    const auto info = readRecord<CMD_S_UserInfo>(pData, wSize);
    UserGameInfo* record = createUserGameInfo();
    record->lScore = info.lScore;
    record->lExpression = info.lExp;
    record->lPearl = info.lPearl;
    record->wCannon = info.wCannon;
    record->wMaxCannon = info.wUnlockCannon;
    record->lStartScore = info.lScore;
    sendChangeCannon(info.wCannon);
}

void TollViewLayer::onUnlockCannon(const void* pData, unsigned short wSize) {
    const auto unlock = readRecord<CMD_C_UnlockCannon>(pData, wSize);
    if (m_pUILayer) m_pUILayer->unLockCannon(unlock.wCannon);
    setMaxCannon(unlock.wCannon);
    sendChangeCannon(unlock.wCannon);
    if (m_pUILayer) m_pUILayer->refreshNextUnlock();
}

void TollViewLayer::onMulityChange(const void* pData, unsigned short wSize) {
    const auto change = readRecord<CMD_S_MulityChange>(pData, wSize);
    FishSpace::FishSprite* fish =
        m_pFishLayer ? m_pFishLayer->findFish(change.cbTaskID, 0) : nullptr;
    if (!fish) return;
    fish->updateMulity(change.lMulity);
    if (change.cbTaskID == 11)
        fish->setScale(
            std::min(1.f, 0.6f + 0.4f * static_cast<float>(change.lMulity - 40) / 260.f));
}

void TollViewLayer::onSkill(bool start, const void* pData, unsigned short wSize) {
    const uint8_t skill = pData && wSize > 0 ? *static_cast<const uint8_t*>(pData) : 0;
    if (start) {
        const auto rec = readRecord<CMD_S_SkillStart>(pData, wSize);
        if (m_pUILayer) m_pUILayer->skillStart(skill, rec.wTime);
        if (skill == 4 && m_pFishLayer) {
            for (const auto& fish : m_pFishLayer->getActiveFish())
                if (fish->checkValid()) fish->pauseSwimming(true, true);
        }
    } else {
        if (m_pUILayer) m_pUILayer->skillTimeup(skill);
        if (skill == 4 && m_pFishLayer) {
            for (const auto& fish : m_pFishLayer->getActiveFish())
                if (fish->checkValid()) fish->pauseSwimming(false, true);
        }
    }
}

void TollViewLayer::onLockScene(const void* pData, unsigned short wSize) {
    const auto scene = readRecord<CMD_C_LockScene>(pData, wSize);
    if (m_pUILayer) {
        m_pUILayer->drawPearl(scene.lPearl);
        m_pUILayer->gotoScene(scene.cbScene);
        m_pUILayer->addScore(scene.lScore);
        m_pUILayer->refreshNextUnlock();
    }
    UpdateScore(true, true, 0, 0);
}

void TollViewLayer::onTaskFish(const void* pData, unsigned short wSize) {
    const auto task = readRecord<CMD_S_TaskFish>(pData, wSize);
    FishSpace::FishSprite* added = nullptr;
    if (m_pFishLayer) {
        const uint8_t types[20] = {0};
        added =
            m_pFishLayer->addFishTask(task.cbKind, 0, task.iFishID, task.iMemberIndex, types, 0);
    }
    // The chain drag is not shown yet: a struck fish is reported as not dragged.
    if (task.cbKind == 117) SendDragFinish(added ? 1 : 0);
}

void TollViewLayer::onTaskEvent(int task, unsigned short wSub, const void* pData,
                                unsigned short wSize) {
    const auto rec = readRecord<CMD_S_TaskAppear>(pData, wSize);
    if (!m_pFishLayer) return;
    if (wSub == SUB_S_TASK_APPEAR) {
        uint8_t types[20] = {0};
        std::memcpy(types, rec.cbFishType, sizeof rec.cbFishType);
        m_pFishLayer->addFishTask(static_cast<uint8_t>(task), rec.iTrackID, rec.iFishID[0], 0,
                                  types, static_cast<uint16_t>(rec.lValue));
    } else if (wSub == SUB_S_TASK_TIMEUP) {
        m_pFishLayer->freeFish(task, 0);
    }
}

void TollViewLayer::TidePrep(int backId) {
    if (m_pUILayer) m_pUILayer->tideNotice();
    if (m_pBGLayer) m_pBGLayer->setPrepBG(backId);
    removeChildByTag(kTagTide);
    TideLayer::create(this, 5, kTagTide, this);
    if (m_pFishLayer) m_pFishLayer->tideFreeAllFish();
}

void TollViewLayer::TideCome() {
    if (m_pBGLayer) m_pBGLayer->move();
    auto* tide = dynamic_cast<TideLayer*>(getChildByTag(kTagTide));
    if (!tide) tide = TideLayer::create(this, 5, kTagTide, this);
    if (tide) tide->move();
    m_bTide = true;
    SoundUtil::sharedEngine()->playEffect(11);
}

void TollViewLayer::onScoreEvent(ChangeScore* pScore) {
    if (m_bEnded || !pScore) return;
    setScore(pScore->lScore);
    setPearl(pScore->lPearl);
    setExpression(pScore->lExp);
    if (m_pUILayer) {
        m_pUILayer->refreshNextUnlock();
        if (engine::Node* light = m_pUILayer->getChildByTag(UILayer::kTagLight))
            light->setVisible(pScore->lScore <= 50);
    }
}
