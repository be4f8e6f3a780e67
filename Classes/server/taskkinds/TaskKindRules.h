// TaskKindRules: the rules of one task kind, as the task manager consults them.
//
// A kind answers, for a hit on its task: which fish the hit concerns and
// which account it feeds (OnHit), the task multiple M (Mulity), whether M can
// finish at all and with which second-stage chance once the first stage has
// failed (CanFinish, SecondStage), and what a finish pays, kills and reports
// (Finish). Step runs the whole task step of one entry; the chest and the
// slot-ring fish replace it. At activation a kind draws its fish types from
// its list (DrawTypes) and sets the slot's value (OnActivate). The kinds are
// stateless singletons; the state lives in the task manager's slots.
#pragma once

#include <cstdint>
#include <vector>

#include "Classes/core/CMD_Fish.h"
#include "Classes/server/tasks/TaskSlot.h"

namespace FishSpace {

class FishBase;
class TaskKindContext;

// One entry of a net (or blast) that concerns task t.
struct TaskHit {
    uint8_t t = kNoTask;
    long lFishID = 0;  // the entry as the impact names it
    long lMemberIndex = 0;
    unsigned short wCount = 0;        // n: entries of the impact record
    unsigned short wHitMulity = 0;    // h: multiple of the ordinary fish hit, 0 for a task fish
    unsigned short wBulletValue = 0;  // v: the shot's multiple, doubled for a double shot
    bool bDouble = false;
    int iBulletID = 0;
    std::vector<FishBase*>* pFish = nullptr;  // L: the fish a finish kills

    // b: the base multiple of the shot.
    unsigned short Base() const { return bDouble ? wBulletValue / 2 : wBulletValue; }
};

// What the hit step does after a kind looked at its entry.
enum class HitAction : uint8_t {
    kStep,            // run the task step
    kSkip,            // nothing more for this entry
    kStepThenUsedUp,  // run the task step, then the impact is used up
    kUsedUp,          // the impact is used up at once
};

class TaskKindRules {
public:
    virtual ~TaskKindRules() = default;

    // --- activation ------------------------------------------------------------
    // Fills cbTypes (kSlotFishTypes entries, zeroed) from the n >= 1 non-empty
    // entries of the kind's list; the default takes one random member.
    virtual void DrawTypes(uint8_t* cbTypes, uint8_t* list, int n) const;
    // After the types are drawn: the slot's value (boss multiple, chest pearls,
    // chain cannon). Nothing by default.
    virtual void OnActivate(TaskKindContext& ctx, uint8_t t) const;

    // --- a hit -------------------------------------------------------------------
    // Entries of this kind are passed over (the chain lightning while it runs).
    virtual bool IgnoresHit(TaskKindContext& ctx) const;
    // A bullet's net that touches this task keeps its shot for a second impact.
    virtual bool KeepsShot() const { return false; }
    // Before the step: feeds the task's account and picks the fish of the hit.
    virtual HitAction OnHit(TaskKindContext& ctx, const CMD_C_Impact& impact, TaskHit& hit) const;
    // The task step of one entry: M, the two-stage decision, the finish.
    virtual void Step(TaskKindContext& ctx, TaskHit& hit) const;

    // --- the decision ----------------------------------------------------------------
    // The task multiple M; may fill the hit's fish list.
    virtual long Mulity(TaskKindContext& ctx, TaskHit& hit) const = 0;
    // M is able to finish (M > 0; the scope bomb also needs its threshold).
    virtual bool CanFinish(TaskKindContext& ctx, long lMulity) const;
    // Fish count of the first-stage chance (the scope bomb counts 1).
    virtual unsigned short FirstStageCount(unsigned short wCount) const { return wCount; }
    // False: only the first stage can finish the task (the golden toad).
    virtual bool HasSecondStage() const { return true; }
    // Second stage, once the task's account can pay: does r2 (0..9999) finish?
    // base is the first stage's (10000 / M) / n.
    virtual bool SecondStage(TaskKindContext& ctx, const TaskHit& hit, long lMulity, float base,
                             int r2) const = 0;
    // Both stages; 1 when finished, with cbAccount 1 when the task's account pays.
    int Decide(TaskKindContext& ctx, const TaskHit& hit, long lMulity, uint8_t& cbAccount) const;

    // --- the finish ----------------------------------------------------------------------
    // Account debit, Pay, then the finish message with the win M x v and base b.
    virtual void Finish(TaskKindContext& ctx, TaskHit& hit, long lMulity, uint8_t cbAccount) const;

protected:
    // What a finish pays and kills, between the debit and the message.
    virtual void Pay(TaskKindContext& ctx, TaskHit& hit, long lMulity) const;
};

// Second stage r2 < rate(t) x 100: bombs and the tasks of the double, bomb and
// slot-ring accounts or of no account.
class RateKind : public TaskKindRules {
public:
    bool SecondStage(TaskKindContext& ctx, const TaskHit& hit, long lMulity, float base,
                     int r2) const override;
};

// Second stage r2 < 10000 / k for the tasks of the many-fish account.
class DivisorKind : public TaskKindRules {
public:
    bool SecondStage(TaskKindContext& ctx, const TaskHit& hit, long lMulity, float base,
                     int r2) const override;

protected:
    virtual uint16_t Divisor(TaskKindContext& ctx, const TaskHit& hit, long lMulity) const = 0;
};

// The two payouts of a finish: every fish of the hit dies and pays its
// multiple x v (bombs, the shoal); or the task pays M x v as a whole
// (formations, bosses, the golden toad).
void PayByKilling(TaskKindContext& ctx, TaskHit& hit);
void PayWhole(TaskKindContext& ctx, const TaskHit& hit, long lMulity);

// Fresh multiples (a new draw per call) of the first 10 entries of a type
// list, stopping at a 0: their sum, and the largest of them.
long SumFreshMulity(const uint8_t* cbTypes);
long MaxFreshMulity(const uint8_t* cbTypes);
// Appends every swimming fish of the server's live list that `take` accepts
// (each fish once) and sums their multiples.
template <typename Take>
long CollectLiveFish(const std::vector<FishBase*>& live, std::vector<FishBase*>& out, Take take);

}  // namespace FishSpace

#include "Classes/server/taskkinds/TaskKindRulesInl.h"
