// The bosses (tasks 6, 11, 12, 13, 19, 23): one big task fish announced by a
// notice, whose multiple is fixed at activation (11 grows while it swims).
// The second stage is the big-fish budget of the profit control; a finish
// counts for the daily task, offers the compare game to a strong enough
// cannon (notification 127) and pays M x v as a whole.
#pragma once

#include "Classes/server/taskkinds/TaskKindRules.h"

namespace FishSpace {

class BossKind : public TaskKindRules {
public:
    enum class Value : uint8_t {
        kFresh,   // 6, 12, 13, 19: a fresh multiple of the type
        kLowest,  // 11: the type's lowest multiple, growing while it swims
        kRandom,  // 23: RandInt(lowest, highest)
    };
    explicit BossKind(Value value) : m_value(value) {}

    void OnActivate(TaskKindContext& ctx, uint8_t t) const override;
    long Mulity(TaskKindContext& ctx, TaskHit& hit) const override;
    // r2 < (int)(base x GetLastP(M, v, true)); a finish adds M x v to the
    // big fish paid out.
    bool SecondStage(TaskKindContext& ctx, const TaskHit& hit, long lMulity, float base,
                     int r2) const override;
    void Finish(TaskKindContext& ctx, TaskHit& hit, long lMulity, uint8_t cbAccount) const override;

    // Once per server frame while task 11 runs (also frozen): below 300 its
    // multiple grows by 1 with ServerLrand48 % 5 == 0; from 300 on with
    // ServerLrand48 % 15 == 0 up to the type's highest multiple. Each growth: 114.
    static void GrowLiKui(TaskKindContext& ctx);

protected:
    void Pay(TaskKindContext& ctx, TaskHit& hit, long lMulity) const override;

private:
    Value m_value;
};

}  // namespace FishSpace
