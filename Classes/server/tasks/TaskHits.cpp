// Nets that touch task fish: hit recognition, the scope-bomb protocol, the
// pool checks, the treasure chest and the chain lightning.
#include <algorithm>
#include <cstdlib>

#include "Classes/fishworld/FishBase.h"
#include "Classes/fishworld/RandInt.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/core/ServerConfig.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/tasks/TaskManage.h"
#include "engine/platform/Log.h"

namespace FishSpace {

namespace {
constexpr size_t kMaxChainStrikes = 5;
constexpr uint16_t kMaxChainIdleTicks = 21;

bool SameFish(const FishBase* f, long lFishID, long lMemberIndex) {
    return f->m_iFishID == lFishID && f->m_iMemberIndex == lMemberIndex;
}

int32_t PearlsOf(int32_t lValue) {
    return (lValue + 49) / 50;  // ceil(lValue / 50) for lValue >= 0
}
}  // namespace

uint8_t TaskManage::CheckHitTask(long lFishID, long lMemberIndex) const {
    if (lFishID < kNoTask) {
        if (lFishID >= 0 && lFishID < kTaskCount && m_TaskSlot[lFishID].bActive != 0) {
            return static_cast<uint8_t>(lFishID);
        }
        return kNoTask;
    }
    const TaskSlot& bomb = m_TaskSlot[TASK_KIND_BOMB];
    if (bomb.bActive != 0 && bomb.pFish != nullptr && SameFish(bomb.pFish, lFishID, lMemberIndex)) {
        return TASK_KIND_BOMB;
    }
    if (std::any_of(m_vcGroupFish.begin(), m_vcGroupFish.end(),
                    [lFishID](const FishBase* f) { return f->m_iFishID == lFishID; })) {
        return TASK_SHOAL;
    }
    if (std::any_of(m_vcLightFish.begin(), m_vcLightFish.end(),
                    [=](const FishBase* f) { return SameFish(f, lFishID, lMemberIndex); })) {
        return TASK_CHAIN_LIGHT;
    }
    const TaskSlot& chest = m_TaskSlot[TASK_CHEST];
    if (chest.bActive != 0 && chest.pFish != nullptr &&
        SameFish(chest.pFish, lFishID, lMemberIndex)) {
        return TASK_CHEST;
    }
    return kNoTask;
}

bool TaskManage::HandlerTask(const CMD_C_Impact& impact, unsigned short wBulletValue,
                             unsigned short wChairID, bool bDouble, unsigned short& wTaskHits) {
    wTaskHits = 0;
    bool bBombSeen = false;
    const unsigned n = impact.wFishCount;
    const unsigned short b = bDouble ? wBulletValue / 2 : wBulletValue;
    const float P = m_pFishContral->GetPumpP();
    const int iBulletID = impact.wBulletID;

    for (unsigned k = 0; k < n; ++k) {
        const long id = impact.fish[k].iFishID;
        const long member = impact.fish[k].iMemberIndex;
        m_vcHitFish.clear();
        const uint8_t t = CheckHitTask(id, member);
        if (t == TASK_CHAIN_LIGHT && LightAct()) continue;
        const FishBase* hit = m_pServer->FindFish(id, member, false);
        const unsigned short h = hit != nullptr ? static_cast<unsigned short>(hit->m_iLife) : 0;
        if (t == kNoTask) continue;
        ++wTaskHits;

        if (t == TASK_SCOPE_BOMB) {
            bBombSeen = true;
            // The bullet's own net only sets the bomb off; the view sends the blast.
            if (impact.cbScopeBomb == 0) continue;
            if (impact.cbScopeBomb != 1) {
                // Not a blast list: nothing can be judged, the bullet is spent.
                m_pServer->RemoveShot(wChairID, impact.wBulletID, false);
                return true;
            }
            long lSum = 0;
            for (unsigned j = 0; j < n; ++j) {
                FishBase* f =
                    m_pServer->FindFish(impact.fish[j].iFishID, impact.fish[j].iMemberIndex, true);
                if (f == nullptr) continue;
                m_vcHitFish.push_back(f);
                lSum += f->m_iLife;
            }
            if (lSum < m_pTaskCfg->ScopeBombThreshold) {
                m_pFishContral->addHouse(static_cast<float>(b) * P, FishContral::kHouseBomb);
                continue;
            }
        } else if (t == TASK_DOUBLE) {
            m_pFishContral->addHouse(static_cast<float>(b / n) * P, FishContral::kHouseDouble);
        } else if (t == TASK_MARY) {
            m_pFishContral->addHouse(static_cast<float>(b / n) * P, FishContral::kHouseMary);
        } else if (t == TASK_CHAIN_LIGHT) {
            for (FishBase* f : m_vcLightFish) {
                if (SameFish(f, id, member)) m_vcHitFish.push_back(f);
            }
        }
        HandlerTaskStep(t, static_cast<unsigned short>(n), h, wBulletValue, bDouble, m_vcHitFish,
                        iBulletID);
        if (t == TASK_SCOPE_BOMB) {
            m_pServer->RemoveShot(wChairID, impact.wBulletID, false);
            return true;
        }
    }
    // A net that touched a scope bomb keeps its shot for the blast.
    if (!bBombSeen) m_pServer->RemoveShot(wChairID, impact.wBulletID, false);
    return false;
}

void TaskManage::HandlerTaskStep(uint8_t t, unsigned short wCount, unsigned short wHitMulity,
                                 unsigned short wBulletValue, bool bDouble,
                                 std::vector<FishBase*>& vcFish, int iBulletID) {
    const unsigned short b = bDouble ? wBulletValue / 2 : wBulletValue;
    if (t == TASK_CHEST) {
        TaskSlot& chest = m_TaskSlot[TASK_CHEST];
        const int64_t m0 = m_pFishContral->getPearlMulity();
        const float P = m_pFishContral->GetPumpP();
        m_pFishContral->addAcc(static_cast<float>(b) * m_pFishContral->GetPearlPump(b) * P /
                                   static_cast<float>(wCount),
                               1);
        const int64_t m1 = m_pFishContral->getPearlMulity();
        chest.lValue = static_cast<int32_t>(std::max<int64_t>(1, m1));
        if (m1 > m0) SendMulityChange(TASK_CHEST, PearlsOf(chest.lValue));
        CheckChestFinish(wCount);
        return;
    }
    if (t == TASK_MARY) {
        HandlerMary(b, bDouble);
        return;
    }
    const uint8_t* types =
        t == TASK_CHAIN_LIGHT ? m_pTaskCfg->fish[TASK_CHAIN_LIGHT] : m_TaskSlot[t].cbFishType;
    const long M = GetTaskMulity(t, types, vcFish);
    uint8_t cbAccount = 0;
    if (CheckTaskFinish(wHitMulity, t, M, wBulletValue, cbAccount, wCount) == 0) return;
    PayTaskFinish(t, M, wBulletValue, bDouble, wCount, cbAccount, vcFish, iBulletID);
}

bool TaskManage::CheckTaskMulity(unsigned short /*wUnused*/, unsigned char cbTask, long lAmount,
                                 unsigned short wBulletValue) const {
    if (CheckBoss(cbTask)) return m_pFishContral->checkBigFishOpen(lAmount, wBulletValue);
    return m_pFishContral->checkHouse(lAmount, FishContral::GetHouse(cbTask));
}

// --- treasure chest ------------------------------------------------------------

void TaskManage::CheckFlopChest(FishBase* pFish) {
    if (pFish == nullptr || m_TaskSlot[TASK_CHEST].bActive != 0) return;
    if (!InList(TASK_CHEST_TRIGGER, pFish->m_iFishType)) return;
    if (CheckTaskFish(pFish->m_iFishID)) return;
    if (RandInt(0, 99) >= m_pTaskCfg->rate[TASK_CHEST_TRIGGER]) return;
    FlopChest(pFish);
}

void TaskManage::FlopChest(FishBase* pFish) {
    m_pServer->KillTimer(kTimerTaskDue + TASK_CHEST);
    uint8_t t = TASK_CHEST;
    if (ActivaTask(t)) {
        TaskSlot& chest = m_TaskSlot[TASK_CHEST];
        chest.pFish = pFish;
        // The netted fish lives on and carries the chest.
        pFish->m_iStatus = FISH_STATUS_SWIM;
        SendTaskMessage(TASK_CHEST, TASK_MSG_APPEAR, 0, PearlsOf(chest.lValue), 0);
    }
    m_pFishContral->keyOpen(true);
}

void TaskManage::CheckChestFinish(unsigned short wCount) {
    if (m_pFishContral->getPearlMulity() <= 0 || wCount == 0) return;
    const int r = RandInt(0, 99);
    if (r >= m_pTaskCfg->rate[TASK_CHEST] / wCount) return;
    m_pFishContral->keyOpen(false);
    const int32_t pearls = PearlsOf(m_TaskSlot[TASK_CHEST].lValue);
    m_pServer->UpdateServerScore(0, 0, pearls, 0, true, true, 1.0f);
    SendTaskMessage(TASK_CHEST, TASK_MSG_FINISH, 0, pearls, 0);
    m_pFishContral->clearHitChestAcc();
    m_pServer->KillTimer(kTimerTaskDue + TASK_CHEST);
}

// --- chain lightning ---------------------------------------------------------------

void TaskManage::LightLockFish(FishBase* pFish) {
    TaskSlot& chain = m_TaskSlot[TASK_CHAIN_LIGHT];
    pFish->SetFishDead();
    m_vcLockFish.push_back(pFish);
    const int32_t w = pFish->m_iLife * chain.lValue;
    if (chain.bHouseWin != 0) m_pFishContral->taskFinish(w, TASK_CHAIN_LIGHT);
    chain.lWinTotal += w;
    m_pServer->DeadScore(0, w);
    SendTaskFish(kTaskFishChainStruck, pFish);
}

FishBase* TaskManage::FindLightFish() {
    const std::vector<FishBase*>& live = m_pServer->getVCFish();
    const uint8_t* list = m_pTaskCfg->fish[TASK_CHAIN_LIGHT];
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        FishBase* f = *it;
        if (f->m_iMemberIndex >= 1 || CheckTaskFish(f->m_iFishID)) continue;
        // Struck fish are compared by identity: their records may be reused.
        if (std::any_of(m_vcLockFish.begin(), m_vcLockFish.end(), [f](const FishBase* s) {
                return SameFish(s, f->m_iFishID, f->m_iMemberIndex);
            })) {
            continue;
        }
        for (int i = 0; i < kTaskListFish && list[i] != 0; ++i) {
            if (lrand48() % 2 == 0 && f->m_iFishType == list[i]) return f;
        }
    }
    return nullptr;
}

void TaskManage::OnChainTick() {
    if (m_vcLockFish.size() < kMaxChainStrikes && m_wLightIdleTicks < kMaxChainIdleTicks) {
        ++m_wLightIdleTicks;
        FishBase* target = FindLightFish();
        if (target == nullptr) return;
        m_wLightIdleTicks = 0;
        m_pServer->KillTimer(kTimerChainTick);
        LightLockFish(target);
        return;
    }
    LightFinish();
}

void TaskManage::DragFish(bool bFast) {
    if (LightAct()) m_pServer->SetTimer(kTimerChainTick, bFast ? 500 : 1000, -1, 0);
}

void TaskManage::LightFinish() {
    if (!LightAct()) return;
    m_wLightIdleTicks = 0;
    m_pServer->KillTimer(kTimerChainTick);
    SendTaskMessage(TASK_CHAIN_LIGHT, TASK_MSG_FINISH, 0, m_TaskSlot[TASK_CHAIN_LIGHT].lWinTotal,
                    0);
    m_pServer->superCannonSkillOver();
    m_vcLockFish.clear();
}

}  // namespace FishSpace
