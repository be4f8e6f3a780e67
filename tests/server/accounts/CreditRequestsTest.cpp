/*
 * Exercises the ways coins and pearls reach the player outside play: relief payments, purchases,
 * shares, cards, messages, login rewards and the daily timetable. The requests run against a fake
 * host whose hostUpdateScore() changes the totals, and the tests compare those totals, the sent
 * notifications and the values left in local storage. A result of 1 can mean just that a request
 * was handled, so payment is judged by the totals. Time comes from the test clock or from an
 * explicit argument, where 0 stands for no network time. The last tests read price points and
 * format price texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "AccountsFixture.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/core/CMD_Fish.h"
#include "Classes/server/accounts/CreditRequests.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/LowAwardManager.h"
#include "Classes/server/accounts/LowReceiveTimetable.h"
#include "Classes/server/accounts/NewsHelper.h"
#include "Classes/server/accounts/PayHelper.h"
#include "Classes/server/accounts/SpreadHelper.h"
#include "engine/platform/Log.h"

using namespace accounts_test;

namespace {

class CreditRequestsTest : public AccountsTest {
protected:
    // initContral() takes the shared configuration, so it has to follow the base set-up that fills
    // it. With it in place, credited coins can also feed the player account.
    void SetUp() override {
        AccountsTest::SetUp();
        host.initContral();
    }
    int receiveLow(uint8_t step, uint8_t mulity) {
        CMD_C_ReceiveLow request{step, mulity};
        return CreditRequests::OnLowReceive(host, &request, sizeof(request));
    }
    int lowSendPackets(uint8_t type) const {
        int n = 0;
        for (const SentMessage& m : host.m_sent) {
            if (m.wSubCmdID == SUB_S_LOW_SEND && m.as<CMD_S_LowSend>().cbType == type) ++n;
        }
        return n;
    }

    FakeHost host;
};

TEST_F(CreditRequestsTest, ReliefLadderPayments) {
    struct Case {
        uint8_t step;
        uint8_t mulity;
        int32_t coins;
    };
    // A payment is the step's amount times the multiplier: step 3 gives 1000 * 2 = 2000. A
    // multiplier of 0 pays nothing but is still answered with a notification.
    const Case cases[] = {{0, 1, 100},  {1, 1, 200},  {2, 1, 500},
                          {3, 2, 2000}, {5, 1, 1000}, {4, 0, 0}};
    for (const Case& c : cases) {
        host.m_sent.clear();
        const int64_t before = host.m_status.lUserScore;
        EXPECT_EQ(receiveLow(c.step, c.mulity), 1);
        EXPECT_EQ(host.m_status.lUserScore - before, c.coins);
        ASSERT_EQ(host.m_sent.size(), 1u);
        EXPECT_EQ(host.m_sent[0].wSubCmdID, SUB_S_LOW_RECEIVE);
        const auto reply = host.m_sent[0].as<CMD_S_LowReceive>();
        EXPECT_EQ(reply.lScore, c.coins);
        EXPECT_EQ(reply.lReserved, 0);
    }
    EXPECT_FLOAT_EQ(host.m_lastRate, 1.0f);
}

TEST_F(CreditRequestsTest, ReliefStepBeyondTheLadderIsRefused) {
    engine::ScopedLogCapture log;
    const int64_t before = host.m_status.lUserScore;
    // The steps run from 0 to 5, so 6 is the first one refused.
    EXPECT_EQ(receiveLow(6, 1), 0);
    EXPECT_EQ(receiveLow(255, 3), 0);
    EXPECT_EQ(host.m_status.lUserScore, before);
    EXPECT_TRUE(host.m_sent.empty());
    EXPECT_TRUE(log.contains("OnLowReceive: no relief step 6"));
}

TEST_F(CreditRequestsTest, ReliefLadderManagerKeepsStepAndStart) {
    LowAwardManager* m = LowAwardManager::getInstance();
    LocalDataUtil::setLowAwardInfo("");
    m->initInfo();  // nothing stored: step 0 from now
    EXPECT_EQ(m->getCurLevel(), 0);
    EXPECT_EQ(m->getCurTimeSecond(), kNoon);
    char text[64] = {0};
    LocalDataUtil::getLowAwardInfo(text, sizeof(text));
    EXPECT_STREQ(text, "0,1709812800");

    // Claiming step 2 moves on to step 3 from now.
    advance(600);
    m->setCurLevel(3);
    m->setCurTimeSecond(static_cast<int>(kNoon + 600));
    LocalDataUtil::getLowAwardInfo(text, sizeof(text));
    EXPECT_STREQ(text, "3,1709813400");
    EXPECT_EQ(ReliefLadder::getStepWaitSeconds(3), 1200);

    // Step 4 begun 25 hours ago restarts at step 0 now.
    LocalDataUtil::setLowAwardInfo("4," + std::to_string(kNoon + 600 - 25 * 3600));
    // 25 hours are 90000 seconds, past the 86400 of a day, so the stored step is dropped and the
    // ladder starts over at the current time.
    m->initInfo();
    EXPECT_EQ(m->getCurLevel(), 0);
    EXPECT_EQ(m->getCurTimeSecond(), kNoon + 600);
    // Exactly 86399 seconds is still the same relief day.
    LocalDataUtil::setLowAwardInfo("4," + std::to_string(kNoon + 600 - 86399));
    m->initInfo();
    EXPECT_EQ(m->getCurLevel(), 4);

    engine::ScopedLogCapture log;
    // The setter does not clamp: step 6 lies past the ladder, and OnLowReceive would refuse it,
    // yet getCurLevel() returns it.
    m->setCurLevel(6);  // logged, stored all the same
    EXPECT_EQ(m->getCurLevel(), 6);
    EXPECT_TRUE(log.contains("function:setCurLevel"));
}

TEST_F(CreditRequestsTest, ZeroScoreReliefCountsDownThenPays) {
    host.m_status.lUserScore = 0;
    CreditRequests::OperateLowSend(host, 0);  // request 114
    ASSERT_EQ(host.m_sent.size(), 1u);
    const auto start = host.m_sent[0].as<CMD_S_LowSend>();
    EXPECT_EQ(start.cbType, 0);
    EXPECT_EQ(start.wSeconds, 5);
    EXPECT_EQ(start.lScore, 0);
    EXPECT_EQ(host.m_timers.GetTimerLeftTime(500), 5000);

    CreditRequests::OperateLowSend(host, 0);  // already counting: nothing
    EXPECT_EQ(host.m_sent.size(), 1u);

    // 199 frames of 25 ms, one short of the countdown, show that nothing is paid early.
    host.runMs(4975);
    EXPECT_EQ(host.m_status.lUserScore, 0);
    // The 200th frame completes the 5000 ms. The timer table then calls OperateLowSend() with 1,
    // which pays the LowSend amount of 300.
    host.runMs(25);  // 5 s: timer 500 fires
    EXPECT_EQ(host.m_status.lUserScore, 300);
    EXPECT_EQ(lowSendPackets(1), 1);
    const auto paid = host.m_sent.back().as<CMD_S_LowSend>();
    EXPECT_EQ(paid.cbType, 1);
    EXPECT_EQ(paid.lScore, 300);
    // With coins again the follow-up check starts no new countdown.
    EXPECT_EQ(lowSendPackets(0), 1);
    EXPECT_EQ(host.m_timers.GetTimerLeftTime(500), ServerTimer::kNoTimer);
}

TEST_F(CreditRequestsTest, ZeroScoreReliefWithCoinsOrCancelled) {
    CreditRequests::OperateLowSend(host, 0);  // coins above 0, no countdown
    EXPECT_TRUE(host.m_sent.empty());
    EXPECT_EQ(host.m_timers.GetTimerLeftTime(500), ServerTimer::kNoTimer);

    host.m_status.lUserScore = 0;
    CreditRequests::OperateLowSend(host, 0);
    host.m_status.lUserScore = 50;            // coins came back (a reward) before it fired
    CreditRequests::OperateLowSend(host, 0);  // treated as a cancel
    EXPECT_EQ(lowSendPackets(2), 1);
    // Runs one second past the cancelled countdown, so a timer left alive would have paid by now.
    host.runMs(6000);
    EXPECT_EQ(host.m_status.lUserScore, 50);  // nothing paid
    EXPECT_EQ(lowSendPackets(1), 0);
}

TEST_F(CreditRequestsTest, PurchaseCreditedAtPayRate) {
    // The lower rate separates two figures: the player gets the full 1000 coins, but only 1000 *
    // 0.5 = 500 enter the player account.
    ServerConfig::sharedCfg()->PayRate = 50 / 100.0f;
    // Cleared so that getAcc(0) below shows this purchase alone.
    host.m_contral.clearAcc(0);
    // The day limit is built from this base plus the purchase bonus, 30000 + 100 = 30100.
    host.m_contral.GetUserStatus()->lBaseDayLimit = 30000;
    PayHelper::saveBigParams(BigParams{static_cast<int32_t>(kNoon), 1, 0});
    CMD_C_PaySuccess pay{};
    pay.lMoney = 36;
    pay.lScore = 1000;
    pay.lPearl = 20;
    const int64_t coins = host.m_status.lUserScore;
    EXPECT_EQ(CreditRequests::OnPaySuccess(host, &pay, sizeof(pay)), 1);
    EXPECT_EQ(host.m_status.lUserScore, coins + 1000);
    EXPECT_EQ(host.m_status.lUserPearl, 20);
    EXPECT_EQ(host.m_contral.getAcc(0), 500);  // half of the coins enter the player account
    EXPECT_EQ(host.m_status.nPayMoney, 36);
    // 36 lies between the thresholds 10 and 50 of the sample VIP table, which is level 1.
    EXPECT_EQ(host.m_status.nVipLevel, 1);
    // Bonus: 1000 bought over 1 day x PayBigRate 0.1 = 100.
    EXPECT_EQ(host.m_contral.GetUserStatus()->lDayLimit, 30100);
    EXPECT_GE(host.m_writes, 1);

    // At the top VIP threshold the level no longer follows the money.
    host.m_status.nPayMoney = 20000;
    // The 20000 set above is past the last threshold, 10000. Level 7 does not match that amount,
    // so an update from the money would show.
    host.m_status.nVipLevel = 7;
    EXPECT_EQ(CreditRequests::OnPaySuccess(host, &pay, sizeof(pay)), 1);
    EXPECT_EQ(host.m_status.nVipLevel, 7);

    EXPECT_EQ(CreditRequests::OnPaySuccess(host, &pay, 79), 0);  // short record
}

TEST_F(CreditRequestsTest, SharesCardsReviewAndMessages) {
    // The checks below are running totals on this start value: 500 for the share, 300 for the
    // card, 400 for the used cards, 1000 for the review and 250 for the message make 2450.
    const int64_t coins = host.m_status.lUserScore;
    CMD_C_Share share{1};
    EXPECT_EQ(CreditRequests::OnShare(host, &share, 1), 1);
    EXPECT_EQ(host.m_status.lUserScore, coins + 500);
    EXPECT_EQ(host.m_status.lUserPearl, 50);
    share.cbKind = 77;  // outside the table: the credit runs with 0 and 0
    // The credit changes no total, so the save count is what shows that it ran.
    const int writes = host.m_writes;
    EXPECT_EQ(CreditRequests::OnShare(host, &share, 1), 1);
    EXPECT_EQ(host.m_status.lUserScore, coins + 500);
    EXPECT_EQ(host.m_writes, writes + 1);

    // A kind over today's limit pays nothing; yesterday's count does not count.
    SpreadHelper::addShareCount(1);
    // The expected count of 2 comes from the two addShareCount() calls alone; the share paid
    // earlier through OnShare() did not raise it.
    SpreadHelper::addShareCount(1);
    EXPECT_EQ(SpreadHelper::getShareCount(1), 2);
    share.cbKind = 1;
    EXPECT_EQ(CreditRequests::OnShare(host, &share, 1), 1);
    EXPECT_EQ(host.m_status.lUserScore, coins + 500);
    advance(kDay);
    EXPECT_EQ(SpreadHelper::getShareCount(1), 0);

    CMD_C_CardValid card{300, 7};
    EXPECT_EQ(CreditRequests::OnCardValid(host, &card, sizeof(card)), 1);
    EXPECT_EQ(host.m_status.lUserScore, coins + 800);

    CMD_C_UseCard use{3, 0, 4};  // kind 3 x 4: 400 coins, 40 pearls
    const int64_t pearls = host.m_status.lUserPearl;
    EXPECT_EQ(CreditRequests::OnReceiveUseCard(host, &use, sizeof(use)), 1);
    EXPECT_EQ(host.m_status.lUserScore, coins + 1200);
    EXPECT_EQ(host.m_status.lUserPearl, pearls + 40);

    // The review pays once per player, a finished tutorial or not.
    LocalDataUtil::SaveGuide(true);
    EXPECT_EQ(CreditRequests::OnReview(host), 1);
    EXPECT_EQ(host.m_status.lUserScore, coins + 2200);
    EXPECT_TRUE(LocalDataUtil::getIOSReview());
    // A repeated review also returns 1; the stored flag is what keeps it from paying twice.
    EXPECT_EQ(CreditRequests::OnReview(host), 1);
    EXPECT_EQ(host.m_status.lUserScore, coins + 2200);

    NewsHelper::addNews(NewsEntry{42, 0, 250, 3});
    CMD_C_ReceiveNews news{42};
    EXPECT_EQ(CreditRequests::OnReceiveNews(host, &news, sizeof(news)), 1);
    EXPECT_EQ(host.m_status.lUserScore, coins + 2450);
    EXPECT_EQ(CreditRequests::OnReceiveNews(host, &news, sizeof(news)), 1);  // taken already
    EXPECT_EQ(host.m_status.lUserScore, coins + 2450);
    NewsEntry stored{};
    ASSERT_TRUE(NewsHelper::findNewsById(42, stored));
    EXPECT_EQ(stored.cbState, NewsHelper::kTaken);
    news.lMessageID = 7;  // unknown message
    EXPECT_EQ(CreditRequests::OnReceiveNews(host, &news, sizeof(news)), 1);
    EXPECT_EQ(host.m_status.lUserScore, coins + 2450);
}

TEST_F(CreditRequestsTest, LoginRewardDays) {
    EveryTaskHelper::LoadLocalLockScene();
    const int64_t coins = host.m_status.lUserScore;
    CreditRequests::payLoginReward(host, 3, 2);
    EXPECT_EQ(host.m_status.lUserScore, coins + 1000);
    // Day 7 of the first week (counter 2) unlocks scene 2 for free, no coins.
    CreditRequests::payLoginReward(host, 7, 2);
    EXPECT_EQ(host.m_status.lUserScore, coins + 1000);
    ASSERT_NE(EveryTaskHelper::findLockScene(2), nullptr);
    EXPECT_TRUE(EveryTaskHelper::findLockScene(2)->bFree);
    // From the 30th week (counter 31) day 7 pays Landed[6].
    CreditRequests::payLoginReward(host, 7, 31);
    // Landed[6] is 3000, so the total goes from 1000 to 4000 here and to 7000 after the next
    // fallback.
    EXPECT_EQ(host.m_status.lUserScore, coins + 4000);
    // A week whose scene the table lacks pays Landed[6] as well.
    engine::ScopedLogCapture log;
    // The sample table ends at scene 6, so 12 cannot be unlocked; the coins are paid instead and
    // no entry for scene 12 is created.
    CreditRequests::payLoginReward(host, 7, 12);
    EXPECT_EQ(host.m_status.lUserScore, coins + 7000);
    EXPECT_EQ(EveryTaskHelper::findLockScene(12), nullptr);
    EXPECT_TRUE(log.contains("OnReceiveLand: no scene 12"));

    // Without network time the request does nothing.
    EXPECT_EQ(CreditRequests::OnReceiveLand(host), 1);
    EXPECT_EQ(host.m_status.lUserScore, coins + 7000);
}

TEST_F(CreditRequestsTest, LoginDayCounterFollowsTheNineOClockDay) {
    // -1 marks the argument as untouched: a call that returns 0 leaves week alone, so callers may
    // read it only after a day from 1 to 7 came back.
    int week = -1;
    EXPECT_EQ(EveryTaskHelper::ReceiveLandAt(0, week), 0);  // no network time
    EXPECT_EQ(week, -1);

    // 2024-03-07 12:00 UTC: first claim ever.
    EXPECT_EQ(EveryTaskHelper::ReceiveLandAt(kNoon, week), 1);
    EXPECT_EQ(week, 2);
    char text[64] = {0};
    LocalDataUtil::getLanded(text, sizeof(text));
    EXPECT_STREQ(text, "1709812800|1|2");
    // 08:00 the next morning is still the same login day (the day turns at 09:00).
    week = -1;
    // Noon plus 20 hours is 08:00 on the next date, an hour before the login day turns; the 21
    // hours used below are exactly 09:00.
    EXPECT_EQ(EveryTaskHelper::ReceiveLandAt(kNoon + 20 * 3600, week), 0);
    EXPECT_EQ(week, -1);
    // 09:00 the day after the first claim: day 2.
    EXPECT_EQ(EveryTaskHelper::ReceiveLandAt(kNoon + 21 * 3600, week), 2);
    EXPECT_EQ(week, 2);
    // Missed days do not restart the count.
    long t = kNoon + 5 * kDay;
    // t is five days after the first claim, yet the result is day 3: the count follows claims
    // made, not days passed.
    EXPECT_EQ(EveryTaskHelper::ReceiveLandAt(t, week), 3);
    for (int day = 4; day <= 7; ++day) {
        t += kDay;
        EXPECT_EQ(EveryTaskHelper::ReceiveLandAt(t, week), day);
        EXPECT_EQ(week, 2);
    }
    // After day 7 the next claim goes back to day 1 and raises the week from 2 to 3.
    t += kDay;
    EXPECT_EQ(EveryTaskHelper::ReceiveLandAt(t, week), 1);
    EXPECT_EQ(week, 3);

    // The week counter stops at 31; a stored 0 counts as 2.
    LocalDataUtil::setLanded("1709812800|7|31");
    // Both stored texts end on day 7, so the next claim has to start a new week: 31 stays 31,
    // while 0 is taken as 2 and becomes 3.
    EXPECT_EQ(EveryTaskHelper::ReceiveLandAt(kNoon + kDay, week), 1);
    EXPECT_EQ(week, 31);
    LocalDataUtil::setLanded("1709812800|7|0");
    EXPECT_EQ(EveryTaskHelper::ReceiveLandAt(kNoon + kDay, week), 1);
    EXPECT_EQ(week, 3);
}

class TimetableTest : public AccountsTest {
protected:
    struct Result {
        int ret;
        int left;
        long gold;
        long pearl;
        int prev;
        int next;
        bool can;
    };
    // Not a pure query: the call can set state.iLastPushHour, so a second one with the same time
    // may return something else.
    Result at(long now, bool vip) {
        Result r{};
        r.ret = LowReceiveTimetable::getNextLowReceiveAt(now, state, vip, r.left, r.gold, r.pearl,
                                                         r.prev, r.next, r.can);
        return r;
    }
    // 2024-03-07 at hh:mm UTC.
    static long clock(int hh, int mm) { return kNoon - 12 * 3600 + hh * 3600 + mm * 60; }

    LowReceiveState state;
};

TEST_F(TimetableTest, PlayerWhoIsNotVipSkipsTheVipSlots) {
    // Hours 0, 2, ..., 22; slot 11 (22:00) is VIP-only.
    const Result r = at(clock(21, 30), false);
    // Slot 11 at 22:00 would come next, but this player may not take it, so the next one is slot 0
    // of the following day.
    EXPECT_EQ(r.next, 0);
    EXPECT_EQ(r.prev, 10);
    EXPECT_TRUE(r.can);  // never claimed
    EXPECT_EQ(r.gold, 1100);
    EXPECT_EQ(r.pearl, 10);
    // The return value and iLastPushHour are hours, 2 * 10 = 20, not slot numbers. The stored hour
    // keeps the same announcement from being returned again: the next call gives -1.
    EXPECT_EQ(r.ret, 20);  // slot 10 is announced, once
    EXPECT_EQ(state.iLastPushHour, 20);
    EXPECT_EQ(at(clock(21, 30), false).ret, -1);
}

TEST_F(TimetableTest, VipPlayerGetsEverySlot) {
    const Result r = at(clock(21, 30), true);
    EXPECT_EQ(r.next, 11);
    EXPECT_EQ(r.prev, 10);
}

TEST_F(TimetableTest, ClaimedSlotCountsDownToTheNext) {
    state.lBeforeLowTime = static_cast<int32_t>(clock(20, 5));  // slot 10 claimed at 20:05
    Result r = at(clock(21, 30), true);
    EXPECT_FALSE(r.can);
    EXPECT_EQ(r.left, 30 * 60);  // to 22:00
    // Once the current slot is claimed, the amounts shown are those of the next one, slot 11 with
    // 100 * 12 = 1200.
    EXPECT_EQ(r.gold, 1200);
    // Not VIP: the next slot is tomorrow's 00:00.
    r = at(clock(21, 30), false);
    EXPECT_FALSE(r.can);
    EXPECT_EQ(r.left, 2 * 3600 + 30 * 60);
    EXPECT_EQ(r.gold, 100);
    // Just after midnight slot 0 is open; yesterday's claim does not cover it.
    r = at(clock(24, 10), false);
    // clock(24, 10) runs past the date and is 00:10 of the next day. prev and next are slot
    // numbers, so the slot after 0 for this player is 2 at 04:00; slot 1 at 02:00 is passed over.
    EXPECT_EQ(r.prev, 0);
    EXPECT_EQ(r.next, 2);
    EXPECT_TRUE(r.can);
}

TEST_F(TimetableTest, NeverClaimedMeansThePreviousSlotIsClaimableAtAnyHour) {
    for (int hh = 0; hh < 24; ++hh) {
        for (bool vip : {false, true}) {
            // Each pass needs a fresh state, or the announcement hour left by an earlier pass
            // would carry over.
            state = LowReceiveState{};
            const Result r = at(clock(hh, 45), vip);
            EXPECT_TRUE(r.can) << hh << (vip ? " vip" : "");
            EXPECT_EQ(r.left, 0) << hh;
            if (!vip) {
                EXPECT_FALSE(LowReceiveTimetable::isVipOnly(r.prev)) << hh;
            }
        }
    }
}

TEST_F(TimetableTest, ClaimPaysTheOfferedSlotOnce) {
    FakeHost host;
    const int64_t coins = host.m_status.lUserScore;
    // 21:30, not VIP: slot 10 (20:00) is claimable with 1100 coins and 10 pearls.
    ASSERT_TRUE(LowReceiveTimetable::claimAt(host, clock(21, 30), state, false, 10));
    EXPECT_EQ(host.m_status.lUserScore, coins + 1100);
    EXPECT_EQ(host.m_status.lUserPearl, 10);
    EXPECT_EQ(state.lBeforeLowTime, clock(21, 30));
    EXPECT_EQ(LocalDataUtil::getLowReceive(), clock(21, 30));
    EXPECT_EQ(LocalDataUtil::getObject(StoreKeys::kLowReceive), std::to_string(clock(21, 30)));
    ASSERT_EQ(host.m_sent.size(), 1u);  // the timetable again, with the claim
    EXPECT_EQ(host.m_sent[0].wSubCmdID, SUB_S_LOW_RECEIVE_INFO);
    EXPECT_EQ(host.m_sent[0].as<CMD_S_LowReceiveInfo>().lBeforeLowTime, clock(21, 30));
    // The screen now counts down to tomorrow's 00:00.
    const Result after = at(clock(21, 31), false);
    EXPECT_FALSE(after.can);
    EXPECT_EQ(after.left, 2 * 3600 + 29 * 60);

    // A second claim of the same slot, later the same evening, pays nothing.
    engine::ScopedLogCapture log;
    // At 23:00 slot 11 has begun, but not for this player, so slot 10 is still the current one and
    // its claim at 21:30 holds.
    EXPECT_FALSE(LowReceiveTimetable::claimAt(host, clock(23, 0), state, false, 10));
    EXPECT_EQ(host.m_status.lUserScore, coins + 1100);
    EXPECT_EQ(host.m_sent.size(), 1u);
    EXPECT_TRUE(log.contains("timetable claim refused"));
    // After midnight slot 0 is due and pays its own amounts.
    EXPECT_TRUE(LowReceiveTimetable::claimAt(host, clock(24, 5), state, false, 0));
    EXPECT_EQ(host.m_status.lUserScore, coins + 1100 + 100);
}

TEST_F(TimetableTest, ClaimRefusedWhenNothingIsDueOrTheSlotIsStale) {
    // claimedAt is the time of the last claim, 0 for none. In the second and third rows slot 10
    // could be claimed, so asking for 11 is the only reason to refuse.
    struct Case {
        const char* what;
        long now;
        int32_t claimedAt;
        bool vip;
        int slot;
    };
    const Case cases[] = {
        {"already claimed this slot", clock(21, 30), static_cast<int32_t>(clock(20, 1)), false, 10},
        {"a slot other than the claimable one", clock(21, 30), 0, false, 11},
        {"a VIP-only slot for a player who is not VIP", clock(22, 30), 0, false, 11},
        {"a slot number off the timetable", clock(21, 30), 0, true, 200},
        {"no network time", 0, 0, true, 10},
    };
    for (const Case& c : cases) {
        FakeHost host;
        const int64_t coins = host.m_status.lUserScore;
        state = LowReceiveState{};
        // The same time goes into the state and the store so that the checks below can show that a
        // refusal changes neither.
        state.lBeforeLowTime = c.claimedAt;
        LocalDataUtil::setLowReceive(c.claimedAt);
        EXPECT_FALSE(LowReceiveTimetable::claimAt(host, c.now, state, c.vip, c.slot)) << c.what;
        EXPECT_EQ(host.m_status.lUserScore, coins) << c.what;
        EXPECT_EQ(host.m_status.lUserPearl, 0) << c.what;
        EXPECT_EQ(state.lBeforeLowTime, c.claimedAt) << c.what;
        EXPECT_EQ(LocalDataUtil::getLowReceive(), c.claimedAt) << c.what;
        EXPECT_TRUE(host.m_sent.empty()) << c.what;
    }
}

TEST_F(TimetableTest, ClaimLeavesTheAnnouncementAlone) {
    FakeHost host;
    ASSERT_TRUE(LowReceiveTimetable::claimAt(host, clock(20, 10), state, false, 10));
    EXPECT_EQ(state.iLastPushHour, 0);
}

TEST_F(TimetableTest, IdleWithoutNetworkTime) {
    int left = 7;
    long gold = 7;
    long pearl = 7;
    int prev = 0;
    int next = 0;
    // Starts as true so that the check below proves the call writes false even when it has no time
    // to work with.
    bool can = true;
    EXPECT_EQ(
        LowReceiveTimetable::getNextLowReceive(state, true, left, gold, pearl, prev, next, can),
        -1);
    EXPECT_FALSE(can);
    FakeHost host;
    LowReceiveTimetable::LowReceiveServerTimeCallback(host, 0);
    EXPECT_TRUE(host.m_sent.empty());
    LowReceiveTimetable::LowReceiveServerTimeCallbackAt(host, kNoon, 1234);
    ASSERT_EQ(host.m_sent.size(), 1u);
    const auto info = host.m_sent[0].as<CMD_S_LowReceiveInfo>();
    EXPECT_EQ(info.lBeforeLowTime, 1234);
    EXPECT_EQ(info.cbHour[11], 22);
    EXPECT_EQ(info.lGold[11], 1200);
    EXPECT_EQ(info.lPearl[3], 3);
}

TEST_F(CreditRequestsTest, PriceTextFromTheFirstProduct) {
    // 100 points are worth 1 unit of local money, so 600 points read as $6 and 599 as $5.99; a
    // whole amount is written without decimals.
    PayHelper::setPayInfo({MoneyPoint{100.0f, 1.0f, "$"}});
    PayPriceText price;
    EXPECT_EQ(price.getGGPayRmbShow(600), "$6");
    EXPECT_EQ(price.getGGPayRmbShow(599), "$5.99");
    EXPECT_FLOAT_EQ(price.getRate(), 100.0f);
    PayHelper::setPayInfo({MoneyPoint{100.0f, 1.0f, "Rp.long-currency-tag "}});
    EXPECT_EQ(price.getGGPayRmbShow(12345), "Rp.long-currency-tag 123.45");
}

TEST_F(CreditRequestsTest, PayIniIsRead) {
    m_dir.write("pay_test.ini", "[0]\nPOINT=500\nLOCAL_POINT=250\nTAG=EUR\n[1]\nPOINT=9\n");
    // Lets the bare file name be found in the test's directory. FileUtils is shared by the whole
    // process, so the path is taken out again at the end.
    engine::FileUtils::getInstance().setSearchPaths({m_dir.path()});
    ASSERT_TRUE(PayHelper::loadPayInfo("pay_test.ini", true));
    const MoneyPoint first = PayHelper::getMoneyPoint(0);
    EXPECT_FLOAT_EQ(first.fPoint, 500.0f);  // a plain number, not a percent
    EXPECT_FLOAT_EQ(first.fLocalPoint, 250.0f);
    EXPECT_EQ(first.strTag, "EUR");
    const MoneyPoint second = PayHelper::getMoneyPoint(1);
    EXPECT_FLOAT_EQ(second.fPoint, 9.0f);
    EXPECT_FLOAT_EQ(second.fLocalPoint, 0.0f);
    EXPECT_EQ(PayHelper::getMoneyPoint(10).strTag, "");
    PayPriceText price;
    // 3 * 250 / 500 = 1.5, written with two decimals because it is not whole.
    EXPECT_EQ(price.getGGPayRmbShow(3), "EUR1.50");
    engine::FileUtils::getInstance().setSearchPaths({});
}

TEST_F(CreditRequestsTest, PayIniPricesThatAreNotFiniteAmountsAreRefused) {
    m_dir.write("pay_test.ini",
                "[0]\nPOINT=inf\nLOCAL_POINT=99999999999999999999\n[1]\nPOINT=nan\n"
                "[2]\nPOINT=-3\n[3]\nPOINT=1e400\n[4]\nPOINT=4.5\n");
    engine::FileUtils::getInstance().setSearchPaths({m_dir.path()});
    engine::ScopedLogCapture log;
    // A refused value does not fail the load: it reads as 0, and section [4] after it still gives
    // 4.5.
    ASSERT_TRUE(PayHelper::loadPayInfo("pay_test.ini", true));
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(PayHelper::getMoneyPoint(i).fPoint, 0.0f) << i;
    EXPECT_FLOAT_EQ(PayHelper::getMoneyPoint(0).fLocalPoint, 0.0f);
    EXPECT_FLOAT_EQ(PayHelper::getMoneyPoint(4).fPoint, 4.5f);
    EXPECT_EQ(log.countContaining("pay_test.ini [0] POINT=inf: not a number from 0 to"), 1);
    EXPECT_EQ(log.countContaining("pay_test.ini [0] LOCAL_POINT=99999999999999999999"), 1);
    // The count is five because "LOCAL_POINT=" contains "POINT=" too: inf, the long number, nan,
    // -3 and 1e400 are reported, 4.5 is not.
    EXPECT_EQ(log.countContaining("POINT="), 5);
    engine::FileUtils::getInstance().setSearchPaths({});
}

}  // namespace
