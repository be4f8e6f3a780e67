// Nets that touch task fish: hit recognition, the walk over a net's entries
// (each kind looks at its entry, then runs its task step) and the pool checks.
#include <algorithm>
#include <cstdlib>

#include "Classes/core/RandInt.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishBase.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/taskkinds/TaskCatalogue.h"
#include "Classes/server/taskkinds/TaskKindContext.h"
#include "Classes/server/tasks/TaskManage.h"
#include "engine/platform/Log.h"

namespace FishSpace {

uint8_t TaskManage::CheckHitTask(long lFishID, long lMemberIndex) const {
    if (lFishID < kNoTask) {
        if (lFishID >= 0 && lFishID < kTaskCount && m_TaskSlot[lFishID].bActive != 0) {
            return static_cast<uint8_t>(lFishID);
        }
        return kNoTask;
    }
    const TaskSlot& bomb = m_TaskSlot[TASK_KIND_BOMB];
    if (bomb.bActive != 0 && bomb.pFish.Is(lFishID, lMemberIndex)) {
        return TASK_KIND_BOMB;
    }
    if (std::any_of(m_vcGroupFish.begin(), m_vcGroupFish.end(),
                    [lFishID](const TaskFishRef& f) { return f.iFishID == lFishID; })) {
        return TASK_SHOAL;
    }
    if (std::any_of(m_vcLightFish.begin(), m_vcLightFish.end(),
                    [=](const TaskFishRef& f) { return f.Is(lFishID, lMemberIndex); })) {
        return TASK_CHAIN_LIGHT;
    }
    const TaskSlot& chest = m_TaskSlot[TASK_CHEST];
    if (chest.bActive != 0 && chest.pFish.Is(lFishID, lMemberIndex)) {
        return TASK_CHEST;
    }
    return kNoTask;
}

bool TaskManage::HandlerTask(const CMD_C_Impact& impact, unsigned short wBulletValue,
                             unsigned short wChairID, bool bDouble, unsigned short& wTaskHits) {
    wTaskHits = 0;
    bool bBombSeen = false;
    TaskKindContext ctx(*this);
    TaskHit hit;
    hit.wCount = impact.wFishCount;
    hit.wBulletValue = wBulletValue;
    hit.bDouble = bDouble;
    hit.iBulletID = impact.wBulletID;
    hit.pFish = &m_vcHitFish;

    for (unsigned k = 0; k < impact.wFishCount; ++k) {
        hit.lFishID = impact.fish[k].iFishID;
        hit.lMemberIndex = impact.fish[k].iMemberIndex;
        m_vcHitFish.clear();
        const uint8_t t = CheckHitTask(hit.lFishID, hit.lMemberIndex);
        if (t == kNoTask) continue;
        const TaskKindRules& kind = TaskKindOf(t);
        if (kind.IgnoresHit(ctx)) continue;
        const FishBase* fish = m_host.taskFindFish(hit.lFishID, hit.lMemberIndex, false);
        hit.t = t;
        hit.wHitMulity = fish != nullptr ? static_cast<unsigned short>(fish->m_iLife) : 0;
        ++wTaskHits;
        if (kind.KeepsShot()) bBombSeen = true;

        const HitAction action = kind.OnHit(ctx, impact, hit);
        if (action == HitAction::kSkip) continue;
        if (action != HitAction::kUsedUp) kind.Step(ctx, hit);
        if (action != HitAction::kStep) {
            m_host.taskRemoveShot(wChairID, impact.wBulletID);
            return true;
        }
    }
    // A bullet's net that touched a scope bomb keeps its shot for the blast.
    // The blast itself spends the shot even when it is too weak to count as
    // a bomb and its fish are judged as an ordinary net: otherwise the shot
    // would stay listed and the same bullet could be judged again.
    if (!bBombSeen || impact.cbScopeBomb != 0) {
        m_host.taskRemoveShot(wChairID, impact.wBulletID);
    }
    return false;
}

bool TaskManage::CheckTaskMulity(unsigned short /*wUnused*/, unsigned char cbTask, long lAmount,
                                 unsigned short wBulletValue) const {
    if (CheckBoss(cbTask)) return m_pFishContral->checkBigFishOpen(lAmount, wBulletValue);
    return m_pFishContral->checkHouse(lAmount, FishContral::GetHouse(cbTask));
}

}  // namespace FishSpace
