// Kind-specific rules of the tasks: the task multiple M, the two-stage
// finish decision and what a finish pays and kills. Adding or changing a
// task kind means touching these three functions and, for its schedule or
// its fish types, the class tests of TaskSlot.h.
#include <algorithm>

#include "Classes/fishworld/FishBase.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/fishworld/RandInt.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/core/ServerConfig.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/tasks/TaskManage.h"
#include "engine/platform/Log.h"

namespace FishSpace {

namespace {
constexpr int kSumEntries = 10;

// Fresh multiples of the first entries of a type list, stopping at a 0.
long SumFresh(const uint8_t* types) {
    long sum = 0;
    for (int i = 0; i < kSumEntries && types[i] != 0; ++i)
        sum += FishConfInfo::GetLifeByType(types[i]);
    return sum;
}

long MaxFresh(const uint8_t* types) {
    long best = 0;
    for (int i = 0; i < kSumEntries && types[i] != 0; ++i) {
        best = std::max<long>(best, FishConfInfo::GetLifeByType(types[i]));
    }
    return best;
}
}  // namespace

int TaskManage::GetTaskMulity(uint8_t t, const uint8_t* cbTypes, std::vector<FishBase*>& vcFish) {
    const std::vector<FishBase*>& live = m_pServer->getVCFish();
    long sum = 0;
    switch (t) {
        case TASK_SCOPE_BOMB:
            for (const FishBase* f : vcFish) sum += f->m_iLife;
            return static_cast<int>(sum);
        case TASK_KIND_BOMB:
        case TASK_TWO_KIND_SWEEP: {
            vcFish.clear();
            const int first = cbTypes[0];
            const int second = t == TASK_TWO_KIND_SWEEP ? cbTypes[1] : 0;
            for (FishBase* f : live) {
                if ((first != 0 && f->m_iFishType == first) ||
                    (second != 0 && f->m_iFishType == second)) {
                    vcFish.push_back(f);
                    sum += f->m_iLife;
                }
            }
            if (t == TASK_TWO_KIND_SWEEP) {
                sum += FishConfInfo::GetLifeByType(first) + FishConfInfo::GetLifeByType(second);
            }
            return static_cast<int>(sum);
        }
        case TASK_SCREEN_BOMB: {
            vcFish.clear();
            const TaskSlot& chest = m_TaskSlot[TASK_CHEST];
            const FishBase* carrier = chest.bActive != 0 ? chest.pFish : nullptr;
            for (FishBase* f : live) {
                if (f == carrier) continue;
                vcFish.push_back(f);
                sum += f->m_iLife;
            }
            return static_cast<int>(sum);
        }
        case TASK_DOUBLE:
        case TASK_MARY:
            return m_pTaskCfg->threshold(t);
        case TASK_FORMATION_3:
        case TASK_FORMATION_3B:
            return 3 * FishConfInfo::GetLifeByType(cbTypes[0]);
        case TASK_FORMATION_4:
        case TASK_FORMATION_4B:
            return 4 * FishConfInfo::GetLifeByType(cbTypes[0]);
        case TASK_CHAIN_LIGHT:
            return static_cast<int>(5 * MaxFresh(cbTypes));
        case TASK_PIRATE_SHIP:
        case TASK_FORMATION_LIST_A:
        case TASK_FORMATION_LIST_B:
        case TASK_FORMATION_5:
        case TASK_JINCHAN:
            return static_cast<int>(SumFresh(cbTypes));
        case TASK_SHOAL:
            vcFish.assign(m_vcGroupFish.begin(), m_vcGroupFish.end());
            for (const FishBase* f : vcFish) sum += f->m_iLife;
            return static_cast<int>(sum);
        default:
            // Bosses (the growing and the random one included) carry their multiple.
            return CheckBoss(t) ? m_TaskSlot[t].lValue : 0;
    }
}

int TaskManage::CheckTaskFinish(unsigned short wHitMulity, uint8_t t, long lMulity,
                                unsigned short wBulletValue, uint8_t& cbAccount,
                                unsigned short wCount) {
    const unsigned short n = t == TASK_SCOPE_BOMB ? 1 : wCount;
    if (lMulity <= 0 || n == 0) return 0;
    if (t == TASK_SCOPE_BOMB && lMulity < m_pTaskCfg->ScopeBombThreshold) return 0;
    const float P = m_pFishContral->GetPumpP();
    // First stage: paid from the general pool, no account debit.
    const float base = static_cast<float>((10000 / lMulity) / n);
    if (RandInt(0, 9999) < static_cast<int>(base * P)) {
        cbAccount = 0;
        return 1;
    }
    if (t == TASK_JINCHAN) return 0;
    if (!CheckTaskMulity(0, t, lMulity * wBulletValue, wBulletValue)) return 0;
    // Second stage: the task's account pays.
    const int r2 = RandInt(0, 9999);
    cbAccount = 1;
    const int rate = m_pTaskCfg->rate[t] * 100;
    if (CheckBoss(t)) {
        const float p =
            m_pFishContral->GetLastP(static_cast<uint16_t>(lMulity), wBulletValue, true);
        if (r2 >= static_cast<int>(base * p)) return 0;
        m_pFishContral->AddBigFishSend(lMulity * wBulletValue);
        return 1;
    }
    if (CheckBomb(t) || FishContral::GetHouse(t) != FishContral::kHouseManyFish) {
        return r2 < rate ? 1 : 0;
    }
    uint16_t k = 0;
    switch (t) {
        case TASK_FORMATION_3:
        case TASK_FORMATION_4:
        case TASK_FORMATION_3B:
        case TASK_FORMATION_4B:
        case TASK_FORMATION_LIST_A:
        case TASK_FORMATION_LIST_B:
            k = static_cast<uint16_t>(lMulity / 3);
            break;
        case TASK_FORMATION_5:
            k = static_cast<uint16_t>(lMulity / 5);
            break;
        case TASK_PIRATE_SHIP:
            k = static_cast<uint16_t>(lMulity / 8);
            break;
        case TASK_TWO_KIND_SWEEP:
            k = static_cast<uint16_t>(FishConfInfo::GetLifeByType(m_TaskSlot[t].cbFishType[0]));
            break;
        case TASK_CHAIN_LIGHT:
            k = wHitMulity != 0 ? wHitMulity : static_cast<uint16_t>(lMulity / 5);
            break;
        default:
            k = wHitMulity;
            break;
    }
    if (k == 0) {
        FISH_CHECK_FAILED();
        return 1;
    }
    if (k == 1) return 1;
    return r2 < 10000 / k ? 1 : 0;
}

int TaskManage::HandlerMary(unsigned short wBase, bool bDouble) {
    const long M = m_pTaskCfg->MaryThreshold;
    if (!CheckTaskMulity(0, TASK_MARY, M * wBase, static_cast<unsigned short>(M))) return 0;
    if (RandInt(0, 99) >= m_pTaskCfg->rate[TASK_MARY]) return 0;
    m_pServer->StartMary(wBase);
    SendTaskMessage(TASK_MARY, TASK_MSG_FINISH, bDouble ? 1 : 0, wBase, 0);
    return 1;
}

void TaskManage::PayTaskFinish(uint8_t t, long lMulity, unsigned short wBulletValue, bool bDouble,
                               unsigned short wCount, uint8_t cbAccount,
                               std::vector<FishBase*>& vcFish, int iBulletID) {
    const unsigned short b = bDouble ? wBulletValue / 2 : wBulletValue;
    const long lWin = lMulity * wBulletValue;
    if (CheckBoss(t)) {
        m_pServer->CheckEveryTaskStatus(m_TaskSlot[t].cbFishType[0]);
        if (m_pServer->getRealLockCannon() >= ServerConfig::sharedCfg()->CompareLockCannon) {
            m_pServer->SendCompare(lWin);
        }
    }
    if (t == TASK_CHAIN_LIGHT) {
        uint8_t chain = TASK_CHAIN_LIGHT;
        if (!ActivaTask(chain)) {
            // The chain could not start: its share goes back to the many-fish pool.
            const float P = m_pFishContral->GetPumpP();
            m_pFishContral->addHouse(static_cast<float>(b / wCount) * P,
                                     FishContral::GetHouse(TASK_CHAIN_LIGHT));
            return;
        }
        SendTaskMessage(TASK_CHAIN_LIGHT, TASK_MSG_APPEAR, 0, 0, b);
        m_TaskSlot[TASK_CHAIN_LIGHT].bHouseWin = cbAccount;
        if (!vcFish.empty()) LightLockFish(vcFish.front());
        return;
    }
    if (cbAccount != 0) m_pFishContral->taskFinish(lWin, t);
    const bool bPaidWhole = CheckManyFishCom(t) || CheckBoss(t) || t == TASK_JINCHAN;
    if (bPaidWhole) m_pServer->DeadScore(0, lWin);
    if (t == TASK_TWO_KIND_SWEEP || (!bPaidWhole && t != TASK_DOUBLE)) {
        m_pServer->CallBackJudgeFishInNetFromClient(iBulletID, vcFish, t, wBulletValue, bDouble,
                                                    wCount);
    }
    SendTaskMessage(t, TASK_MSG_FINISH, bDouble ? 1 : 0, static_cast<int32_t>(lWin), b);
}

}  // namespace FishSpace
