// Shared set-up of the account tests: a private store and writable directory,
// a test clock in UTC, a seeded generator, the sample ladder and scene
// tables, the sample configuration, and a fake server host.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "Classes/core/ServerConfig.h"
#include "Classes/core/ServerRand.h"
#include "Classes/core/ServerTimer.h"
#include "Classes/server/accounts/AccountsHost.h"
#include "Classes/server/accounts/CreditRequests.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/accounts/UserScoreStatus.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

namespace accounts_test {

// 2024-03-07 12:00:00 UTC.
constexpr long kNoon = 1709812800;
constexpr long kDay = 86400;

// Overwrites the three records with the sample values but keeps the four lHouse balances, so a
// caller that wants an empty house must clear them itself, as SetUp does.
inline void applySampleConfig(SysCfg& sys, HouseCfg& house, BigFishCfg& big) {
    sys = SysCfg{};
    sys.SysPump = 2 / 100.0f;
    sys.BigPump = 5 / 100.0f;
    sys.PearlRate = 10;
    sys.PayBigRate = 10 / 100.0f;
    sys.SceneOutTime = 259200;
    sys.LowSend = 300;
    sys.PearlPump1000 = 10;
    sys.PearlPump10000 = 20;
    const int32_t landed[7] = {500, 800, 1000, 1500, 2000, 2500, 3000};
    std::memcpy(sys.Landed, landed, sizeof(landed));
    sys.InitScore = 1000;
    sys.InitPearl = 10;
    // Slot k falls at hour 2k and pays 100 * (k + 1) coins and k pearls: slot 10 is 20:00 with
    // 1100 coins and 10 pearls. The timetable tests expect exactly these figures.
    for (int k = 0; k < 12; ++k) {
        sys.LowReceiveTime2[k] = static_cast<uint8_t>(2 * k);
        sys.LowReceiveGold[k] = 100 * (k + 1);
        sys.LowReceivePearl[k] = k;
    }
    sys.LowReceivePush[6] = 1;
    sys.LowReceivePush[10] = 1;
    sys.PayRate = 100 / 100.0f;
    const int32_t vip[10] = {0, 10, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
    for (int i = 0; i < 10; ++i) sys.Vip[i] = VipInfo{i, vip[i], 0, 0};

    // The balances are copied out before the record is reset below; after that they would be lost.
    const int64_t balances[4] = {house.lHouse[0], house.lHouse[1], house.lHouse[2],
                                 house.lHouse[3]};
    house = HouseCfg{};
    std::memcpy(house.lHouse, balances, sizeof(balances));
    house.ManyFishPump = 1 / 100.0f;
    house.DoublePump = 1 / 100.0f;
    house.BombPump = 1 / 100.0f;
    house.MaryPump = 0 / 100.0f;
    const int32_t init[4] = {20000, 10000, 20000, 20000};
    std::memcpy(house.Init, init, sizeof(init));

    big = BigFishCfg{};
    big.InitOpenScope[0] = 100;
    big.InitOpenScope[1] = 200;
    big.OpenRate = 0.2f;
    big.NextScopeMulity = 2;
    big.InitCLean = -2000;
    big.AddRateMulity = 20;
    big.BigFishLife = 40;
    big.DayLimit[0] = 20000;
    big.DayLimit[1] = 50000;
}

// Steps stand in rising order, and from multiple 2 up the coin price is 50 times the multiple (20
// costs 1000). The unlock tests rely on 20 following 10 and on its level of 4.
inline std::vector<UnLockCannon> sampleLadder() {
    // multiple, level, pearl price (always 0), coin price, fourth, fifth
    return {{1, 1, 0, 0, 0, 0},      {2, 1, 0, 100, 0, 0},      {5, 2, 0, 250, 0, 0},
            {10, 3, 0, 500, 0, 0},   {20, 4, 0, 1000, 0, 0},    {50, 6, 0, 2500, 0, 0},
            {100, 7, 0, 5000, 0, 0}, {500, 11, 0, 25000, 0, 0}, {1000, 13, 0, 50000, 0, 0}};
}

// The first three columns are the scene number, its pearl price and the cannon multiple it needs:
// scene 3 takes 100 pearls and multiple 20.
inline std::vector<LockScene> sampleScenes() {
    return {{1, 0, 1, 0},     {2, 50, 10, 0},   {3, 100, 20, 0},
            {4, 200, 100, 0}, {5, 300, 300, 0}, {6, 500, 500, 0}};
}

// The process-wide state every account rule reads, set up fresh per test.
class AccountsTest : public ::testing::Test {
protected:
    // The singletons and static members set here outlive a single test, so what a rule reads from
    // them has to be put back before the test body runs.
    void SetUp() override {
        // tzset() makes the C library take up the new TZ, so local-time calculations give the UTC
        // hours the tests write down.
        setenv("TZ", "UTC", 1);
        tzset();
        engine::FileUtils::getInstance().setWritablePath(m_dir.path());
        engine::UserDefault::resetInstance(m_dir.file("store.sqlite"));
        m_clock->setSeconds(kNoon);
        ServerSrand48(12345);
        g_GlobalUnits.setLockInfo(sampleLadder(), sampleScenes());
        g_GlobalUnits.m_cbToll = 1;
        ServerConfig* cfg = ServerConfig::share();
        cfg->loadcfg(false);  // no files here: zeroes the records once
        // Must follow loadcfg(), which zeroes the records on its first call and would wipe the
        // sample values.
        applySampleConfig(*cfg->getSysCfg(), *cfg->getHouseCfg(), *cfg->getBigFishCfg());
        // applySampleConfig() carries the balances over, so coins left by an earlier test are
        // removed here.
        std::memset(cfg->getHouseCfg()->lHouse, 0, sizeof(cfg->getHouseCfg()->lHouse));
        EveryTaskHelper::m_vcLockScene.clear();
        EveryTaskHelper::m_lSceneOutTime = 259200;
    }

    void setNow(long seconds) { m_clock->setSeconds(seconds); }
    void advance(long seconds) { m_clock->advanceSeconds(seconds); }

    fishtest::TempDir m_dir;
    engine::ScopedTestClock m_clock{kNoon};
};

// A notification the host was asked to send.
struct SentMessage {
    uint16_t wSubCmdID;
    std::vector<unsigned char> bytes;

    // Reads the bytes back as the record T. A wrong size is reported but does not stop the test,
    // so the copy takes the smaller of the two sizes and leaves the rest of T zero.
    template <typename T>
    T as() const {
        T value{};
        EXPECT_EQ(bytes.size(), sizeof(T));
        std::memcpy(&value, bytes.data(), bytes.size() < sizeof(T) ? bytes.size() : sizeof(T));
        return value;
    }
};

// FakeTimers refers to the host and FakeHost holds a FakeTimers by value, so the host is declared
// first and OnTimerEvent is defined below both classes.
class FakeHost;

// The server's timer table; timer 500 runs the zero-score relief payment.
class FakeTimers final : public ServerTimer {
public:
    explicit FakeTimers(FakeHost& host) : m_host(host) {}
    void OnTimerEvent(int iTimerID, int iParam) override;

private:
    FakeHost& m_host;
};

// A server stand-in: the score operation as the server runs it (coins,
// experience, pearls, unlocked multiple, player-account feed, save).
class FakeHost final : public AccountsHost {
public:
    FakeHost() : m_timers(*this) {
        m_status.lUserScore = 1000;
        m_status.wLockCannon = 1;
        m_status.wCannon = 1;
    }

    // Creates the profit control on the shared configuration.
    void initContral() { m_contral.init(ServerConfig::share()); }

    UserScoreStatus& hostRecord() override { return m_status; }
    FishContral& hostContral() override { return m_contral; }
    // A wLockCannon of 0 leaves the unlocked multiple as it is. A pearl change counts as a save
    // even without bWrite, while a coin change alone does not.
    void hostUpdateScore(int32_t lScore, int32_t lExp, int32_t lPearl, uint16_t wLockCannon,
                         bool bAccount, bool bWrite, float fRate) override {
        m_status.lExpression += lExp;
        m_status.lChangeScore += lScore;
        m_status.lUserScore += lScore;
        m_status.lUserPearl += lPearl;
        if (wLockCannon != 0) m_status.wLockCannon = wLockCannon;
        if (lPearl != 0 || bWrite) ++m_writes;
        // The null check lets a host whose initContral() was not called take coins without feeding
        // the player account.
        if (lScore != 0 && bAccount && m_contral.GetCfg() != nullptr) {
            m_contral.addUserScoreAcc(lScore, fRate);
        }
        m_lastRate = fRate;
    }
    void hostSend(uint16_t wSubCmdID, const void* pData, uint16_t wDataSize) override {
        const auto* p = static_cast<const unsigned char*>(pData);
        m_sent.push_back({wSubCmdID, std::vector<unsigned char>(p, p + wDataSize)});
    }
    ServerTimer& hostTimers() override { return m_timers; }
    bool hostWriteScore(int) override {
        ++m_writes;
        return true;
    }
    bool hostSuperCannon() const override { return m_bSuper; }
    uint16_t hostSceneLowCannon() const override { return m_wSceneLow; }
    bool hostCannonChangeBlocked() const override { return m_bBlocked; }

    // Runs the server frames for ms milliseconds of game time.
    void runMs(int ms) {
        // Time moves in whole 25 ms frames, so a remainder is rounded up: runMs(30) runs two
        // frames, 50 ms.
        for (int t = 0; t < ms; t += 25) m_timers.UpdateTimer(25.0f);
    }

    UserScoreStatus m_status{};
    FishContral m_contral;
    FakeTimers m_timers;
    std::vector<SentMessage> m_sent;
    int m_writes = 0;
    float m_lastRate = 0.0f;
    bool m_bSuper = false;
    bool m_bBlocked = false;
    uint16_t m_wSceneLow = 1;
};

// The second argument 1 asks for the payment itself, while 0 is a player's request that can start
// or cancel the countdown.
inline void FakeTimers::OnTimerEvent(int iTimerID, int) {
    if (iTimerID == CreditRequests::kLowSendTimer) CreditRequests::OperateLowSend(m_host, 1);
}

}  // namespace accounts_test
