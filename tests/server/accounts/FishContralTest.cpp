#include <gtest/gtest.h>

#include <string>

#include "AccountsFixture.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/ServerRand.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/accounts/PayHelper.h"
#include "engine/platform/Log.h"

using namespace accounts_test;

namespace {

class FishContralTest : public AccountsTest {
protected:
    // A profit control on a private configuration, initialised from an empty store.
    void SetUp() override {
        AccountsTest::SetUp();
        applySampleConfig(*m_cfg.getSysCfg(), *m_cfg.getHouseCfg(), *m_cfg.getBigFishCfg());
        m_contral.init(&m_cfg);
    }

    int64_t balance(uint8_t i) const { return m_contral.getHouseBalance(i); }

    ServerConfig m_cfg;
    FishContral m_contral;
};

TEST_F(FishContralTest, PumpIsOneMinusTheSharesInSinglePrecision) {
    EXPECT_EQ(m_contral.GetPumpP(), 0.949999988f);
    EXPECT_FLOAT_EQ(m_contral.GetLastP(2, 10, false), 0.949999988f);
    EXPECT_EQ(m_contral.GetLastP(2, 10, true), 0.0f);
}

TEST_F(FishContralTest, ShotOfHundredFeedsThreePoolsOneCoinEach) {
    const int64_t before[4] = {balance(0), balance(1), balance(2), balance(3)};
    m_contral.shotScore(100);
    EXPECT_EQ(balance(0) - before[0], 1000);
    EXPECT_EQ(balance(1) - before[1], 1000);
    EXPECT_EQ(balance(2) - before[2], 1000);
    EXPECT_EQ(balance(3) - before[3], 0);
    EXPECT_EQ(m_contral.getAcc(2), 1);
    EXPECT_EQ(m_contral.getFlopChestAcc(), 1);
    EXPECT_EQ(m_contral.GetAccumulate()->lPlay, 100);
}

TEST_F(FishContralTest, FloatAddOnLargeBalanceMovesInFloatSteps) {
    m_contral.clearAcc(0);
    m_contral.addAcc(100000000.0f, 0);  // 1e11 thousandths: float spacing is 8192 there
    const int64_t big = m_contral.GetAccumulate()->lUserAcc;
    EXPECT_EQ(big, 99999997952LL);
    m_contral.addAcc(1.0f, 0);  // one coin is below the precision: no change
    EXPECT_EQ(m_contral.GetAccumulate()->lUserAcc, big);
    m_contral.subAcc(5, 0);  // 5000 rounds to the nearest step, 8192 below
    EXPECT_EQ(m_contral.GetAccumulate()->lUserAcc, big - 8192);
    // Pool checks and subtractions are exact.
    m_contral.GetHouse()->lHouse[0] = 99999997952LL;
    m_contral.subHouse(1, 0);
    EXPECT_EQ(balance(0), 99999996952LL);
}

TEST_F(FishContralTest, AccountOperationsByIndex) {
    m_contral.clearAcc(1);
    EXPECT_EQ(m_contral.operateAcc(2.5f, 1, 0), 1);
    EXPECT_EQ(m_contral.GetAccumulate()->lHitChestAcc, 2500);
    EXPECT_EQ(m_contral.getHitChestAcc(), 2);
    EXPECT_TRUE(m_contral.checkAcc(2, 1));
    EXPECT_FALSE(m_contral.checkAcc(3, 1));
    EXPECT_EQ(m_contral.subAcc(1, 1), 1);
    EXPECT_EQ(m_contral.GetAccumulate()->lHitChestAcc, 1500);
    EXPECT_EQ(m_contral.operateAcc(1.0f, 4, 0), 0);  // no account 4
    EXPECT_EQ(m_contral.getAcc(4), 0);
    EXPECT_EQ(m_contral.operateAcc(1.0f, 1, 9), 0);  // no operation 9
    m_contral.clearHitChestAcc();
    EXPECT_EQ(m_contral.getHitChestAcc(), 0);
    // Negative accounts divide toward zero.
    m_contral.clearAcc(0);
    m_contral.addAcc(-1.5f, 0);
    EXPECT_EQ(m_contral.getAcc(0), -1);
}

TEST_F(FishContralTest, PoolsByTaskKind) {
    EXPECT_EQ(FishContral::GetHouse(0), 2);
    EXPECT_EQ(FishContral::GetHouse(2), 1);
    EXPECT_EQ(FishContral::GetHouse(6), 255);
    EXPECT_EQ(FishContral::GetHouse(24), 3);
    EXPECT_EQ(FishContral::GetHouse(25), 255);

    const int64_t before[3] = {balance(0), balance(1), balance(2)};
    EXPECT_EQ(m_contral.taskFinish(10, 2), 1);  // double pool: not paid here
    EXPECT_EQ(balance(1), before[1]);
    EXPECT_EQ(m_contral.taskFinish(10, 0), 0);  // bomb pool pays
    EXPECT_EQ(balance(2), before[2] - 10000);
    EXPECT_EQ(m_contral.taskFinish(10, 1), 0);  // many-fish pool pays
    EXPECT_EQ(balance(0), before[0] - 10000);
}

TEST_F(FishContralTest, PoolChecksAndNegativeBalances) {
    engine::ScopedLogCapture log;
    m_contral.GetHouse()->lHouse[1] = 4000;
    EXPECT_TRUE(m_contral.checkHouse(4, 1));
    EXPECT_FALSE(m_contral.checkHouse(5, 1));
    EXPECT_FALSE(m_contral.checkHouse(1, 4));
    EXPECT_EQ(log.countContaining("function:checkHouse"), 1);

    m_contral.doubleFishDead(10);  // half is 5 coins: the pool cannot pay
    EXPECT_EQ(balance(1), 4000);
    m_contral.doubleFishDead(8);
    EXPECT_EQ(balance(1), 0);

    m_contral.subHouse(1, 1);  // the subtraction stands, logged
    EXPECT_EQ(balance(1), -1000);
    EXPECT_EQ(log.countContaining("function:subHouse"), 1);
}

TEST_F(FishContralTest, StepChangeAtThousand) {
    UserFishStatus* s = m_contral.GetUserStatus();
    s->lNextStep = 1000;
    m_contral.GetAccumulate()->lStepAcc = 999 * 1000;
    m_contral.changeUserStep();
    EXPECT_EQ(s->lNextStep, 1000);  // not there yet
    m_contral.GetAccumulate()->lStepAcc = 1000 * 1000;
    m_contral.changeUserStep();
    EXPECT_EQ(s->lLastStep, 1000);
    EXPECT_EQ(s->lOpenStep, 1200);
    EXPECT_EQ(s->lNextStep, 2000);
}

TEST_F(FishContralTest, NewPlayerStepAndOpeningPhase) {
    for (long seed = 1; seed <= 200; ++seed) {
        ServerSrand48(seed);
        const int step = m_contral.randStep();
        ASSERT_GE(step, 100);
        ASSERT_LE(step, 199);
    }
    const UserFishStatus* s = m_contral.GetUserStatus();
    EXPECT_GE(s->lNextStep, 100);
    EXPECT_LE(s->lNextStep, 199);
    // A new player is 2000 coins down (InitCLean), so every shot before the
    // 100th keeps a fish paying up to 2000 open while the budget holds it.
    EXPECT_EQ(m_contral.getAcc(0), -2000);
    for (int shot = 0; shot < 100; ++shot) {
        ASSERT_TRUE(m_contral.checkBigFishOpen(2000, 50)) << "shot " << shot;
        m_contral.GetAccumulate()->lStepAcc += 1000;
    }
    m_contral.GetUserStatus()->lOpenStep = 150;
    m_contral.GetUserStatus()->lNextStep = 180;
    EXPECT_FALSE(m_contral.checkBigFishOpen(2000, 50));  // shot 100: outside the open part
}

TEST_F(FishContralTest, BigFishOpenRules) {
    UserFishStatus* s = m_contral.GetUserStatus();
    Accumulate* a = m_contral.GetAccumulate();
    s->lDayLimit = 10000;
    s->lBigFishSend = 0;
    s->lOpenStep = 1200;
    s->lNextStep = 2000;
    a->lUserAcc = -5000 * 1000;
    a->lStepAcc = 1500 * 1000;

    EXPECT_TRUE(m_contral.checkBigFishOpen(5000, 100));
    EXPECT_FALSE(m_contral.checkBigFishOpen(5001, 100));  // player not down enough
    s->lBigFishSend = 6000;
    EXPECT_FALSE(m_contral.checkBigFishOpen(5000, 100));  // budget exceeded
    s->lBigFishSend = 5000;
    EXPECT_TRUE(m_contral.checkBigFishOpen(5000, 100));  // exactly at the budget
    a->lStepAcc = 1199 * 1000;
    EXPECT_FALSE(m_contral.checkBigFishOpen(5000, 100));  // before the open part
    a->lStepAcc = 2000 * 1000;
    EXPECT_FALSE(m_contral.checkBigFishOpen(5000, 100));  // the next step has begun

    a->lStepAcc = 1500 * 1000;
    s->lBigFishSend = 0;
    EXPECT_FLOAT_EQ(m_contral.GetLastP(50, 100, false), 1.2f);   // 50 x 100 = 5000 open
    EXPECT_FLOAT_EQ(m_contral.GetLastP(39, 100, false), 0.95f);  // not a big fish

    engine::ScopedLogCapture log;
    m_contral.AddBigFishSend(10001);
    EXPECT_EQ(s->lBigFishSend, 10001);
    EXPECT_EQ(log.countContaining("function:AddBigFishSend"), 1);
}

TEST_F(FishContralTest, PlayerAccountFeedOfScoreChanges) {
    m_contral.clearAcc(0);
    m_contral.addUserScoreAcc(1000, 0.5f);  // a purchase at PayRate 50
    EXPECT_EQ(m_contral.getAcc(0), 500);
    m_contral.addUserScoreAcc(-100, 3.0f);  // spending: reduced by BigPump, rate unused
    EXPECT_EQ(m_contral.GetAccumulate()->lUserAcc, 500000 - 95000);
}

TEST_F(FishContralTest, PearlRules) {
    m_contral.GetAccumulate()->lHitChestAcc = 125 * 1000;
    EXPECT_EQ(m_contral.getPearlMulity(), 12);
    EXPECT_FLOAT_EQ(m_contral.GetPearlPump(10000), 0.8f);
    EXPECT_FLOAT_EQ(m_contral.GetPearlPump(500), 0.95f);
    m_cfg.getSysCfg()->PearlRate = 0;
    engine::ScopedLogCapture log;
    // No chest pearls configured reads 0 quietly: a missing configuration is
    // reported once by its loader, not at every chest hit.
    EXPECT_EQ(m_contral.getPearlMulity(), 0);
    EXPECT_FALSE(log.contains("function:getPearlMulity"));
}

TEST_F(FishContralTest, SaveStringHasSeventeenFieldsInOrder) {
    Accumulate* a = m_contral.GetAccumulate();
    UserFishStatus* s = m_contral.GetUserStatus();
    *a = Accumulate{1, 2, 3, 4, 14, 15};
    *s = UserFishStatus{5, 6, 7, 11, 12, 13, 17};
    int64_t* b = m_contral.GetHouse()->lHouse;
    b[0] = 8;
    b[1] = 9;
    b[2] = 10;
    b[3] = 16;
    EXPECT_EQ(m_contral.AccumulateToString(), "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17");

    ASSERT_TRUE(m_contral.CharToAccumulate("-1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|0"));
    EXPECT_EQ(a->lUserAcc, -1);
    EXPECT_EQ(b[3], 16);
    EXPECT_EQ(s->lBaseDayLimit, 11);  // a zero base budget is taken from lDayLimit

    engine::ScopedLogCapture log;
    ASSERT_TRUE(m_contral.CharToAccumulate("100|200"));
    EXPECT_EQ(a->lUserAcc, 100);
    EXPECT_EQ(a->lHitChestAcc, 200);
    EXPECT_EQ(a->lWin, 0);
    EXPECT_EQ(log.countContaining("function:CharToAccumulate"), 15);
    EXPECT_FALSE(m_contral.CharToAccumulate(""));
}

TEST_F(FishContralTest, FirstLoadOpensAccountsAndDrawsTodaysBudget) {
    // SetUp loaded from an empty store: the opening balances are in place.
    EXPECT_EQ(m_contral.GetAccumulate()->lUserAcc, -2000 * 1000);
    EXPECT_EQ(balance(0), 20000 * 1000);
    EXPECT_EQ(balance(1), 10000 * 1000);
    EXPECT_EQ(balance(3), 20000 * 1000);
    const UserFishStatus* s = m_contral.GetUserStatus();
    EXPECT_GE(s->lBaseDayLimit, 20000);
    EXPECT_LE(s->lBaseDayLimit, 50000);
    EXPECT_EQ(s->lDayLimitTime, kNoon);
    EXPECT_EQ(s->lDayLimit, s->lBaseDayLimit);

    char stored[FishContral::kAccumulateTextMax + 1] = {0};
    LocalDataUtil::getAccumulate(stored, sizeof(stored));
    EXPECT_EQ(std::string(stored), m_contral.AccumulateToString());

    // A reload on the same day keeps the state and draws nothing.
    const int64_t base = s->lBaseDayLimit;
    m_contral.GetUserStatus()->lBigFishSend = 77;
    m_contral.WriteAccumulate();
    FishContral again;
    again.init(&m_cfg);
    EXPECT_EQ(again.GetUserStatus()->lBaseDayLimit, base);
    EXPECT_EQ(again.GetUserStatus()->lBigFishSend, 77);
    EXPECT_FALSE(again.CheckAndChangeDayLimit());

    // The next day draws a new budget and stores it.
    advance(kDay);
    EXPECT_TRUE(again.CheckAndChangeDayLimit());
    EXPECT_EQ(again.GetUserStatus()->lDayLimitTime, kNoon + kDay);
    EXPECT_EQ(again.GetUserStatus()->lBigFishSend, 77);  // never reset
}

TEST_F(FishContralTest, PurchaseBonusFromBookkeeping) {
    // Seeded bookkeeping: two active days, 1000 coins bought, last touched yesterday.
    PayHelper::saveBigParams(BigParams{static_cast<int32_t>(kNoon - kDay), 2, 1000});
    // First call of a new day: 1000 / 3 days = 333, x PayBigRate 0.1 = 33.
    EXPECT_EQ(PayHelper::checkAndAddActive(0, 0.1f), 33);
    EXPECT_EQ(PayHelper::checkAndAddActive(0, 0.1f), 0);  // the day is already counted
    // A purchase the same day: (1000 + 2000) / 3 = 1000 -> 100.
    EXPECT_EQ(PayHelper::checkAndAddActive(2000, 0.1f), 100);
    BigParams p{};
    ASSERT_TRUE(PayHelper::loadBigParams(p));
    EXPECT_EQ(p.wActiveDays, 3);
    EXPECT_EQ(p.lTotalGold, 3000);
    EXPECT_EQ(p.lUpdateTime, kNoon);

    // A damaged record with zero days does not divide by zero.
    PayHelper::saveBigParams(BigParams{static_cast<int32_t>(kNoon), 0, 500});
    EXPECT_EQ(PayHelper::checkAndAddActive(500, 0.1f), 100);

    m_contral.GetUserStatus()->lBaseDayLimit = 30000;
    m_contral.AddDayLimit(250);
    EXPECT_EQ(m_contral.GetUserStatus()->lDayLimit, 30250);
}

}  // namespace
