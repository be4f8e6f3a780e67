// Task 1, the shoal: up to 5 ordinary fish of its list join it while it
// accepts fish ("NetWaitFrame" frames). M = the sum of the joined fish;
// k = the multiple of the fish hit; a finish kills every joined fish.
#pragma once

#include "Classes/server/taskkinds/TaskKindRules.h"

namespace FishSpace {

class ShoalKind : public DivisorKind {
public:
    long Mulity(TaskKindContext& ctx, TaskHit& hit) const override;

protected:
    uint16_t Divisor(TaskKindContext& ctx, const TaskHit& hit, long lMulity) const override;
    void Pay(TaskKindContext& ctx, TaskHit& hit, long lMulity) const override;
};

// Task 9, a plain task fish on its own path: M = 0, it never finishes.
class PlainFishKind : public RateKind {
public:
    long Mulity(TaskKindContext& /*ctx*/, TaskHit& /*hit*/) const override { return 0; }
};

}  // namespace FishSpace
