// The saved scene time locks: any text under their store key, loaded by
// EveryTaskHelper, aged by the clock, written and loaded again.
//
// Input: the stored text.
#include "Classes/common/LocalDataUtil.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "FuzzSupport.h"
#include "engine/platform/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    static engine::ScopedTestClock clock(0);
    clock->setSeconds(1700000000);
    fuzz::Sandbox::get().useStore();
    const std::string text = fuzz::asString(data, size);

    LocalDataUtil::setLockScene(255, text);
    EveryTaskHelper::LoadLocalLockScene();
    FUZZ_ASSERT(EveryTaskHelper::findLockScene(1) != nullptr);
    for (unsigned cbToll = 0; cbToll <= 8; ++cbToll) {
        (void)EveryTaskHelper::isSceneOpen(static_cast<unsigned char>(cbToll));
    }

    // A day later (and once with the clock set back) the pass times grow.
    clock->advanceSeconds(86400);
    for (LockSceneStatus& entry : EveryTaskHelper::m_vcLockScene) {
        EveryTaskHelper::AddPassTime(&entry);
    }
    clock->advanceSeconds(-200000);
    EveryTaskHelper::WriteLockScene();
    EveryTaskHelper::AddLockScene(3, true);

    // What was written loads back: the open scenes (above 1) and scene 1.
    std::vector<LockSceneStatus> written;
    for (const LockSceneStatus& entry : EveryTaskHelper::m_vcLockScene) {
        if (!entry.bLock && entry.cbToll > 1) written.push_back(entry);
    }
    EveryTaskHelper::LoadLocalLockScene();
    for (const LockSceneStatus& entry : written) {
        const LockSceneStatus* back = EveryTaskHelper::findLockScene(entry.cbToll);
        FUZZ_ASSERT(back != nullptr);
    }
    EveryTaskHelper::m_vcLockScene.clear();
    return 0;
}
