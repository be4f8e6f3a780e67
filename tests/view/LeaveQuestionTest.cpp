// The leave question's offer: the rules that choose it, and on the level the
// relief timetable's gift claimed once (request 129), the gift due soon, and
// the daily-task shortcut that switches level.
#include <cstdlib>
#include <ctime>
#include <vector>

#include "Classes/common/DateUtil.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/CMD_Fish.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/view/level/LeaveConfirmLayer.h"
#include "Classes/view/level/LeaveOffer.h"
#include "LevelFixture.h"
#include "engine/core/MenuItem.h"
#include "engine/platform/Clock.h"

namespace viewtest {
namespace {

// Builds one daily task for a scene. Scene 0 with a need of 0 serves below as an empty entry, and
// the finished flag is separate from the count, so a task can have reached its need without being
// flagged.
EveryTaskStatus task(uint8_t scene, uint16_t amount, uint16_t need, uint8_t finished = 0) {
    EveryTaskStatus t{};
    t.cbToll = scene;
    t.cbFish = 1;
    t.wAmount = amount;
    t.wNeed = need;
    t.cbFinish = finished;
    return t;
}

LockSceneStatus scene(uint8_t number, bool locked) {
    LockSceneStatus s{};
    s.cbToll = number;
    s.bLock = locked;
    return s;
}

// Minutes are rounded up, so 61 s shows as 2 and 600 s as 10, while 601 s is already too far off.
// Without network time even a claimable gift is not offered.
TEST(LeaveOfferTest, TheGiftIsReadyOrDueWithinTenMinutes) {
    struct Case {
        const char* what;
        bool webTime;
        bool can;
        int left;
        LeaveOffer::Gift gift;
        int minutes;
    };
    const Case cases[] = {
        {"claimable now", true, true, 0, LeaveOffer::Gift::Ready, 0},
        {"due in 600 s", true, false, 600, LeaveOffer::Gift::Soon, 10},
        {"due in 61 s: two minutes", true, false, 61, LeaveOffer::Gift::Soon, 2},
        {"due in 1 s", true, false, 1, LeaveOffer::Gift::Soon, 1},
        {"due in 601 s", true, false, 601, LeaveOffer::Gift::None, 0},
        {"no network time", false, true, 0, LeaveOffer::Gift::None, 0},
        {"a time already past", true, false, 0, LeaveOffer::Gift::None, 0},
    };
    for (const Case& c : cases) {
        LeaveOffer o;
        o.setGift(c.webTime, c.can, c.left, 1000, 5, 9);
        EXPECT_EQ(o.gift, c.gift) << c.what;
        EXPECT_EQ(o.minutes, c.minutes) << c.what;
        // The slot is what a claim would name, so it is set only for a gift that is ready. The
        // coins are shown for a gift due soon as well.
        EXPECT_EQ(o.slot, c.gift == LeaveOffer::Gift::Ready ? 9 : -1) << c.what;
        EXPECT_EQ(o.coins, c.gift == LeaveOffer::Gift::None ? 0 : 1000) << c.what;
    }
}

TEST(LeaveOfferTest, TheShortcutIsTheFirstUnfinishedTaskInAnotherOpenScene) {
    // Scene 3 is listed but locked and scene 4 is not listed at all; neither may be offered.
    const std::vector<LockSceneStatus> scenes = {scene(1, false), scene(2, false), scene(3, true)};
    struct Case {
        const char* what;
        std::vector<EveryTaskStatus> tasks;
        int current;
        int scene;
        int left;
    };
    // What is left is the need minus the amount, 10 - 3 = 7 in the first row, where the task of
    // the current scene 1 is passed over. A task that has reached its need is skipped even if its
    // finished flag is still 0.
    const Case cases[] = {
        {"in another open scene", {task(1, 0, 5), task(2, 3, 10)}, 1, 2, 7},
        {"only this scene's", {task(1, 0, 5)}, 1, 0, 0},
        {"a locked scene", {task(3, 0, 5)}, 1, 0, 0},
        {"a scene off the list", {task(4, 0, 5)}, 1, 0, 0},
        {"finished", {task(2, 10, 10, 1)}, 1, 0, 0},
        {"counted to its need", {task(2, 10, 10)}, 1, 0, 0},
        {"no task", {task(0, 0, 0), task(0, 0, 0)}, 1, 0, 0},
        {"the first in order", {task(2, 1, 4), task(1, 0, 9)}, 3, 2, 3},
    };
    for (const Case& c : cases) {
        LeaveOffer o;
        o.setTask(c.tasks.data(), static_cast<int>(c.tasks.size()), scenes, c.current);
        EXPECT_EQ(o.taskScene, c.scene) << c.what;
        EXPECT_EQ(o.taskLeft, c.left) << c.what;
        EXPECT_EQ(o.hasTask(), c.scene != 0) << c.what;
    }
}

// The level with the timetable's hours 0, 2, ..., 22 and a known network time.
class LeaveQuestionTest : public LevelTest {
protected:
    // 2024-03-07 at hh:mm UTC.
    static long at(int hh, int mm) { return 1709769600L + hh * 3600L + mm * 60L; }

