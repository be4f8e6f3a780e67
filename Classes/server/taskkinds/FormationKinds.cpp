/*
 * Settles, for task fish that die together, which types take part, what a finish is worth and how
 * likely the second stage is. DrawTypes fills the slot's type list at activation, and Mulity reads
 * it back on later hits. Multiples are drawn afresh on each call, so M can differ from one hit to
 * the next while the types stay the same.
 */
#include "Classes/server/taskkinds/FormationKinds.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/core/RandInt.h"
#include "Classes/core/ServerRand.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/server/taskkinds/TaskKindContext.h"

namespace FishSpace {

namespace {
constexpr uint8_t kPirateSideTypes = 15;  // entries 0 and 1: type 15 or 16
constexpr int kPirateEntries = 8;
}  // namespace

long FormationKind::Mulity(TaskKindContext& ctx, TaskHit& hit) const {
    return m_iMembers * FishConfInfo::GetLifeByType(ctx.Slot(hit.t).cbFishType[0]);
}

uint16_t FormationKind::Divisor(TaskKindContext& /*ctx*/, const TaskHit& /*hit*/,
                                long lMulity) const {
    // Four members of multiple 20 give M = 80 and k = 26, so the second stage passes on draws
    // below 10000 / 26 = 384.
    return static_cast<uint16_t>(lMulity / 3);
}

void FormationKind::Pay(TaskKindContext& ctx, TaskHit& hit, long lMulity) const {
    PayWhole(ctx, hit, lMulity);
}

void ListFormationKind::DrawTypes(uint8_t* cbTypes, uint8_t* list, int n) const {
    if (m_draw == Draw::kInOrder) {
        // A list shorter than the slot leaves zeros behind it, and SumFreshMulity stops at the
        // first of them.
        std::copy(list, list + std::min(n, kSlotFishTypes), cbTypes);
        return;
    }
    for (int i = 0; i < 2; ++i) {
        cbTypes[i] = static_cast<uint8_t>(kPirateSideTypes + (ServerLrand48() & 1));
    }
    // Members are drawn with replacement: a type may fill several entries and then counts once for
    // each in the sum.
    for (int i = 2; i < kPirateEntries; ++i) cbTypes[i] = list[RandInt(0, n - 1)];
}

long ListFormationKind::Mulity(TaskKindContext& ctx, TaskHit& hit) const {
    return SumFreshMulity(ctx.Slot(hit.t).cbFishType);
}

uint16_t ListFormationKind::Divisor(TaskKindContext& /*ctx*/, const TaskHit& /*hit*/,
                                    long lMulity) const {
    return static_cast<uint16_t>(lMulity / m_iDivisor);
}

void ListFormationKind::Pay(TaskKindContext& ctx, TaskHit& hit, long lMulity) const {
    PayWhole(ctx, hit, lMulity);
}

void SweepKind::DrawTypes(uint8_t* cbTypes, uint8_t* list, int n) const {
    const int first = RandInt(0, n - 1);
    cbTypes[0] = list[first];
    // Closes the gap left by the first pick so that the second draw cannot take the same entry.
    // With {4, 7, 9} and first = 1 the list becomes {4, 9, 9}, and n = 2 limits the next draw to 4
    // and 9. The caller's list is changed by this.
    std::copy(list + first + 1, list + n, list + first);
    --n;
    if (n > 0) cbTypes[1] = list[RandInt(0, n - 1)];
}

long SweepKind::Mulity(TaskKindContext& ctx, TaskHit& hit) const {
    hit.pFish->clear();
    const uint8_t* types = ctx.Slot(hit.t).cbFishType;
    const int first = types[0];
    const int second = types[1];
    long sum = CollectLiveFish(ctx.Host().taskLiveFish(), *hit.pFish, [=](const FishBase* f) {
        return (first != 0 && f->m_iFishType == first) || (second != 0 && f->m_iFishType == second);
    });
    // These are added on top of the swimming fish, so a sweep still has a multiple when no fish of
    // either type is swimming.
    if (first != 0) sum += FishConfInfo::GetLifeByType(first);
    if (second != 0) sum += FishConfInfo::GetLifeByType(second);
    return sum;
}

uint16_t SweepKind::Divisor(TaskKindContext& ctx, const TaskHit& hit, long /*lMulity*/) const {
    // k ignores M: a crowd of matching fish raises the win without lowering the second-stage
    // chance.
    return static_cast<uint16_t>(FishConfInfo::GetLifeByType(ctx.Slot(hit.t).cbFishType[0]));
}

void SweepKind::Pay(TaskKindContext& ctx, TaskHit& hit, long lMulity) const {
    PayWhole(ctx, hit, lMulity);
    // The callback of mode 16 kills and reports the swept fish; the win above paid them.
    PayByKilling(ctx, hit);
}

}  // namespace FishSpace
