// The three bombs (tasks 0, 4, 5). They share one slot budget (at most one
// bomb runs; see TaskManage::ActivaTask), finish with rate(t) % at the
// second stage and kill every fish they name, which pays its own multiple.
#pragma once

#include "Classes/server/taskkinds/TaskKindRules.h"

namespace FishSpace {

// Task 0, on its own path. A bullet's net only sets it off and keeps the
// shot; the view then sends the blast (cbScopeBomb 1) with the same bullet.
// M is the sum of the blast's ordinary fish, and must reach
// "ScopeBombThreshold"; a weaker blast feeds the bomb account and its fish
// are judged as an ordinary net.
class ScopeBombKind : public RateKind {
public:
    bool KeepsShot() const override { return true; }
    HitAction OnHit(TaskKindContext& ctx, const CMD_C_Impact& impact, TaskHit& hit) const override;
    long Mulity(TaskKindContext& ctx, TaskHit& hit) const override;
    bool CanFinish(TaskKindContext& ctx, long lMulity) const override;
    unsigned short FirstStageCount(unsigned short /*wCount*/) const override { return 1; }

protected:
    void Pay(TaskKindContext& ctx, TaskHit& hit, long lMulity) const override;
};

// Task 4, carried by an ordinary fish of its list: every live fish of the
// carrier's type.
class KindBombKind : public RateKind {
public:
    long Mulity(TaskKindContext& ctx, TaskHit& hit) const override;

protected:
    void Pay(TaskKindContext& ctx, TaskHit& hit, long lMulity) const override;
};

// Task 5, on its own path: every live fish but the chest carrier.
class ScreenBombKind : public RateKind {
public:
    long Mulity(TaskKindContext& ctx, TaskHit& hit) const override;

protected:
    void Pay(TaskKindContext& ctx, TaskHit& hit, long lMulity) const override;
};

}  // namespace FishSpace