    // The time zone is set to UTC so that local hours agree with those given to at(), and the test
    // clock is set before the base class builds the level, which thus starts at 21:30.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        m_clock->setSeconds(at(21, 30));
        LevelTest::SetUp();
        SysCfg* cfg = ServerConfig::sharedCfg();
        // Slot k opens at hour 2k and pays 100 * (k + 1) coins and k pearls. Slot 10 therefore
        // opens at 20:00 and pays 1100 coins and 10 pearls, the amounts checked below.
        for (int k = 0; k < 12; ++k) {
            cfg->LowReceiveTime2[k] = static_cast<uint8_t>(2 * k);
            cfg->LowReceiveGold[k] = 100 * (k + 1);
            cfg->LowReceivePearl[k] = k;
            cfg->LowReceivePush[k] = k == 6 || k == 10;
        }
        DateUtil::setWebTime(at(21, 30));
        EveryTaskHelper::m_vcLockScene = {scene(1, false), scene(2, false)};
        // With no tasks set, the gift is the only possible offer until a test fills in entries of
        // its own.
        for (EveryTaskStatus& t : EveryTaskHelper::m_TaskStatus) t = EveryTaskStatus{};
    }
    // Network time, tasks and scenes are static and outlive the fixture, so they are cleared here
    // for the tests that follow.
    void TearDown() override {
        DateUtil::resetWebTime();
        for (EveryTaskStatus& t : EveryTaskHelper::m_TaskStatus) t = EveryTaskStatus{};
        EveryTaskHelper::m_vcLockScene.clear();
        LevelTest::TearDown();
    }
    // The level switch is only recorded, so a test can check which level was asked for without
    // leaving this one.
    LevelServices Services() override {
        LevelServices s;
        s.switchLevel = [this](int toll) { m_switched.push_back(toll); };
        return s;
    }
    // Looks the question up afresh on each call, because the layer may be replaced or removed in
    // between. It gives null when none is open.
    LeaveConfirmLayer* question() const {
        return dynamic_cast<LeaveConfirmLayer*>(
            m_scene->getChildByTag(LeaveConfirmLayer::kMessageTag));
    }
    void press(engine::MenuItem* item) {
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_NE(item, nullptr);
        item->activate();
    }
    // Plays one frame, which the tests need after a press before they can see the rebuilt question
    // or the level switch.
    void frame() { engine::Director::getInstance().stepFrame(1.f / 60.f); }
    int requests(unsigned short sub) const {
        int n = 0;
        for (const Request& r : m_requests) n += r.sub == sub;
        return n;
    }

