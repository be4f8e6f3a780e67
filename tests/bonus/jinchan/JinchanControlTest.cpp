// The golden-toad rules on a fake server host: the slot arrangement, the
// result fish in each of its modes with seeded draws, the player segments,
// the stored budget and games, and the bet requests it refuses.
#include "Classes/bonus/jinchan/JinchanControl.h"
#include "Classes/core/ServerRand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/core/CMD_Fish.h"
#include "server/accounts/AccountsFixture.h"

namespace {

using accounts_test::FakeHost;
using accounts_test::kDay;
using accounts_test::kNoon;
using Mode = JinchanControl::Mode;

// The shipped arrangement: fish 2, 4, 6, 8 pay 5 times, 12..18 pay 20 times,
// each shown on two cells.
void ApplyBoard(SysCfg& c) {
    // The arrays are paired by index: types[i] pays rates[i] times the bet, so fish 2 pays 5 and
    // fish 12 pays 20. The two groups alternate here on purpose, which gives the slot order
    // something to sort.
    const uint8_t types[8] = {2, 12, 4, 14, 6, 16, 8, 18};
    const uint8_t rates[8] = {5, 20, 5, 20, 5, 20, 5, 20};
    // Cell i and cell i + 8 show the same fish, so a chosen fish has two cells where the result
    // can stop.
    const uint8_t seq[16] = {2, 12, 4, 14, 6, 16, 8, 18, 2, 12, 4, 14, 6, 16, 8, 18};
    std::memcpy(c.fish_type, types, sizeof(types));
    std::memcpy(c.win_rate, rates, sizeof(rates));
    std::memcpy(c.fish_seq, seq, sizeof(seq));
    // With 0 percent in all four segments the pay-little rule stays off, and a test that wants it
    // calls payLittle(100).
    const uint8_t segments[4] = {0, 0, 0, 0};
    std::memcpy(c.user_type_rate, segments, sizeof(segments));
    c.new_limit = 2000;
    c.type_5_rate = 80;
}

// Fixture around one shared configuration. cfg() is edited in place and play() is static, so a
// test steers a game through the configuration, the locally stored data and the random seed, not
// through m_control. m_slots is built once in SetUp; a test that changed fish or rates afterwards
// would have to build it again.
class JinchanControlTest : public accounts_test::AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        // The board has to be in the configuration before Build reads it.
        ApplyBoard(cfg());
        ASSERT_TRUE(JinchanSlots::Build(cfg(), m_slots));
        m_host.m_status.lUserScore = 100000;
        // An installation older than a day unless a test says otherwise.
        installAt(kNoon - 10 * kDay);
    }
    // The install time as the start screen stores it (the setter keeps the first).
    static void installAt(long seconds) {
        // Stored through setObject because some tests call this again after SetUp, and the later
        // time must replace the earlier one. The read-back proves that it did.
        const std::string text = std::to_string(seconds);
        LocalDataUtil::setObject(StoreKeys::kInstall, text.c_str(), text.size());
        ASSERT_EQ(LocalDataUtil::getInstallTime(), seconds);
    }
    static SysCfg& cfg() { return *ServerConfig::sharedCfg(); }
    void payLittle(uint8_t percent) {
        // Every segment gets the same percentage, so the outcome does not depend on which segment
        // the player falls into.
        for (uint8_t& r : cfg().user_type_rate) r = percent;
    }
    // Taking the array by reference fixes its length at 8, so sizeof covers the whole record
    // field. The return value is the handler's: 1 for a bet taken, 0 for one refused.
    int bet(const int32_t (&bets)[8]) {
        CMD_C_JinchanBet rec{};
        std::memcpy(rec.lBet, bets, sizeof(rec.lBet));
        return m_control.OnJinchanBet(&rec, sizeof(rec));
    }
    int open() { return m_control.OnJinchanCome(nullptr, 0); }

    // Declared before m_control, which is constructed from it; members are initialised in
    // declaration order.
    FakeHost m_host;
    JinchanControl m_control{m_host};
    JinchanSlots m_slots;
};

