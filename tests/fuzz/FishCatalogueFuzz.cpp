// The fish catalogue ("toll1_fish.conf") and the level table ("toll.conf")
// on any file content, then the lookups and draws the server makes on them.
//
// Input: the catalogue, then the level table, separated by kFileSeparator.
#include "Classes/core/ServerRand.h"
#include "Classes/fishworld/FishBase.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/fishworld/FishTollGate.h"
#include "Classes/fishworld/RunningToll.h"
#include "FuzzSupport.h"

using namespace FishSpace;

// Feeds one input through both config loaders and checks that whatever they accept keeps its
// limits. The catalogue is loaded first and probed type by type; the level table follows, and each
// loaded level is queried through the static lookup and a gate object. Both tables are static and
// outlive a call, so they are cleared before loading and again at the end, keeping one input's
// entries out of the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    fuzz::Sandbox& box = fuzz::Sandbox::get();
    const auto pieces = fuzz::splitPieces(data, size, fuzz::kFileSeparator, 2);
    box.write("toll1_fish.conf", pieces[0]);
    box.write("toll.conf", pieces[1]);

    SetRunningToll(0);
    FishConfInfo::reset();
    FishConfInfo::InitConfInfo(1);
    FUZZ_ASSERT(FishConfInfo::m_bInit);
    FUZZ_ASSERT(FishConfInfo::m_iBigFishNum + FishConfInfo::m_iSmallFishNum <= kMaxFishType + 1);
    // A fixed seed, so the same input gives the same draws when replayed.
    ServerSrand48(7);
    // Runs one past each end, so -1 and kMaxFishType + 1 are looked up too.
    for (int type = -1; type <= kMaxFishType + 1; ++type) {
        const SingleFishInfo* info = FishConfInfo::GetFishInfo(type);
        FishBase fish;
        // SetFishBaseInfo gets only the fish, so the type must be set on it first.
        fish.Reset(type);
        const bool known = FishConfInfo::SetFishBaseInfo(&fish);
        FUZZ_ASSERT(known == (info != nullptr));
        if (info == nullptr) continue;
        FUZZ_ASSERT(info->m_iFishType == type);
        FUZZ_ASSERT(info->m_iLifeMin <= info->m_iLifeMax);
        // A value may hold zero bytes of its own; the fields stay terminated.
        FUZZ_ASSERT(info->m_szPlistName[31] == '\0');
        FUZZ_ASSERT(info->m_szAnimName[31] == '\0' && info->m_szFramePrefix[31] == '\0');
        for (int draw = 0; draw < 4; ++draw) {
            const int life = FishConfInfo::GetLifeByType(type);
            FUZZ_ASSERT(life >= info->m_iLifeMin && life <= info->m_iLifeMax);
        }
        FUZZ_ASSERT(fish.m_vcPoint.size() == info->m_vcPoint.size());
        (void)FishConfInfo::checkBigFish(type);
    }

    FishTollGate::ClearAllTollGateData();
    FishTollGate::LoadAllTollGateData();
    FishTollGate gate(nullptr);
    for (const auto& [toll, info] : FishTollGate::m_mapTollGate) {
        FUZZ_ASSERT(info.m_iConTime > 0);
        // Checked before the lookup below, whose ids array holds just kMaxTollBackgrounds entries.
        FUZZ_ASSERT(info.m_iBackNum >= 0 && info.m_iBackNum <= kMaxTollBackgrounds);
        int ids[kMaxTollBackgrounds] = {0};
        // Starts at -1, which no valid m_iBackNum equals, so a lookup that leaves count unset
        // fails the check.
        int count = -1;
        FishTollGate::GetTollGateBackID(toll, ids, count);
        FUZZ_ASSERT(count == info.m_iBackNum);
        for (int i = 0; i < 3; ++i) (void)gate.RandBGID(toll);
        // GetMaxFrame takes no level, so the gate must be put on this one first.
        gate.SetNowTollGateInfo(toll, 0, 0, 255, 0, 0);
        FUZZ_ASSERT(gate.GetMaxFrame() > 0);
    }
    FishTollGate::ClearAllTollGateData();
    FishConfInfo::reset();
    return 0;
}