    // The clock is a member, so it is in place before SetUp and is released only after TearDown.
    engine::ScopedTestClock m_clock{0};
    std::vector<int> m_switched;
};

TEST_F(LeaveQuestionTest, TheGiftIsClaimedOnceAndTheQuestionThenStopsOfferingIt) {
    FishSpace::FishesManageServer* server = m_level->getServer();
    // Balances are taken before the question opens, so the checks below measure only what the
    // claim pays.
    const int64_t coins = server->getRealScore();
    const int64_t pearls = server->getRealPearl();
    m_level->backLobby();
    ASSERT_NE(question(), nullptr);
    EXPECT_EQ(question()->getOffer().gift, LeaveOffer::Gift::Ready);
    EXPECT_EQ(question()->getOffer().slot, 10);  // 20:00, the player is not VIP
    EXPECT_EQ(m_level->getStats().exitOpens, 1);

    press(question()->getClaimButton());
    // No frame has run since the first tap, so the old button is still there. The second tap must
    // send no further request.
    press(question()->getClaimButton());  // a second tap before the rebuild
    EXPECT_EQ(requests(SUB_C_RECEIVE_LOW_TIME), 1);
    // Slot 10 pays 100 * (10 + 1) = 1100 coins.
    EXPECT_EQ(server->getRealScore(), coins + 1100);
    EXPECT_EQ(server->getRealPearl(), pearls + 10);
    EXPECT_EQ(LocalDataUtil::getLowReceive(), at(21, 30));
    EXPECT_EQ(m_level->getStats().timetableClaims, 1);

    frame();
    ASSERT_NE(question(), nullptr);                  // still asking whether to leave
    EXPECT_FALSE(question()->getOffer().hasGift());  // tomorrow's 00:00 is hours away
    EXPECT_EQ(question()->getClaimButton(), nullptr);

    // A stale claim of the same slot pays nothing.
    m_level->SendReceiveLowTime(10);
    // The direct call goes around the question and its button, so the refusal has to come from the
    // claim itself.
    EXPECT_EQ(server->getRealScore(), coins + 1100);
    EXPECT_EQ(m_level->getStats().timetableClaims, 1);
}

TEST_F(LeaveQuestionTest, LookingAtTheGiftLeavesItsAnnouncementToTheNotifications) {
    m_level->backLobby();
    ASSERT_EQ(question()->getOffer().gift, LeaveOffer::Gift::Ready);
    int left = 0, prev = 0, next = 0;
    long gold = 0, pearl = 0;
    bool can = false;
    // 20 is the opening hour of slot 10. The server must still give this answer after the question
    // has looked at the same gift.
    EXPECT_EQ(m_level->getServer()->getNextLowReceive(left, gold, pearl, prev, next, can), 20);
}

TEST_F(LeaveQuestionTest, AGiftDueSoonShowsItsMinutesWithoutAClaimButton) {
    m_level->backLobby();
    // The 20:00 gift is claimed first, since otherwise it could still be ready at 23:52 and hide
    // the one due soon.
    press(question()->getClaimButton());
    frame();
    press(question()->getStayButton());
    EXPECT_EQ(question(), nullptr);
    // 23:52 the same evening: slot 0 opens at midnight, in 8 minutes.
    m_clock->setSeconds(at(23, 52));
    m_level->backLobby();
    ASSERT_NE(question(), nullptr);
    EXPECT_EQ(question()->getOffer().gift, LeaveOffer::Gift::Soon);
    // From 23:52 to midnight is 480 s, or 8 minutes. Network time was set only once, at 21:30, so
    // it has to advance with the test clock for this to hold.
    EXPECT_EQ(question()->getOffer().minutes, 8);
    EXPECT_EQ(question()->getClaimButton(), nullptr);
}

TEST_F(LeaveQuestionTest, NoNetworkTimeNoGift) {
    // Slot 10 is open at this hour and would be offered if the network time set in SetUp were
    // kept.
    DateUtil::resetWebTime();
    m_level->backLobby();
    ASSERT_NE(question(), nullptr);
    EXPECT_FALSE(question()->getOffer().any());
    EXPECT_EQ(question()->getClaimButton(), nullptr);
    EXPECT_EQ(question()->getTaskButton(), nullptr);
}

TEST_F(LeaveQuestionTest, TheTaskShortcutSwitchesToItsLevel) {
    // The first task belongs to scene 1, where the player already is, so the shortcut must pass
    // over it to the second, with 30 - 4 = 26 left.
    EveryTaskHelper::m_TaskStatus[0] = task(1, 0, 5);
    EveryTaskHelper::m_TaskStatus[1] = task(2, 4, 30);
    m_level->backLobby();
    ASSERT_NE(question(), nullptr);
    EXPECT_EQ(question()->getOffer().taskScene, 2);
    EXPECT_EQ(question()->getOffer().taskLeft, 26);
    press(question()->getTaskButton());
    EXPECT_EQ(question(), nullptr);  // the question is gone at once
    frame();
    // The press closes the question, and the switch is checked after one more frame. Comparing the
    // whole list also proves that it was asked for just once.
    EXPECT_EQ(m_switched, (std::vector<int>{2}));
}

TEST_F(LeaveQuestionTest, TheReviewRequestPaysOncePerPlayer) {
    FishSpace::FishesManageServer* server = m_level->getServer();
    const int64_t coins = server->getRealScore();
    m_level->SendReview();
    m_level->SendReview();
    // Two requests raise the score by a single payment of 1000, and the review is remembered in
    // the local data.
    EXPECT_EQ(server->getRealScore(), coins + 1000);
    EXPECT_TRUE(LocalDataUtil::getIOSReview());
}

}  // namespace
}  // namespace viewtest
