// The parts of the task step every kind shares: the two-stage decision, the
// finish, and the defaults of the hooks.
#include "Classes/server/taskkinds/TaskKindRules.h"

#include "Classes/core/RandInt.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/taskkinds/TaskKindContext.h"
#include "engine/platform/Log.h"

namespace FishSpace {

namespace {
// A list with all entries filled has no closing 0, so this bound ends both loops; a shorter array
// must contain a 0.
constexpr int kFreshEntries = 10;
}  // namespace

long SumFreshMulity(const uint8_t* cbTypes) {
    long sum = 0;
    for (int i = 0; i < kFreshEntries && cbTypes[i] != 0; ++i) {
        sum += FishConfInfo::GetLifeByType(cbTypes[i]);
    }
    return sum;
}

long MaxFreshMulity(const uint8_t* cbTypes) {
    long best = 0;
    for (int i = 0; i < kFreshEntries && cbTypes[i] != 0; ++i) {
        // The multiple is drawn once and kept, because a second call could return another value
        // than the one compared.
        const long m = FishConfInfo::GetLifeByType(cbTypes[i]);
        if (m > best) best = m;
    }
    return best;
}

// Uses the fish list gathered earlier in the same hit, so nothing may clear that list between
// Mulity and Pay.
void PayByKilling(TaskKindContext& ctx, TaskHit& hit) {
    ctx.Host().taskKillFish(hit.iBulletID, *hit.pFish, hit.t, hit.wBulletValue, hit.bDouble,
                            hit.wCount);
}

// The bullet value already includes the doubling: M = 60 with base 10 on a double shot pays 60 x
// 20 = 1200.
void PayWhole(TaskKindContext& ctx, const TaskHit& hit, long lMulity) {
    ctx.Host().taskPayWin(lMulity * hit.wBulletValue);
}

void TaskKindRules::DrawTypes(uint8_t* cbTypes, uint8_t* list, int n) const {
    cbTypes[0] = list[RandInt(0, n - 1)];
}

void TaskKindRules::OnActivate(TaskKindContext& /*ctx*/, uint8_t /*t*/) const {}

bool TaskKindRules::IgnoresHit(TaskKindContext& /*ctx*/) const {
    return false;
}

HitAction TaskKindRules::OnHit(TaskKindContext& /*ctx*/, const CMD_C_Impact& /*impact*/,
                               TaskHit& /*hit*/) const {
    return HitAction::kStep;
}

void TaskKindRules::Step(TaskKindContext& ctx, TaskHit& hit) const {
    // M is taken once and carried through decision, debit and payout; asking again could draw a
    // different multiple or collect the fish anew.
    const long lMulity = Mulity(ctx, hit);
    uint8_t cbAccount = 0;
    if (Decide(ctx, hit, lMulity, cbAccount) == 0) return;
    Finish(ctx, hit, lMulity, cbAccount);
}

bool TaskKindRules::CanFinish(TaskKindContext& /*ctx*/, long lMulity) const {
    return lMulity > 0;
}

int TaskKindRules::Decide(TaskKindContext& ctx, const TaskHit& hit, long lMulity,
                          uint8_t& cbAccount) const {
    const unsigned short n = FirstStageCount(hit.wCount);
    // Both n and M are divisors below, so an override of CanFinish must keep turning down M = 0.
    if (n == 0 || !CanFinish(ctx, lMulity)) return 0;
    // First stage: paid from the general pool, no account is debited.
    const float P = ctx.Contral().GetPumpP();
    // Both divisions drop the remainder: M = 60 and n = 3 give 166 / 3 = 55, so with P = 1 the
    // draws 0 to 54 finish. An M above 10000 gives 0 and closes this stage.
    const float base = static_cast<float>((10000 / lMulity) / n);
    if (RandInt(0, 9999) < static_cast<int>(base * P)) {
        cbAccount = 0;
        return 1;
    }
    if (!HasSecondStage()) return 0;
    // The amount tested is the same M x v that Finish debits, so the two must change together.
    if (!ctx.Manage().CheckTaskMulity(0, hit.t, lMulity * hit.wBulletValue, hit.wBulletValue)) {
        return 0;
    }
    // Second stage: the task's own account pays.
    const int r2 = RandInt(0, 9999);
    cbAccount = 1;
    return SecondStage(ctx, hit, lMulity, base, r2) ? 1 : 0;
}

void TaskKindRules::Finish(TaskKindContext& ctx, TaskHit& hit, long lMulity,
                           uint8_t cbAccount) const {
    const long lWin = lMulity * hit.wBulletValue;
    if (cbAccount != 0) ctx.Contral().taskFinish(lWin, hit.t);
    Pay(ctx, hit, lMulity);
    // The win contains the doubling but the base does not, which is why the flag is sent along.
    ctx.SendTaskMessage(hit.t, TASK_MSG_FINISH, hit.bDouble ? 1 : 0, static_cast<int32_t>(lWin),
                        hit.Base());
}

void TaskKindRules::Pay(TaskKindContext& /*ctx*/, TaskHit& /*hit*/, long /*lMulity*/) const {}

bool RateKind::SecondStage(TaskKindContext& ctx, const TaskHit& hit, long /*lMulity*/,
                           float /*base*/, int r2) const {
    // The rate is a percentage while r2 has 10000 steps: a rate of 5 passes the draws 0 to 499.
    return r2 < ctx.Cfg().rate[hit.t] * 100;
}

bool DivisorKind::SecondStage(TaskKindContext& ctx, const TaskHit& hit, long lMulity,
                              float /*base*/, int r2) const {
    const uint16_t k = Divisor(ctx, hit, lMulity);
    // A small M can round down to 0, as 2 / 3 does; it has to be caught before the division below
    // and counts as a finish.
    if (k == 0) {
        FISH_CHECK_FAILED();
        return true;
    }
    if (k == 1) return true;
    // k = 15 passes the draws 0 to 665, and a k above 10000 passes none.
    return r2 < 10000 / k;
}

}  // namespace FishSpace
