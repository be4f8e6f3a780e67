/*
 * Settles the bomb tasks by building a list of fish, summing their multiples and paying by killing
 * them. The list in hit.pFish links the steps: OnHit() fills it for the scope bomb and Mulity()
 * for the other two, so one of these has to run before Pay().
 */
#include "Classes/server/taskkinds/BombKinds.h"

#include <algorithm>

#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/taskkinds/TaskKindContext.h"

namespace FishSpace {

HitAction ScopeBombKind::OnHit(TaskKindContext& ctx, const CMD_C_Impact& impact,
                               TaskHit& hit) const {
    if (impact.cbScopeBomb == 0) return HitAction::kSkip;
    // Not a blast list: nothing can be judged, the bullet is spent.
    if (impact.cbScopeBomb != 1) return HitAction::kUsedUp;
    std::vector<FishBase*>& blast = *hit.pFish;
    blast.clear();
    long lSum = 0;
    for (unsigned j = 0; j < impact.wFishCount; ++j) {
        FishBase* f =
            ctx.Host().taskFindFish(impact.fish[j].iFishID, impact.fish[j].iMemberIndex, true);
        // A fish named twice, or killed earlier in this frame, counts once or not at all.
        if (f == nullptr || f->m_iStatus != FISH_STATUS_SWIM) continue;
        if (std::find(blast.begin(), blast.end(), f) != blast.end()) continue;
        blast.push_back(f);
        lSum += f->m_iLife;
    }
    // With a threshold of 100, fish of 40 and 50 sum to 90, which feeds the account and skips; 40
    // and 60 reach 100 and go on.
    if (lSum < ctx.Cfg().ScopeBombThreshold) {
        ctx.Contral().addHouse(static_cast<float>(hit.Base()) * ctx.Contral().GetPumpP(),
                               FishContral::kHouseBomb);
        return HitAction::kSkip;
    }
    return HitAction::kStepThenUsedUp;
}

long ScopeBombKind::Mulity(TaskKindContext& /*ctx*/, TaskHit& hit) const {
    long lSum = 0;
    for (const FishBase* f : *hit.pFish) lSum += f->m_iLife;
    return lSum;
}

bool ScopeBombKind::CanFinish(TaskKindContext& ctx, long lMulity) const {
    // The test for more than 0 matters with a threshold of 0: an empty blast passes OnHit() but
    // cannot finish here.
    return lMulity > 0 && lMulity >= ctx.Cfg().ScopeBombThreshold;
}

void ScopeBombKind::Pay(TaskKindContext& ctx, TaskHit& hit, long /*lMulity*/) const {
    PayByKilling(ctx, hit);
}

long KindBombKind::Mulity(TaskKindContext& ctx, TaskHit& hit) const {
    hit.pFish->clear();
    const int type = ctx.Slot(hit.t).cbFishType[0];
    // The list is cleared before this return, so no fish from an earlier use remain in it.
    if (type == 0) return 0;
    return CollectLiveFish(ctx.Host().taskLiveFish(), *hit.pFish,
                           [type](const FishBase* f) { return f->m_iFishType == type; });
}

void KindBombKind::Pay(TaskKindContext& ctx, TaskHit& hit, long /*lMulity*/) const {
    PayByKilling(ctx, hit);
}

long ScreenBombKind::Mulity(TaskKindContext& ctx, TaskHit& hit) const {
    hit.pFish->clear();
    const TaskSlot& chest = ctx.Slot(TASK_CHEST);
    // Without a running chest whose fish swims the carrier is null, and the filter below then lets
    // all live fish through.
    const FishBase* carrier =
        chest.bActive != 0 && chest.pFish.Swims() ? chest.pFish.pFish : nullptr;
    return CollectLiveFish(ctx.Host().taskLiveFish(), *hit.pFish,
                           [carrier](const FishBase* f) { return f != carrier; });
}

void ScreenBombKind::Pay(TaskKindContext& ctx, TaskHit& hit, long /*lMulity*/) const {
    PayByKilling(ctx, hit);
}

}  // namespace FishSpace