// The configuration lists 2, 12, 4, 14 and so on. The slots gather the 5-times fish into 0..3 and
// the 20-times fish into 4..7, each group keeping its configured order.
TEST_F(JinchanControlTest, SlotsPutTheFiveTimesFishFirstInTheirOrder) {
    const uint8_t types[8] = {2, 4, 6, 8, 12, 14, 16, 18};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(m_slots.cbSlotType[i], types[i]) << i;
        EXPECT_EQ(m_slots.cbSlotMulity[i], i < 4 ? 5 : 20) << i;
    }
    EXPECT_EQ(m_slots.slotOf(14), 5);
    EXPECT_EQ(m_slots.slotOf(99), -1);
}

// Each case breaks one rule of a sound board. Setting win_rate[1] to 5, for instance, moves fish
// 12 into the lower group and leaves five fish against three, while the slots need four and four.
TEST_F(JinchanControlTest, BoardsThatCannotBeBuiltAreRefused) {
    const struct {
        const char* what;
        void (*edit)(SysCfg&);
    } cases[] = {
        {"five fish at 5 times", [](SysCfg& c) { c.win_rate[1] = 5; }},
        {"three fish at 5 times", [](SysCfg& c) { c.win_rate[0] = 20; }},
        {"a fish twice", [](SysCfg& c) { c.fish_type[1] = 2; }},
        {"a cell with another fish", [](SysCfg& c) { c.fish_seq[15] = 99; }},
    };
    for (const auto& c : cases) {
        // The edit goes to a copy, so every case starts from the sound board.
        SysCfg edited = cfg();
        c.edit(edited);
        JinchanSlots slots;
        EXPECT_FALSE(JinchanSlots::Build(edited, slots)) << c.what;
    }
}

// The three ordinary modes, each forced by the configuration, over many
// seeds: the winning cell always shows the chosen fish and the net follows.
TEST_F(JinchanControlTest, ResultFishInEachMode) {
    const struct {
        const char* what;
        // 100 makes the pay-little rule certain and 0 rules it out; only then does type_5_rate
        // matter, where 100 forces the 5-times group and 0 the 20-times group.
        uint8_t payLittle;
        int32_t type5;
        Mode mode;
        int lo, hi;  // slots the mode may choose
    } cases[] = {
        {"pays little", 100, 80, Mode::PayLittle, 7, 7},
        {"five-times group", 0, 100, Mode::LowGroup, 0, 3},
        {"twenty-times group", 0, 0, Mode::HighGroup, 4, 7},
    };
    // 45 coins in all. By slot they would pay 50, 0, 0, 150, 0, 100, 0, 0, so slots 1, 2, 4, 6 and
    // 7 tie for the least, and pay-little takes the last of them, slot 7.
    const int32_t bets[8] = {10, 0, 0, 30, 0, 5, 0, 0};
    for (const auto& c : cases) {
        payLittle(c.payLittle);
        cfg().type_5_rate = c.type5;
        std::set<int> slots;
        for (long seed = 1; seed <= 64; ++seed) {
            ServerSrand48(seed);
            const JinchanControl::Result r = JinchanControl::play(m_slots, bets, kNoon);
            EXPECT_EQ(r.mode, c.mode) << c.what;
            // Segment 3 is what remains for a ten-day-old installation with no purchase and no
            // login days.
            EXPECT_EQ(r.segment, 3) << c.what;
            EXPECT_GE(r.slot, c.lo) << c.what;
            EXPECT_LE(r.slot, c.hi) << c.what;
            ASSERT_GE(r.cell, 0);
            EXPECT_EQ(m_slots.cbBoard[r.cell], m_slots.cbSlotType[r.slot]) << c.what;
            EXPECT_EQ(r.paySlot, r.slot);
            // The whole bet is lost and only the winning slot pays: slot 3 gives 30 x 5 - 45 =
            // 105, slot 7 gives 0 - 45 = -45.
            EXPECT_EQ(r.net, bets[r.slot] * m_slots.cbSlotMulity[r.slot] - 45) << c.what;
            slots.insert(r.slot);
        }
        // The bounds above would also hold if one slot came up every time. This asks that the 64
        // seeds reach every slot of the group: four for the groups, one for pay-little.
        EXPECT_EQ(static_cast<int>(slots.size()), c.hi - c.lo + 1) << c.what;
    }
}

