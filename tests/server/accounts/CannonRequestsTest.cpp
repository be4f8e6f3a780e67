/*
 * Checks the three requests of CannonRequests: changing the cannon, unlocking the next multiple
 * and unlocking a scene. The helpers build a request record and hand it to the handler with a fake
 * host, and the tests then look at the return value, the host's record, the notifications it
 * collected and the save count. A result of 0 is a refusal, while 1 means the request was
 * answered, which does not by itself mean it was applied. Unlocked scenes are kept in
 * EveryTaskHelper, outside the host.
 */
#include <gtest/gtest.h>

#include "AccountsFixture.h"
#include "Classes/core/CMD_Fish.h"
#include "Classes/server/accounts/CannonRequests.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "engine/platform/Log.h"

using namespace accounts_test;

namespace {

class CannonRequestsTest : public AccountsTest {
protected:
    // The base set-up comes first because it resets the shared state. initContral() is not called,
    // so coin changes here feed no player account.
    void SetUp() override {
        AccountsTest::SetUp();
        host.m_status.lUserScore = 100000;
        host.m_status.lUserPearl = 1000;
        host.m_status.lExpression = 2001;  // level 4
        host.m_status.wLockCannon = 10;
        host.m_status.wCannon = 10;
    }

    // size is the length reported to the handler, not the size of the record, so a test can claim
    // a wrong one.
    int changeCannon(uint16_t wCannon, uint16_t size = 6) {
        CMD_C_ChangeCannon request{0, wCannon, 0};
        return CannonRequests::OnChangeCannon(host, &request, size);
    }
    int unlock(uint16_t wCannon, int32_t lScore, int32_t lPearl) {
        CMD_C_UnlockCannon request{};
        request.wCannon = wCannon;
        request.lScore = lScore;
        request.lPearl = lPearl;
        return CannonRequests::OnUnLockCannon(host, &request, sizeof(request));
    }
    int lockScene(uint8_t cbScene) {
        CMD_C_LockScene request{};
        request.cbScene = cbScene;
        return CannonRequests::OnLockScene(host, &request, sizeof(request));
    }

