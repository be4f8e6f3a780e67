// The formations (tasks 3, 10, 14, 15, 16, 18, 20, 21, 22): task fish that
// swim a path of their own and die together, paid as a whole from the
// many-fish account. The second stage finishes with 1 / k, k a divisor of
// the task multiple.
#pragma once

#include "Classes/server/taskkinds/TaskKindRules.h"

namespace FishSpace {

// Tasks 3, 14 (3 members) and 10, 15 (4 members) of one type drawn from the
// list: M = members x a fresh multiple of the type; k = M / 3 for all four.
class FormationKind : public DivisorKind {
public:
    explicit FormationKind(int iMembers) : m_iMembers(iMembers) {}
    long Mulity(TaskKindContext& ctx, TaskHit& hit) const override;

protected:
    uint16_t Divisor(TaskKindContext& ctx, const TaskHit& hit, long lMulity) const override;
    void Pay(TaskKindContext& ctx, TaskHit& hit, long lMulity) const override;

private:
    int m_iMembers;
};

// Tasks 18, 20, 21, 22: several types; M = the sum of their fresh
// multiples; k = M / divisor (8 for the pirate ship, 3 for 20 and 21, 5 for 22).
class ListFormationKind : public DivisorKind {
public:
    enum class Draw : uint8_t { kInOrder, kPirateShip };
    ListFormationKind(Draw draw, int iDivisor) : m_draw(draw), m_iDivisor(iDivisor) {}
    // 20, 21, 22: the list in order (at most 10). 18: entries 0 and 1 are 15
    // or 16 by the low bit of ServerLrand48, entries 2..7 random list members.
    void DrawTypes(uint8_t* cbTypes, uint8_t* list, int n) const override;
    long Mulity(TaskKindContext& ctx, TaskHit& hit) const override;

protected:
    uint16_t Divisor(TaskKindContext& ctx, const TaskHit& hit, long lMulity) const override;
    void Pay(TaskKindContext& ctx, TaskHit& hit, long lMulity) const override;

private:
    Draw m_draw;
    int m_iDivisor;
};

// Task 16, the two-kind sweep: two types from different list entries. M =
// every live fish of either type plus a fresh multiple of each type; paid as
// a whole, and the live fish of both types die without paying again.
// k = a fresh multiple of the first type.
class SweepKind : public DivisorKind {
public:
    // A list of one type sweeps that type alone: the second type stays 0.
    void DrawTypes(uint8_t* cbTypes, uint8_t* list, int n) const override;
    long Mulity(TaskKindContext& ctx, TaskHit& hit) const override;

protected:
    uint16_t Divisor(TaskKindContext& ctx, const TaskHit& hit, long lMulity) const override;
    void Pay(TaskKindContext& ctx, TaskHit& hit, long lMulity) const override;
};

}  // namespace FishSpace