TEST_F(JinchanControlTest, PayingLittleOnOneFishLosesEverything) {
    payLittle(100);
    const int32_t bets[8] = {0, 0, 0, 0, 0, 0, 500, 0};
    ServerSrand48(7);
    const JinchanControl::Result r = JinchanControl::play(m_slots, bets, kNoon);
    EXPECT_EQ(r.mode, Mode::PayLittle);
    EXPECT_EQ(r.slot, 7);  // the last of the slots paying 0
    EXPECT_EQ(r.net, -500);
}

// 100 on a 20-times fish and 50 on a 5-times fish: 2000 paid against 150 bet.
TEST_F(JinchanControlTest, NewInstallationWinsWithinItsBudget) {
    installAt(kNoon - 100);
    const int32_t bets[8] = {50, 0, 0, 0, 100, 0, 0, 0};
    const struct {
        int32_t limit;
        bool wins;
        // A win costs the budget its net, not the payout: 3000 - 1850 = 1150. A limit of 1000
        // cannot cover it, so the budget stays whole and the ordinary rules decide.
        int budgetAfter;
    } cases[] = {{1000, false, 1000}, {3000, true, 1150}};
    for (const auto& c : cases) {
        // No budget and no games played marks a first game, for which play() takes the budget from
        // new_limit.
        LocalDataUtil::setJinchanInfo(0, 0);
        cfg().new_limit = c.limit;
        payLittle(0);
        cfg().type_5_rate = 100;  // the ordinary rule would pick a 5-times fish
        ServerSrand48(3);
        const JinchanControl::Result r = JinchanControl::play(m_slots, bets, kNoon);
        int budget = 0;
        int played = 0;
        LocalDataUtil::getJinchanInfo(budget, played);
        EXPECT_EQ(played, 1) << c.limit;
        EXPECT_EQ(budget, c.budgetAfter) << c.limit;
        EXPECT_EQ(r.segment, 0) << c.limit;
        if (c.wins) {
            EXPECT_EQ(r.mode, Mode::NewPlayer);
            EXPECT_EQ(r.slot, 4);
            EXPECT_EQ(r.net, 1850);
        } else {
            EXPECT_EQ(r.mode, Mode::LowGroup);
        }
    }
}

// Three games are already stored. The budget of 5000 could cover the 1900 net on slot 4, yet it is
// left alone, while the game is still counted and the segment stays 0.
TEST_F(JinchanControlTest, FourthGameOfANewInstallationFollowsTheOrdinaryRules) {
    installAt(kNoon - 3600);
    LocalDataUtil::setJinchanInfo(5000, 3);
    payLittle(100);
    const int32_t bets[8] = {0, 0, 0, 0, 100, 0, 0, 0};
    const JinchanControl::Result r = JinchanControl::play(m_slots, bets, kNoon);
    EXPECT_EQ(r.mode, Mode::PayLittle);
    EXPECT_EQ(r.segment, 0);
    int budget = 0;
    int played = 0;
    LocalDataUtil::getJinchanInfo(budget, played);
    EXPECT_EQ(budget, 5000);
    EXPECT_EQ(played, 4);
}

