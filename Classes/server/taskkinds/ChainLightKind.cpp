/*
 * Runs the chain lightning. A finish activates the slot and strikes the starter, after which
 * Tick() looks for one more fish at a time. A strike from Tick() stops the timer, and Drag() has
 * to set it again before the chain can move on. The struck fish, the idle count and the running
 * win are kept in the context and the slot until End() announces the total.
 */
#include "Classes/server/taskkinds/ChainLightKind.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/core/ServerRand.h"
#include "Classes/fishworld/FishBase.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/taskkinds/TaskKindContext.h"

namespace FishSpace {

namespace {
constexpr size_t kMaxStrikes = 5;
constexpr uint16_t kMaxIdleTicks = 21;
constexpr int kFastDragMs = 500;
constexpr int kSlowDragMs = 1000;
}  // namespace

bool ChainLightKind::IgnoresHit(TaskKindContext& ctx) const {
    return ctx.Manage().LightAct();
}

void ChainLightKind::OnActivate(TaskKindContext& ctx, uint8_t t) const {
    // The cannon value is stored at activation, so later strikes pay at it even if the cannon
    // changes meanwhile.
    ctx.Slot(t).lValue = ctx.Host().taskCannon();
}

HitAction ChainLightKind::OnHit(TaskKindContext& ctx, const CMD_C_Impact& /*impact*/,
                                TaskHit& hit) const {
    for (const TaskFishRef& f : ctx.LightFish()) {
        if (f.Is(hit.lFishID, hit.lMemberIndex) && f.Swims()) hit.pFish->push_back(f.pFish);
    }
    // A starter killed earlier in this frame cannot start a chain: it would
    // run with nothing struck and no drag to move it on.
    return hit.pFish->empty() ? HitAction::kSkip : HitAction::kStep;
}

long ChainLightKind::Mulity(TaskKindContext& ctx, TaskHit& /*hit*/) const {
    // The factor 5 equals kMaxStrikes and is undone in Divisor(): a highest multiple of 40 gives
    // 200 here, and 200 / 5 = 40 there when the hit has no multiple of its own.
    return 5 * MaxFreshMulity(ctx.Cfg().fish[TASK_CHAIN_LIGHT]);
}

uint16_t ChainLightKind::Divisor(TaskKindContext& /*ctx*/, const TaskHit& hit, long lMulity) const {
    return hit.wHitMulity != 0 ? hit.wHitMulity : static_cast<uint16_t>(lMulity / 5);
}

void ChainLightKind::Finish(TaskKindContext& ctx, TaskHit& hit, long /*lMulity*/,
                            uint8_t cbAccount) const {
    uint8_t t = TASK_CHAIN_LIGHT;
    // If the chain cannot be activated, the hit's share goes to the account and nothing is
    // announced or struck.
    if (!ctx.Activate(t)) {
        FishContral& contral = ctx.Contral();
        contral.addHouse(static_cast<float>(hit.Base() / hit.wCount) * contral.GetPumpP(),
                         FishContral::GetHouse(TASK_CHAIN_LIGHT));
        return;
    }
    ctx.SendTaskMessage(TASK_CHAIN_LIGHT, TASK_MSG_APPEAR, 0, 0, hit.Base());
    ctx.Slot(TASK_CHAIN_LIGHT).bHouseWin = cbAccount;
    if (!hit.pFish->empty()) Strike(ctx, hit.pFish->front());
}

void ChainLightKind::Strike(TaskKindContext& ctx, FishBase* pFish) {
    TaskSlot& chain = ctx.Slot(TASK_CHAIN_LIGHT);
    pFish->SetFishDead();
    ctx.LockFish().emplace_back(pFish);
    // A fish of multiple 20 at a stored cannon value of 100 wins 2000. The win is paid in either
    // case, but booked through taskFinish() only when bHouseWin is set.
    const int32_t lWin = pFish->m_iLife * chain.lValue;
    if (chain.bHouseWin != 0) ctx.Contral().taskFinish(lWin, TASK_CHAIN_LIGHT);
    chain.lWinTotal += lWin;
    ctx.Host().taskPayWin(lWin);
    ctx.Manage().SendTaskFish(kTaskFishChainStruck, pFish);
}

FishBase* ChainLightKind::FindTarget(TaskKindContext& ctx) {
    const std::vector<FishBase*>& live = ctx.Host().taskLiveFish();
    const std::vector<TaskFishRef>& struck = ctx.LockFish();
    const uint8_t* list = ctx.Cfg().fish[TASK_CHAIN_LIGHT];
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        FishBase* f = *it;
        // A fish killed earlier in this frame is still listed: it cannot be struck.
        if (f->m_iStatus != FISH_STATUS_SWIM) continue;
        // Group members with index 1 or higher and fish that belong to a task are not struck.
        if (f->m_iMemberIndex >= 1 || ctx.Manage().CheckTaskFish(f->m_iFishID)) continue;
        if (std::any_of(struck.begin(), struck.end(), [f](const TaskFishRef& s) {
                return s.Is(f->m_iFishID, f->m_iMemberIndex);
            })) {
            continue;
        }
        for (int i = 0; i < TaskCfg::kTaskFish && list[i] != 0; ++i) {
            // The coin toss comes before the type test, so a list entry that does not match uses a
            // random number too. A suitable fish can lose its toss, so null does not mean that
            // none is there; a later tick tries again.
            if (ServerLrand48() % 2 == 0 && f->m_iFishType == list[i]) return f;
        }
    }
    return nullptr;
}

void ChainLightKind::Drag(TaskKindContext& ctx, bool bFast) {
    if (!ctx.Manage().LightAct()) return;
    ctx.Timers().SetTimer(kTimerChainTick, bFast ? kFastDragMs : kSlowDragMs, -1, 0);
}

void ChainLightKind::Tick(TaskKindContext& ctx) {
    uint16_t& idle = ctx.LightIdleTicks();
    // The starter counts as one of the five strikes. Ticks without a target raise idle from 0 to
    // 21, and the next one ends the chain; a strike sets the count back to 0.
    if (ctx.LockFish().size() < kMaxStrikes && idle < kMaxIdleTicks) {
        ++idle;
        FishBase* target = FindTarget(ctx);
        // The timer is left alone here, so the search continues without a new Drag().
        if (target == nullptr) return;
        idle = 0;
        ctx.Timers().KillTimer(kTimerChainTick);
        Strike(ctx, target);
        return;
    }
    End(ctx);
}

void ChainLightKind::End(TaskKindContext& ctx) {
    if (!ctx.Manage().LightAct()) return;
    ctx.LightIdleTicks() = 0;
    ctx.Timers().KillTimer(kTimerChainTick);
    // The total is read from the slot, so the message goes out before the host is told that the
    // chain is over.
    ctx.SendTaskMessage(TASK_CHAIN_LIGHT, TASK_MSG_FINISH, 0, ctx.Slot(TASK_CHAIN_LIGHT).lWinTotal,
                        0);
    ctx.Host().taskChainOver();
    ctx.LockFish().clear();
}

}  // namespace FishSpace
