// Task 2, the double-reward fish, and the double-reward state it starts.
//
// Each hit feeds the double account with (b / n) x P; M = "DoubleThreshold";
// the second stage finishes with rate(2) %. Catching it kills nothing and
// switches the double-reward state on for 15 s (special slot 0, timer 100):
// every shot is then doubled. A shoal or formation finish may start the
// state too. Request 107 restarts the countdown while the state is on.
#pragma once

#include "Classes/server/taskkinds/TaskKindRules.h"

namespace FishSpace {

class DoubleKind : public RateKind {
public:
    HitAction OnHit(TaskKindContext& ctx, const CMD_C_Impact& impact, TaskHit& hit) const override;
    long Mulity(TaskKindContext& ctx, TaskHit& hit) const override;

    // A finish of task t is about to be sent: task 2 starts the state; the
    // shoal or a formation starts it while it is off, when the double account
    // can pay "DoubleThreshold" and RandInt(0, 99) < rate(2). A start writes
    // 15 at offset 20 and 1 at offset 24 of the finish record.
    static void OnTaskFinish(TaskKindContext& ctx, uint8_t t, CMD_S_TaskAppear& record);
    // Request 107: timer 100 + chair re-armed for 15 s while the state is on.
    static void Restart(TaskKindContext& ctx, unsigned short wChairID);
    // Timer 100 + i: the state of special slot i ends (109 for task 2, flag 0).
    static void TimeUp(TaskKindContext& ctx, int iSpecialSlot);
    // The time-up of task 2 with flag 0: the state is cleared.
    static void EndState(TaskKindContext& ctx);

private:
    static void StartState(TaskKindContext& ctx, CMD_S_TaskAppear& record);
};

}  // namespace FishSpace
