/*
 * Carries a chest from its appearance on a netted fish, through its growth, to its opening.
 * CheckFlop filters the fish and hands it to Flop, which activates the slot and ties the chest to
 * that fish; later hits arrive in Step, which refreshes the slot's value from the profit control
 * before CheckOpen draws for the payout. The slot keeps the multiple, which becomes pearls only
 * when it is sent or credited.
 */
#include "Classes/server/taskkinds/ChestKind.h"

#include <algorithm>

#include "Classes/core/RandInt.h"
#include "Classes/fishworld/FishBase.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/taskkinds/TaskKindContext.h"

namespace FishSpace {

void ChestKind::OnActivate(TaskKindContext& ctx, uint8_t t) const {
    ctx.Slot(t).lValue = static_cast<int32_t>(std::max<int64_t>(1, ctx.Contral().getPearlMulity()));
}

void ChestKind::Step(TaskKindContext& ctx, TaskHit& hit) const {
    TaskSlot& chest = ctx.Slot(TASK_CHEST);
    FishContral& contral = ctx.Contral();
    const unsigned short b = hit.Base();
    const int64_t m0 = contral.getPearlMulity();
    // The base is split over the n entries of the impact, so n must be at least 1 here;
    // HandlerTask ensures it, as its loop runs only below wFishCount.
    contral.addAcc(static_cast<float>(b) * contral.GetPearlPump(b) * contral.GetPumpP() /
                       static_cast<float>(hit.wCount),
                   1);
    const int64_t m1 = contral.getPearlMulity();
    chest.lValue = static_cast<int32_t>(std::max<int64_t>(1, m1));
    // Pearls round up, so a rise from 50 to 51 reports 2 pearls and a further rise to 52 reports 2
    // again.
    if (m1 > m0) ctx.Manage().SendMulityChange(TASK_CHEST, Pearls(chest.lValue));
    CheckOpen(ctx, hit.wCount);
}

void ChestKind::CheckOpen(TaskKindContext& ctx, unsigned short wCount) {
    FishContral& contral = ctx.Contral();
    if (contral.getPearlMulity() <= 0 || wCount == 0) return;
    // More entries lower the chance of each: a rate of 40 with 4 entries leaves the draws 0 to 9,
    // or 10 %.
    if (RandInt(0, 99) >= ctx.Cfg().rate[TASK_CHEST] / wCount) return;
    contral.keyOpen(false);
    const int32_t pearls = Pearls(ctx.Slot(TASK_CHEST).lValue);
    ctx.Host().taskCreditPearls(pearls);
    // The finish also marks the carrier dead.
    ctx.SendTaskMessage(TASK_CHEST, TASK_MSG_FINISH, 0, pearls, 0);
    contral.clearHitChestAcc();
    ctx.Timers().KillTimer(kTimerTaskDue + TASK_CHEST);
}

void ChestKind::CheckFlop(TaskKindContext& ctx, FishBase* pFish) {
    if (pFish == nullptr || ctx.Slot(TASK_CHEST).bActive != 0) return;
    if (!ctx.InList(TASK_CHEST_TRIGGER, pFish->m_iFishType)) return;
    if (ctx.Manage().CheckTaskFish(pFish->m_iFishID)) return;
    if (RandInt(0, 99) >= ctx.Cfg().rate[TASK_CHEST_TRIGGER]) return;
    Flop(ctx, pFish);
}

void ChestKind::Flop(TaskKindContext& ctx, FishBase* pFish) {
    // A countdown left from an earlier chest must not close the key opened below.
    ctx.Timers().KillTimer(kTimerTaskDue + TASK_CHEST);
    uint8_t t = TASK_CHEST;
    if (ctx.Activate(t)) {
        TaskSlot& chest = ctx.Slot(TASK_CHEST);
        // The netted fish lives on and carries the chest.
        pFish->m_iStatus = FISH_STATUS_SWIM;
        chest.pFish = TaskFishRef(pFish);
        ctx.SendTaskMessage(TASK_CHEST, TASK_MSG_APPEAR, 0, Pearls(chest.lValue), 0);
    }
    ctx.Contral().keyOpen(true);
}

void ChestKind::KeyTimeUp(TaskKindContext& ctx) {
    ctx.Contral().keyOpen(false);
}

}  // namespace FishSpace
