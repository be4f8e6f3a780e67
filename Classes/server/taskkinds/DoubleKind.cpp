/*
 * Feeds the double account from hits on task 2 and turns finishes into a timed state kept in
 * special slot 0. OnTaskFinish starts the state at once for task 2 and draws for it after a shoal
 * or formation. StartState arms the timer and marks the finish record, Restart arms it again, and
 * TimeUp announces the end but leaves the slot as it is; EndState empties it.
 */
#include "Classes/server/taskkinds/DoubleKind.h"

#include "Classes/core/RandInt.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/taskkinds/TaskKindContext.h"

namespace FishSpace {

HitAction DoubleKind::OnHit(TaskKindContext& ctx, const CMD_C_Impact& /*impact*/,
                            TaskHit& hit) const {
    FishContral& contral = ctx.Contral();
    // The share is a whole-number division made before the pump factor: base 10 over 4 entries
    // feeds 2 x P, and a base below n feeds nothing.
    contral.addHouse(static_cast<float>(hit.Base() / hit.wCount) * contral.GetPumpP(),
                     FishContral::kHouseDouble);
    return HitAction::kStep;
}

long DoubleKind::Mulity(TaskKindContext& ctx, TaskHit& /*hit*/) const {
    return ctx.Cfg().DoubleThreshold;
}

void DoubleKind::OnTaskFinish(TaskKindContext& ctx, uint8_t t, CMD_S_TaskAppear& record) {
    if (t == TASK_DOUBLE) {
        StartState(ctx, record);
        return;
    }
    if (t != TASK_SHOAL && !CheckManyFishCom(t)) return;
    // A shoal or formation finishing during a running state leaves its countdown alone, whereas
    // task 2 above arms it anew.
    if (ctx.Manage().DoubleAtv()) return;
    if (!ctx.Manage().CheckTaskMulity(0, TASK_DOUBLE, ctx.Cfg().DoubleThreshold, 1)) return;
    if (RandInt(0, 99) < ctx.Cfg().rate[TASK_DOUBLE]) StartState(ctx, record);
}

void DoubleKind::StartState(TaskKindContext& ctx, CMD_S_TaskAppear& record) {
    TaskSlot& state = ctx.SpecialSlot(0);
    state.bActive = 1;
    state.wSecond = kDoubleStateSeconds;
    ctx.Timers().SetTimerOnce(kTimerDoubleState, kDoubleStateSeconds * 1000, 0);
    record.wDoubleTime = kDoubleStateSeconds;
    record.cbDoubleStart = 1;
}

void DoubleKind::Restart(TaskKindContext& ctx, unsigned short wChairID) {
    if (!ctx.Manage().DoubleAtv()) return;
    ctx.Timers().SetTimerOnce(kTimerDoubleState + wChairID, kDoubleStateSeconds * 1000, 0);
}

void DoubleKind::TimeUp(TaskKindContext& ctx, int iSpecialSlot) {
    ctx.Timers().KillTimer(kTimerDoubleState + iSpecialSlot);
    // A timer that fires after the slot was cleared ends here, so no second time-up message goes
    // out.
    if (ctx.SpecialSlot(iSpecialSlot).bActive == 0) return;
    ctx.SendTaskMessage(TASK_DOUBLE, TASK_MSG_TIMEUP, 0, 0, 0);
    ctx.Host().taskDoubleOver();
}

void DoubleKind::EndState(TaskKindContext& ctx) {
    ctx.SpecialSlot(0) = TaskSlot{};
}

}  // namespace FishSpace
