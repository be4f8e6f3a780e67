// Task 17, the chain lightning.
//
// Ordinary fish of list 17 become starters as they arrive, at most one per
// time(17) seconds. Netting a starter decides with M = 5 x the highest fresh
// multiple of the list and k = the starter's multiple; a finish starts the
// chain (106 with b): the starter is struck, and after each drag of a struck
// fish (request 113) the repeating timer 400 looks for the next target, up
// to 5 strikes or 21 fruitless ticks. Each strike pays its multiple x the
// cannon at activation (117 via 110); the end reports the total (107).
#pragma once

#include "Classes/server/taskkinds/TaskKindRules.h"

namespace FishSpace {

class ChainLightKind : public DivisorKind {
public:
    // Hits on starters are passed over while a chain runs.
    bool IgnoresHit(TaskKindContext& ctx) const override;
    // The cannon multiple in use.
    void OnActivate(TaskKindContext& ctx, uint8_t t) const override;
    // L = the starter netted; a starter no longer swimming is passed over.
    HitAction OnHit(TaskKindContext& ctx, const CMD_C_Impact& impact, TaskHit& hit) const override;
    long Mulity(TaskKindContext& ctx, TaskHit& hit) const override;
    // Starts the chain; when it cannot start, the shot's share (b / n) x P
    // goes back to the many-fish account and nothing is struck.
    void Finish(TaskKindContext& ctx, TaskHit& hit, long lMulity, uint8_t cbAccount) const override;

    // Request 113: timer 400 every 500 ms (fast) or 1000 ms while the chain runs.
    static void Drag(TaskKindContext& ctx, bool bFast);
    // Timer 400: strike the next target, or end the chain.
    static void Tick(TaskKindContext& ctx);
    // LightFinish: 107 with the coins struck so far, the super cannon may end.
    static void End(TaskKindContext& ctx);

protected:
    uint16_t Divisor(TaskKindContext& ctx, const TaskHit& hit, long lMulity) const override;

private:
    static void Strike(TaskKindContext& ctx, FishBase* pFish);
    static FishBase* FindTarget(TaskKindContext& ctx);
};

}  // namespace FishSpace