    FakeHost host;
};

TEST_F(CannonRequestsTest, ChangeWithinTheUnlockedLadder) {
    EXPECT_EQ(changeCannon(5), 1);
    EXPECT_EQ(host.m_status.wCannon, 5);
    EXPECT_EQ(host.m_status.wLastCannon, 10);
    ASSERT_EQ(host.m_sent.size(), 1u);
    EXPECT_EQ(host.m_sent[0].wSubCmdID, SUB_S_CHANGE_CANNON);
    const auto reply = host.m_sent[0].as<CMD_S_ChangeCannon>();
    EXPECT_EQ(reply.wCannon, 5);
    EXPECT_EQ(reply.cbNotUnlocked, 0);
}

// The reply names the multiple asked for, 20, together with the flag, while the record stays at
// 10.
TEST_F(CannonRequestsTest, ChangeAboveTheUnlockedMultipleIsAnsweredButNotApplied) {
    EXPECT_EQ(changeCannon(20), 1);
    EXPECT_EQ(host.m_status.wCannon, 10);
    ASSERT_EQ(host.m_sent.size(), 1u);
    const auto reply = host.m_sent[0].as<CMD_S_ChangeCannon>();
    EXPECT_EQ(reply.wCannon, 20);
    EXPECT_EQ(reply.cbNotUnlocked, 1);
}

TEST_F(CannonRequestsTest, ChangeRefusals) {
    engine::ScopedLogCapture log;
    // Multiple 5 is accepted with the right size in ChangeWithinTheUnlockedLadder, and the scene's
    // lowest is still 1, so the length alone decides here.
    EXPECT_EQ(changeCannon(5, 5), 0);  // wrong size
    EXPECT_EQ(changeCannon(5, 7), 0);
    host.m_wSceneLow = 10;
    EXPECT_EQ(CannonRequests::OnChangeCannon(host, 5), 0);      // below the scene's lowest
    EXPECT_EQ(CannonRequests::OnChangeCannon(host, 10000), 0);  // no super cannon running
    EXPECT_EQ(CannonRequests::OnChangeCannon(host, 1001), 0);
    host.m_bBlocked = true;  // double reward or chain lightning
    // 10 is unlocked and not below the scene's lowest, so only the block can refuse it.
    EXPECT_EQ(CannonRequests::OnChangeCannon(host, 10), 0);
    EXPECT_TRUE(host.m_sent.empty());
    EXPECT_EQ(host.m_status.wCannon, 10);
    EXPECT_GE(log.countContaining("function:OnChangeCannon"), 5);
}

TEST_F(CannonRequestsTest, SuperCannonRemembersTheCannonBeforeIt) {
    host.m_bSuper = true;
    EXPECT_EQ(CannonRequests::OnChangeCannon(host, 10), 0);  // only 10000 while it runs
    EXPECT_EQ(CannonRequests::OnChangeCannon(host, 10000), 1);
    EXPECT_EQ(host.m_status.wCannon, 10000);
    EXPECT_EQ(host.m_status.wLastCannon, 10);
    EXPECT_EQ(host.m_sent.back().as<CMD_S_ChangeCannon>().cbNotUnlocked, 0);
    // The current cannon is already 10000; storing it as the last one would leave nothing to go
    // back to when the super cannon ends.
    EXPECT_EQ(CannonRequests::OnChangeCannon(host, 10000), 1);
    EXPECT_EQ(host.m_status.wLastCannon, 10);  // 10000 is never remembered
    host.m_bSuper = false;
    EXPECT_EQ(CannonRequests::OnChangeCannon(host, host.m_status.wLastCannon), 1);
    EXPECT_EQ(host.m_status.wCannon, 10);
}

TEST_F(CannonRequestsTest, UnlockTheNextStepForItsCoinPrice) {
    EXPECT_EQ(unlock(20, 1000, 0), 1);
    EXPECT_EQ(host.m_status.wLockCannon, 20);
    EXPECT_EQ(host.m_status.lUserScore, 99000);
    EXPECT_EQ(host.m_writes, 1);  // saved at once
    ASSERT_EQ(host.m_sent.size(), 1u);
    EXPECT_EQ(host.m_sent[0].wSubCmdID, SUB_S_UNLOCK_CANNON);
    const auto echo = host.m_sent[0].as<CMD_C_UnlockCannon>();
    EXPECT_EQ(echo.wCannon, 20);
    EXPECT_EQ(echo.lScore, 1000);
}

TEST_F(CannonRequestsTest, UnlockRefusals) {
    // The rows vary the one accepted request, multiple 20 for 1000 coins. The third row makes sure
    // a cannon two steps up cannot be had at the price of the next step.
    struct Case {
        const char* what;
        uint16_t cannon;
        int32_t score;
        int32_t pearl;
    };
    const Case cases[] = {
        {"already unlocked", 10, 500, 0},
        {"two steps ahead", 50, 2500, 0},
        {"two steps ahead at the next price", 50, 1000, 0},
        {"wrong price", 20, 999, 0},
        {"no price", 20, 0, 0},
        {"pearl price (the table has none)", 20, 0, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unlock(c.cannon, c.score, c.pearl), 0) << c.what;
    }
    host.m_status.lUserScore = 999;
    EXPECT_EQ(unlock(20, 1000, 0), 0) << "not enough coins";
    // Coins are restored so that the level is the only thing missing: 2000 is one short of the
    // 2001 that counts as level 4.
    host.m_status.lUserScore = 100000;
    host.m_status.lExpression = 2000;  // level 3, step 20 needs 4
    EXPECT_EQ(unlock(20, 1000, 0), 0) << "level too low";
    host.m_status.wLockCannon = 1000;
    EXPECT_EQ(unlock(2000, 1, 0), 0) << "top of the ladder";

    EXPECT_TRUE(host.m_sent.empty());
    EXPECT_EQ(host.m_status.lUserScore, 100000);
    EXPECT_EQ(host.m_writes, 0);

    CMD_C_UnlockCannon shortRecord{};
    EXPECT_EQ(CannonRequests::OnUnLockCannon(host, &shortRecord, 8), 0);
}

// Multiple 20 gives 50 * 20 = 1000 coins on top of 100000, and 1000 - 100 leaves 900 pearls. The
// reply carries the pearl price with a minus sign.
TEST_F(CannonRequestsTest, SceneUnlockPaysFiftyTimesTheNeededCannon) {
    host.m_status.wLockCannon = 20;
    EXPECT_EQ(lockScene(3), 1);  // scene 3: 100 pearls, multiple 20 needed
    EXPECT_EQ(host.m_status.lUserScore, 101000);
    EXPECT_EQ(host.m_status.lUserPearl, 900);
    ASSERT_EQ(host.m_sent.size(), 1u);
    EXPECT_EQ(host.m_sent[0].wSubCmdID, SUB_S_LOCK_SCENE);
    const auto reply = host.m_sent[0].as<CMD_C_LockScene>();
    EXPECT_EQ(reply.cbScene, 3);
    EXPECT_EQ(reply.lScore, 1000);
    EXPECT_EQ(reply.lPearl, -100);
    const LockSceneStatus* entry = EveryTaskHelper::findLockScene(3);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->bLock);
    EXPECT_FALSE(entry->bFree);
    EXPECT_EQ(entry->lUnlockTime, kNoon);

    // 900 pearls and multiple 20 would still suffice, so the refusal comes from the scene being
    // open.
    EXPECT_EQ(lockScene(3), 0);  // still open: cannot be bought again
    EXPECT_EQ(host.m_sent.size(), 1u);
}

TEST_F(CannonRequestsTest, SceneUnlockRefusals) {
    EXPECT_EQ(lockScene(9), 0);  // no such scene
    EXPECT_EQ(lockScene(3), 0);  // multiple 20 not unlocked
    host.m_status.wLockCannon = 20;
    host.m_status.lUserPearl = 99;
    EXPECT_EQ(lockScene(3), 0);  // not enough pearls
    EXPECT_TRUE(host.m_sent.empty());
    EXPECT_EQ(EveryTaskHelper::findLockScene(3), nullptr);
}

TEST_F(CannonRequestsTest, RunOutSceneCanBeBoughtAgain) {
    host.m_status.wLockCannon = 20;
    ASSERT_EQ(lockScene(3), 1);
    // 259200 seconds are three days, exactly the m_lSceneOutTime set by the fixture. It is
    // WriteLockScene() that marks the run-out scene locked again, which opens it for a second
    // purchase.
    advance(259200);
    EveryTaskHelper::WriteLockScene();
    ASSERT_TRUE(EveryTaskHelper::findLockScene(3)->bLock);
    EXPECT_EQ(lockScene(3), 1);
    const LockSceneStatus* entry = EveryTaskHelper::findLockScene(3);
    EXPECT_FALSE(entry->bLock);
    EXPECT_EQ(entry->lPassTime, 0);
    EXPECT_EQ(entry->lUnlockTime, kNoon + 259200);
}

}  // namespace
