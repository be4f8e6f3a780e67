/*
 * Runs the boss tasks around one stored multiple: OnActivate() writes it to the slot, Mulity()
 * reads it for a hit, and GrowLiKui() raises it in between for the growing boss. SecondStage()
 * applies the big-fish control, and Finish() adds the catch count and the compare offer before the
 * base class finishes.
 */
#include "Classes/server/taskkinds/BossKinds.h"

#include <cstdlib>

#include "Classes/core/RandInt.h"
#include "Classes/core/ServerRand.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/taskkinds/TaskKindContext.h"

namespace FishSpace {

namespace {
constexpr int32_t kGrowFastBelow = 300;
}  // namespace

void BossKind::OnActivate(TaskKindContext& ctx, uint8_t t) const {
    TaskSlot& slot = ctx.Slot(t);
    if (m_value == Value::kFresh) {
        slot.lValue = FishConfInfo::GetLifeByType(slot.cbFishType[0]);
        return;
    }
    const SingleFishInfo* info = FishConfInfo::GetFishInfo(slot.cbFishType[0]);
    // A type without fish information gives 0 for both bounds, and so a multiple of 0.
    const int lo = info != nullptr ? info->m_iLifeMin : 0;
    const int hi = info != nullptr ? info->m_iLifeMax : 0;
    slot.lValue = m_value == Value::kLowest ? lo : RandInt(lo, hi);
}

long BossKind::Mulity(TaskKindContext& ctx, TaskHit& hit) const {
    return ctx.Slot(hit.t).lValue;
}

bool BossKind::SecondStage(TaskKindContext& ctx, const TaskHit& hit, long lMulity, float base,
                           int r2) const {
    FishContral& contral = ctx.Contral();
    const float p = contral.GetLastP(static_cast<uint16_t>(lMulity), hit.wBulletValue, true);
    // With base 50 and p 0.5 the limit is 25: an r2 of 24 wins, 25 does not. The amount is booked
    // only on a win.
    if (r2 >= static_cast<int>(base * p)) return false;
    contral.AddBigFishSend(lMulity * hit.wBulletValue);
    return true;
}

void BossKind::Finish(TaskKindContext& ctx, TaskHit& hit, long lMulity, uint8_t cbAccount) const {
    TaskHost& host = ctx.Host();
    host.taskCountCatch(ctx.Slot(hit.t).cbFishType[0]);
    if (host.taskLockCannon() >= ServerConfig::sharedCfg()->CompareLockCannon) {
        // The compare control (bonus module) opens its game; the offer goes to
        // the view only when there is a game to offer (a stake it refused
        // opens none, and the view's request for its stake would be refused).
        if (host.taskOfferCompare(lMulity * hit.wBulletValue))
            host.taskSend(SUB_S_COMPARE_START, nullptr, 0);
    }
    TaskKindRules::Finish(ctx, hit, lMulity, cbAccount);
}

void BossKind::Pay(TaskKindContext& ctx, TaskHit& hit, long lMulity) const {
    PayWhole(ctx, hit, lMulity);
}

void BossKind::GrowLiKui(TaskKindContext& ctx) {
    TaskSlot& slot = ctx.Slot(TASK_GROWING_BOSS);
    if (slot.bActive == 0) return;
    // The value before growth picks the branch: 299 still grows at one in five, and the resulting
    // 300 is then held to one in fifteen.
    if (slot.lValue < kGrowFastBelow) {
        if (ServerLrand48() % 5 != 0) return;
    } else {
        const SingleFishInfo* info = FishConfInfo::GetFishInfo(slot.cbFishType[0]);
        // The limit is tested before the draw, so a fully grown boss uses no random number; the
        // other order would shift later draws.
        if (info == nullptr || slot.lValue >= info->m_iLifeMax) return;
        if (ServerLrand48() % 15 != 0) return;
    }
    ++slot.lValue;
    ctx.Manage().SendMulityChange(TASK_GROWING_BOSS, slot.lValue);
}

}  // namespace FishSpace
