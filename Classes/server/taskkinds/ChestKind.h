// The treasure chest (task 7) and its trigger list (task 8).
//
// A fish of list 8 killed by a net may flip a chest (rate(8) %): the fish
// lives on and carries it; the key stays open for time(7) seconds (timer
// 207). Every hit on the carrier feeds the chest account, which sets the
// pearls the chest holds (ceil(pearl multiple / 50)), and opens it with
// rate(7) / n %: the pearls are credited. The chest ends without payout
// when its carrier is lost.
#pragma once

#include "Classes/server/taskkinds/TaskKindRules.h"

namespace FishSpace {

class ChestKind : public RateKind {
public:
    // The pearl multiple of the profit control, at least 1.
    void OnActivate(TaskKindContext& ctx, uint8_t t) const override;
    // A hit on the carrier: the chest account grows (114 with the pearls
    // when the multiple rose), then CheckOpen(n).
    void Step(TaskKindContext& ctx, TaskHit& hit) const override;
    long Mulity(TaskKindContext& /*ctx*/, TaskHit& /*hit*/) const override { return 0; }

    // CheckFlopChest: each fish killed by a net or a task.
    static void CheckFlop(TaskKindContext& ctx, FishBase* pFish);
    // Timer 207: the key closes; the chest stays.
    static void KeyTimeUp(TaskKindContext& ctx);
    // Pearls of a chest value: ceil(lValue / 50).
    static int32_t Pearls(int32_t lValue) { return (lValue + 49) / 50; }

private:
    static void Flop(TaskKindContext& ctx, FishBase* pFish);
    static void CheckOpen(TaskKindContext& ctx, unsigned short wCount);
};

// Task 8: only a list; it never runs.
class ChestTriggerKind : public RateKind {
public:
    long Mulity(TaskKindContext& /*ctx*/, TaskHit& /*hit*/) const override { return 0; }
};

}  // namespace FishSpace
