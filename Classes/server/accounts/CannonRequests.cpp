/*
 * Checks cannon changes, cannon unlocks and scene unlocks against the player record, then carries
 * them out. The two unlocks copy the raw bytes into a typed record, make all their checks before
 * anything is charged, and then change the score through the host, notify the view and log the
 * usage. A cannon change costs nothing: it writes the multiple straight into the record and
 * answers the view.
 */
#include "Classes/server/accounts/CannonRequests.h"

#include <cstring>

#include "Classes/core/CMD_Fish.h"
#include "Classes/server/accounts/AccountsHost.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/accounts/RequestRecord.h"
#include "Classes/server/accounts/UsageStats.h"
#include "Classes/server/accounts/UserScoreStatus.h"
#include "engine/platform/Log.h"

namespace {

constexpr uint16_t kSuperCannon = 10000;
constexpr uint16_t kTopCannon = 1000;
constexpr int32_t kSceneBonusPerCannon = 50;

}  // namespace

// Returns 1 for any record of the right size: the overload's own answer, which may be a refusal,
// is not passed on.
int CannonRequests::OnChangeCannon(AccountsHost& host, const void* pData, uint16_t wDataSize) {
    if (pData == nullptr || wDataSize != sizeof(CMD_C_ChangeCannon)) {
        FISH_CHECK_FAILED();
        return 0;
    }
    CMD_C_ChangeCannon request;
    std::memcpy(&request, pData, sizeof(request));
    OnChangeCannon(host, request.wCannon);
    return 1;
}

int CannonRequests::OnChangeCannon(AccountsHost& host, uint16_t wCannon) {
    const bool bSuper = host.hostSuperCannon();
    // While the super cannon runs, 10000 is the one multiple accepted. Otherwise the range runs
    // from the scene's lowest multiple to 1000, both included.
    const bool bAllowed = bSuper ? wCannon == kSuperCannon
                                 : (host.hostSceneLowCannon() <= wCannon && wCannon <= kTopCannon);
    if (!bAllowed) {
        FISH_CHECK_FAILED();
        return 0;
    }
    if (host.hostCannonChangeBlocked()) return 0;

    UserScoreStatus& status = host.hostRecord();
    // A multiple above wLockCannon leaves the record as it is, yet is still answered. With 100
    // unlocked, a request for 200 gets a reply with wCannon 200 and cbNotUnlocked 1.
    if (bSuper || status.wLockCannon >= wCannon) {
        // wLastCannon keeps the last ordinary multiple. Going from 50 to 10000 stores 50, and
        // going back from 10000 leaves that 50 in place.
        if (status.wCannon != kSuperCannon) status.wLastCannon = status.wCannon;
        status.wCannon = wCannon;
    }
    CMD_S_ChangeCannon reply{};
    reply.wCannon = wCannon;
    reply.cbNotUnlocked = (!bSuper && wCannon > status.wLockCannon) ? 1 : 0;
    host.hostSend(SUB_S_CHANGE_CANNON, &reply, sizeof(reply));
    return 1;
}

int CannonRequests::OnUnLockCannon(AccountsHost& host, const void* pData, uint16_t wDataSize) {
    CMD_C_UnlockCannon request;
    if (!ReadRequestRecord(pData, wDataSize, request)) return 0;
    UserScoreStatus& status = host.hostRecord();

    if (status.wLockCannon >= request.wCannon) {
        FISH_CHECK_FAILED();
        return 0;
    }
    // The step is looked up from the highest unlocked multiple, and the request must name exactly
    // that step, so the ladder cannot be climbed two steps at a time. Null means that there is no
    // further step.
    const UnLockCannon* next = g_GlobalUnits.getNextLockCannon(status.wLockCannon);
    if (next == nullptr) {
        FISH_CHECK_FAILED();
        return 0;
    }
    const bool bPriceOk = (request.lScore > 0 && request.lScore == next->lScorePrice) ||
                          (request.lPearl > 0 && request.lPearl == next->lPearlPrice);
    if (request.wCannon != next->wCannon || !bPriceOk) {
        FISH_CHECK_FAILED();
        return 0;
    }
    if (status.lUserPearl < static_cast<int64_t>(request.lPearl)) {
        FISH_CHECK_FAILED();
        return 0;
    }
    if (status.lUserScore < static_cast<int64_t>(request.lScore)) {
        FISH_CHECK_FAILED();
        return 0;
    }
    if (FishHelper::getLevel(status.lExpression) < next->cbNeedLevel) {
        FISH_CHECK_FAILED();
        return 0;
    }

    host.hostUpdateScore(-request.lScore, 0, -request.lPearl, request.wCannon, true, true, 1.0f);
    host.hostSend(SUB_S_UNLOCK_CANNON, pData, wDataSize);
    usageStats().logCannonUnlock(request.wCannon, request.lScore);
    return 1;
}

int CannonRequests::OnLockScene(AccountsHost& host, const void* pData, uint16_t wDataSize) {
    CMD_C_LockScene request;
    if (!ReadRequestRecord(pData, wDataSize, request)) return 0;
    UserScoreStatus& status = host.hostRecord();

    // A scene whose unlock is still running cannot be bought again.
    if (EveryTaskHelper::isSceneOpen(request.cbScene)) {
        FISH_CHECK_FAILED();
        return 0;
    }
    const LockScene* scene = g_GlobalUnits.getTollChest(request.cbScene);
    if (scene == nullptr) {
        FISH_CHECK_FAILED();
        return 0;
    }
    if (status.lUserPearl < static_cast<int64_t>(scene->lPearlPrice)) {
        FISH_CHECK_FAILED();
        return 0;
    }
    if (static_cast<int32_t>(status.wLockCannon) < scene->lNeedCannon) {
        FISH_CHECK_FAILED();
        return 0;
    }

    // A scene that needs multiple 100 pays 100 x 50 = 5000 coins, in the same score operation that
    // takes the pearl price.
    const int32_t bonus = scene->lNeedCannon * kSceneBonusPerCannon;
    host.hostUpdateScore(bonus, 0, -scene->lPearlPrice, 0, true, true, 1.0f);
    EveryTaskHelper::AddLockScene(request.cbScene, false);

    // The reply keeps the scene number of the request and carries both amounts as changes to the
    // balance, so the pearl price is negative.
    CMD_C_LockScene reply = request;
    reply.lScore = bonus;
    reply.lPearl = -scene->lPearlPrice;
    host.hostSend(SUB_S_LOCK_SCENE, &reply, sizeof(reply));
    usageStats().logSceneUnlock(request.cbScene, scene->lPearlPrice);
    return 1;
}
