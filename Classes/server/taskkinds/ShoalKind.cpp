/*
 * Collects the shoal members still swimming and sums their multiples; Pay then kills that same
 * list, so each fish pays for itself.
 */
#include "Classes/server/taskkinds/ShoalKind.h"

#include "Classes/server/taskkinds/TaskKindContext.h"

namespace FishSpace {

long ShoalKind::Mulity(TaskKindContext& ctx, TaskHit& hit) const {
    hit.pFish->clear();
    long sum = 0;
    for (const TaskFishRef& f : ctx.GroupFish()) {
        if (!f.Swims()) continue;  // killed earlier in this frame
        hit.pFish->push_back(f.pFish);
        sum += f.pFish->m_iLife;
    }
    return sum;
}

uint16_t ShoalKind::Divisor(TaskKindContext& /*ctx*/, const TaskHit& hit, long /*lMulity*/) const {
    // Hitting a member of multiple 12 finishes the shoal with 1 in 12.
    return hit.wHitMulity;
}

void ShoalKind::Pay(TaskKindContext& ctx, TaskHit& hit, long /*lMulity*/) const {
    PayByKilling(ctx, hit);
}

}  // namespace FishSpace
