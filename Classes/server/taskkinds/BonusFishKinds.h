// The two task fish that lead to a bonus game: the slot-ring fish (task 24)
// and the golden toad (task 25).
#pragma once

#include "Classes/server/taskkinds/TaskKindRules.h"

namespace FishSpace {

// Task 24. Each hit feeds the slot-ring account with (b / n) x P; the fish is
// caught when that account can pay "MaryThreshold" x b and RandInt(0, 99) <
// rate(24): the slot-ring game is won at cell score b and the finish
// carries b as its win (the coins come with the game).
class MaryKind : public RateKind {
public:
    HitAction OnHit(TaskKindContext& ctx, const CMD_C_Impact& impact, TaskHit& hit) const override;
    void Step(TaskKindContext& ctx, TaskHit& hit) const override;
    long Mulity(TaskKindContext& ctx, TaskHit& hit) const override;
    // HandlerMary: 1 when the game was won.
    static int Catch(TaskKindContext& ctx, unsigned short wBase, bool bDouble);
};

// Task 25, one type of its list: M = its fresh multiple; only the first
// stage can finish it; paid as a whole (the view then offers the golden-toad
// game).
class JinchanKind : public TaskKindRules {
public:
    long Mulity(TaskKindContext& ctx, TaskHit& hit) const override;
    bool HasSecondStage() const override { return false; }
    bool SecondStage(TaskKindContext& /*ctx*/, const TaskHit& /*hit*/, long /*lMulity*/,
                     float /*base*/, int /*r2*/) const override {
        return false;
    }

protected:
    void Pay(TaskKindContext& ctx, TaskHit& hit, long lMulity) const override;
};

}  // namespace FishSpace
