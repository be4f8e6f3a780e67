#include "Classes/server/taskkinds/ShoalKind.h"

#include "Classes/server/taskkinds/TaskKindContext.h"

namespace FishSpace {

long ShoalKind::Mulity(TaskKindContext& ctx, TaskHit& hit) const {
    hit.pFish->clear();
    return CollectLiveFish(ctx.GroupFish(), *hit.pFish, [](const FishBase*) { return true; });
}

uint16_t ShoalKind::Divisor(TaskKindContext& /*ctx*/, const TaskHit& hit, long /*lMulity*/) const {
    return hit.wHitMulity;
}

void ShoalKind::Pay(TaskKindContext& ctx, TaskHit& hit, long /*lMulity*/) const {
    PayByKilling(ctx, hit);
}

}  // namespace FishSpace
