/*
 * Decides the two bonus fish. The slot-ring fish feeds its account on the hit and is then tried in
 * Step(), while the golden toad supplies a fresh multiple and is paid whole.
 */
#include "Classes/server/taskkinds/BonusFishKinds.h"

#include "Classes/core/RandInt.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/taskkinds/TaskKindContext.h"

namespace FishSpace {

HitAction MaryKind::OnHit(TaskKindContext& ctx, const CMD_C_Impact& /*impact*/,
                          TaskHit& hit) const {
    FishContral& contral = ctx.Contral();
    // The base is divided by wCount, which must not be 0: a base of 10 over 2 adds 5 x P.
    contral.addHouse(static_cast<float>(hit.Base() / hit.wCount) * contral.GetPumpP(),
                     FishContral::kHouseMary);
    return HitAction::kStep;
}

void MaryKind::Step(TaskKindContext& ctx, TaskHit& hit) const {
    Catch(ctx, hit.Base(), hit.bDouble);
}

long MaryKind::Mulity(TaskKindContext& ctx, TaskHit& /*hit*/) const {
    return ctx.Cfg().MaryThreshold;
}

int MaryKind::Catch(TaskKindContext& ctx, unsigned short wBase, bool bDouble) {
    const long lThreshold = ctx.Cfg().MaryThreshold;
    if (!ctx.Manage().CheckTaskMulity(0, TASK_MARY, lThreshold * wBase,
                                      static_cast<unsigned short>(lThreshold))) {
        return 0;
    }
    // A rate of 30 lets draws 0 to 29 through. The draw comes after the account check, so a
    // refusal there uses no random number; swapping them would shift later draws.
    if (RandInt(0, 99) >= ctx.Cfg().rate[TASK_MARY]) return 0;
    // A slot ring refused by its configuration cannot be won: the fish lives on.
    if (!ctx.Host().taskStartSlotRing(wBase)) return 0;
    ctx.SendTaskMessage(TASK_MARY, TASK_MSG_FINISH, bDouble ? 1 : 0, wBase, 0);
    return 1;
}

long JinchanKind::Mulity(TaskKindContext& ctx, TaskHit& hit) const {
    return SumFreshMulity(ctx.Slot(hit.t).cbFishType);
}

void JinchanKind::Pay(TaskKindContext& ctx, TaskHit& hit, long lMulity) const {
    PayWhole(ctx, hit, lMulity);
}

}  // namespace FishSpace