TEST_F(JinchanControlTest, SegmentsOfOlderInstallations) {
    const struct {
        const char* what;
        long buyAge;  // < 0: no purchase
        // The two login cases place the limit for segment 2 above 14 days and at or below 17. The
        // last case shows that a recent purchase is preferred to many login days.
        const char* landed;
        int segment;
    } cases[] = {
        {"nothing known", -1, "", 3},
        {"bought two days ago", 2 * kDay, "", 1},
        {"bought four days ago", 4 * kDay, "", 3},
        {"17 login days", -1, "1709000000|3|4", 2},
        {"14 login days", -1, "1709000000|7|3", 3},
        {"buyer with many login days", kDay, "1709000000|3|4", 1},
    };
    for (const auto& c : cases) {
        // All cases share one data directory, so a purchase written by an earlier case would still
        // be found by the cases without one.
        std::remove(m_dir.file("buyrecord.dat").c_str());
        if (c.buyAge >= 0) {
            BuyRecordInfo rec{};
            std::strcpy(rec.szOrderNum, "order");
            rec.cbPaid = 1;
            rec.lBuyTime = static_cast<int32_t>(kNoon - c.buyAge);
            ASSERT_TRUE(LocalDataUtil::writeBuyRecord(rec));
        }
        LocalDataUtil::setLanded(c.landed);
        EXPECT_EQ(JinchanControl::userSegment(kNoon), c.segment) << c.what;
    }
}

TEST_F(JinchanControlTest, AGameThroughTheRequests) {
    ASSERT_EQ(open(), 1);
    ASSERT_EQ(m_host.m_sent.size(), 1u);
    EXPECT_EQ(m_host.m_sent[0].wSubCmdID, SUB_S_JINCHAN_START);
    EXPECT_EQ(m_host.m_sent[0].bytes, std::vector<unsigned char>{0});
    // With 100 on every slot any result pays something: 500 - 800 = -300 in the lower group, 2000
    // - 800 = 1200 in the upper.
    const int32_t bets[8] = {100, 100, 100, 100, 100, 100, 100, 100};
    ServerSrand48(11);
    ASSERT_EQ(bet(bets), 1);
    ASSERT_EQ(m_host.m_sent.size(), 2u);
    const auto r = m_host.m_sent[1].as<CMD_S_JinchanResult>();
    ASSERT_GE(r.iCell, 0);
    ASSERT_LT(r.iCell, 16);
    // The answer carries only a cell, so the slot is found again through the fish that cell shows.
    const int slot = m_slots.slotOf(m_slots.cbBoard[r.iCell]);
    EXPECT_EQ(r.lWinScore, 100 * m_slots.cbSlotMulity[slot] - 800);
    EXPECT_EQ(m_host.m_status.lUserScore, 100000 + r.lWinScore);
}

TEST_F(JinchanControlTest, RefusedBetsMoveNoCoinAndSendNothing) {
    // The bets are checked as a sum too: 60000 and 50000 each fit into 100000 coins, but together
    // they do not.
    const struct {
        const char* what;
        bool open;
        int32_t bets[8];
    } cases[] = {
        {"no visit open", false, {100, 0, 0, 0, 0, 0, 0, 0}},
        {"a bet on no fish", true, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"a negative bet", true, {100, -50, 0, 0, 0, 0, 0, 0}},
        {"more than the coins", true, {60000, 0, 0, 0, 0, 0, 0, 50000}},
        {"a bet too large", true, {0, 0, 0, 0, 0, 0, 0, JinchanControl::kMaxBet + 1}},
    };
    for (const auto& c : cases) {
        m_control.close();
        if (c.open) open();
        // Opening a visit sends its own start message, which must not be mistaken for an answer to
        // the bet.
        m_host.m_sent.clear();
        // A game that was played would raise the stored count from 2 to 3.
        LocalDataUtil::setJinchanInfo(7, 2);
        EXPECT_EQ(bet(c.bets), 0) << c.what;
        EXPECT_TRUE(m_host.m_sent.empty()) << c.what;
        EXPECT_EQ(m_host.m_status.lUserScore, 100000) << c.what;
        int budget = 0;
        int played = 0;
        LocalDataUtil::getJinchanInfo(budget, played);
        EXPECT_EQ(played, 2) << c.what;
    }
}

}  // namespace
