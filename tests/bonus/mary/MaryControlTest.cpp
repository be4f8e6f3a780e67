// The slot-ring draw: one round, the whole list of rounds over many seeds,
// and request 124 paying it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Classes/bonus/mary/MaryCome.h"
#include "Classes/bonus/mary/MaryControl.h"
#include "Classes/core/ServerRand.h"
#include "bonus/mary/MaryTestSupport.h"
#include "engine/platform/Log.h"
#include "server/accounts/AccountsFixture.h"

namespace {

using FishSpace::MaryConfig;
using FishSpace::MaryControl;
using FishSpace::MaryItem;

// The exit's type in SampleConfig: it stands at ring positions 8 and 18, weighs 700 and has
// multiple 0.
constexpr uint8_t kExit = 74;

class MaryControlTest : public accounts_test::AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        // The controls are set up first, because SetPool writes through the house record that
        // GetHouse() returns.
        m_host.initContral();
        SetPool(100000000);  // rich enough for any game
    }
    // The house keeps its balances in thousandths of a coin, so 3000 coins are stored as 3000000.
    // Slot 3 is the pool that the slot ring pays from, and PoolMilli reads the same slot back
    // without converting.
    void SetPool(int64_t coins) { m_host.m_contral.GetHouse()->lHouse[3] = coins * 1000; }
    int64_t PoolMilli() const { return m_host.m_contral.getHouseBalance(3); }

    accounts_test::FakeHost m_host;
};

TEST_F(MaryControlTest, ReelsPayTheirCountTimesTheItemsMultiple) {
    MaryControl mary(marytest::SampleConfig(), "fish_config.ini");
    // Sets the cell score to 20, which the last check multiplies by. CheckOdd itself returns a
    // plain multiple that the cell score does not enter.
    ASSERT_TRUE(mary.Active(20));
    struct Case {
        uint8_t type;
        uint8_t reels[4];
        long odd;
    };
    // The expected value is the number of reels equal to the type, times that item's multiple in
    // SampleConfig: type 3 on four reels gives 4 * 2 = 8, type 18 on one reel gives 1 * 50 = 50. A
    // type that is not among the items gives 0 even when reels carry it.
    const Case cases[] = {
        {6, {6, 6, 3, 9}, 10},      // multiple 5, two reels: 200 coins at cell score 20
        {3, {3, 3, 3, 3}, 8},       // all four reels
        {18, {18, 3, 3, 3}, 50},    // the top item once
        {9, {3, 6, 12, 15}, 0},     // no reel
        {kExit, {3, 6, 9, 12}, 0},  // the exit pays nothing
        {99, {99, 99, 0, 0}, 0},    // no item of that type
    };
    for (const Case& c : cases) {
        // Without the cast a uint8_t would be printed as a character.
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(mary.CheckOdd(c.type, c.reels), c.odd);
    }
    EXPECT_EQ(mary.CheckOdd(6, cases[0].reels) * mary.getCellScore(), 200);
}

TEST_F(MaryControlTest, RingCellsOfAType) {
    MaryControl mary(marytest::SampleConfig(), "fish_config.ini");
    ServerSrand48(7);
    for (int i = 0; i < 50; ++i) {
        // The answer is a position on the ring, 0 to 19, found without any game pending. The
        // prizes of a drawn list carry the same position plus 60.
        const uint16_t cell = mary.GetItemIndex(kExit);
        EXPECT_TRUE(cell == 8 || cell == 18) << cell;
        EXPECT_EQ(mary.GetItemIndex(18) % 10, 0);  // cells 0 and 10
    }
    // Capturing starts after the loop, so the line can only come from the lookup below. Position 0
    // is also a genuine answer for type 18, so the log line is what tells an unknown type apart.
    engine::ScopedLogCapture log;
    EXPECT_EQ(mary.GetItemIndex(99), 0);
    EXPECT_TRUE(log.contains("vcItem.size() == 0"));
}

TEST_F(MaryControlTest, PendingGameAndItsCellScore) {
    MaryControl mary(marytest::SampleConfig(), "fish_config.ini");
    EXPECT_FALSE(mary.isActive());
    // The outputs start with values other than the expected ones, so the zeros and the true below
    // prove that GetCellItem wrote them.
    uint16_t cell = 1;
    bool end = false;
    long win = 1;
    uint8_t reels[4] = {1, 1, 1, 1};
    mary.GetCellItem(cell, end, win, reels);  // nothing pending: an empty exit
    EXPECT_TRUE(end);
    EXPECT_EQ(cell, 0);
    EXPECT_EQ(win, 0);
    EXPECT_EQ(reels[0], 0);

    {
        engine::ScopedLogCapture log;
        EXPECT_FALSE(mary.Active(0));  // a base multiple below 1 is no game
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_TRUE(mary.Active(20));
    EXPECT_EQ(mary.item(0).cbFishType, 3);
    EXPECT_EQ(mary.item(6).wRate, 700);
    EXPECT_FALSE(mary.Active(500));  // a second win while pending changes nothing
    EXPECT_EQ(mary.getCellScore(), 20);
    // Clears the pending game and its cell score together. The loops over seeds depend on this,
    // since Active refuses a new game while one is pending.
    mary.reset();
    EXPECT_FALSE(mary.isActive());
    EXPECT_EQ(mary.getCellScore(), 0);
}

TEST_F(MaryControlTest, ItemsAreDrawnByWeight) {
    MaryConfig cfg = marytest::SampleConfig();
    // With every other weight at 0 and item 4 holding the full 10000, each draw has to give type
    // 15, whatever the seed.
    for (MaryItem& item : cfg.item) item.wRate = 0;
    cfg.item[4].wRate = 10000;
    MaryControl only(cfg, "fish_config.ini");
    ASSERT_TRUE(only.Active(1));
    ServerSrand48(3);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(only.RandItem(), 15);

    MaryControl sample(marytest::SampleConfig(), "fish_config.ini");
    ASSERT_TRUE(sample.Active(1));
    ServerSrand48(5);
    int exits = 0;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) exits += sample.RandItem() == kExit ? 1 : 0;
    // The seven weights of the sample add up to 10000 and the exit has 700 of them, hence 0.07.
    // Over 100000 draws the standard deviation is about 0.0008, so the tolerance is roughly six
    // times that, and the fixed seed makes the result repeatable.
    EXPECT_NEAR(exits / static_cast<double>(kDraws), 0.07, 0.005);
}

// One setting of the game: rounds goes into wRound, mini into wMiniMulity as a multiple of the
// cell score, and cellScore into Active.
struct GameCase {
    const char* name;
    uint16_t rounds;
    uint16_t mini;
    long cellScore;
};

// The rules every drawn list keeps, whatever the seed.
void CheckList(const MaryControl& mary, const GameCase& g, const CMD_S_MaryResult& r, long sum) {
    const MaryConfig& cfg = mary.config();
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller has to
    // look at HasFatalFailure afterwards. The count is checked first because the code below
    // indexes prize[] with it.
    ASSERT_GE(r.wCount, 1);
    ASSERT_LE(r.wCount, g.rounds);
    long total = 0;
    int idle = 0;
    for (int i = 0; i < r.wCount; ++i) {
        const MaryPrize& p = r.prize[i];
        ASSERT_GE(p.wCellIndex, 60);
        ASSERT_LT(p.wCellIndex, 80);
        // Taking 60 off the cell index gives the ring position: cell 68 is position 8, the exit.
        const uint8_t type = cfg.cbRing[p.wCellIndex - 60];
        long count = 0;
        for (uint8_t reel : p.cbFishType) {
            bool plainItem = false;
            // Items 0 to 5 are the paying ones and item 6 is the exit, so no reel may ever show
            // type 74.
            for (int k = 0; k < 6; ++k) plainItem = plainItem || cfg.item[k].cbFishType == reel;
            EXPECT_TRUE(plainItem) << "reel type " << static_cast<int>(reel);
            count += reel == type ? 1 : 0;
        }
        // The win is worked out again from the reels: type 12 on two reels at cell score 20 must
        // be 2 * 20 * 20 = 800. An exit comes to 0, as no reel can match it.
        EXPECT_EQ(p.lWinScore, count * mary.GetMulity(type) * g.cellScore);
        if (type == kExit) {
            EXPECT_EQ(i, r.wCount - 1) << "the exit ends the list";
            // At this point total holds only the rounds before the exit. With a minimum of 30 and
            // cell score 20, at least 600 coins must have been won before an exit may appear.
            EXPECT_GE(total / g.cellScore, g.mini) << "an exit below the minimum";
        }
        // The run of empty rounds includes the current one, so two in a row pass the check below
        // and a third fails. The last two rounds are left out of it, which means a game of two
        // rounds is not checked at all.
        idle = p.lWinScore == 0 ? idle + 1 : 0;
        // Only the forced exit at the end may follow two empty rounds.
        if (i < g.rounds - 2 && type != kExit) {
            EXPECT_LE(idle, 2) << "round " << i;
        }
        total += p.lWinScore;
    }
    EXPECT_EQ(sum, total);
    // The total won before the last round decides here, because a win in the last round comes too
    // late to allow an exit.
    const MaryPrize& last = r.prize[r.wCount - 1];
    if (r.wCount == g.rounds && cfg.cbRing[last.wCellIndex - 60] != kExit) {
        // No exit in a full list: the minimum was not reached when it was due.
        EXPECT_LT((total - last.lWinScore) / g.cellScore, g.mini);
    }
    const MaryPrize zero{};
    for (int i = r.wCount; i < 50; ++i)
        ASSERT_EQ(std::memcmp(&r.prize[i], &zero, sizeof zero), 0) << "slot " << i;
}

TEST_F(MaryControlTest, DrawnListsKeepTheRulesOverSeeds) {
    // The cases set the length of the game against its minimum. With minimum 0 the exit may come
    // in the first round, with ten rounds a minimum of 30 may not be reached in time, and fifty
    // rounds can fill all 50 prize slots of the message.
    const GameCase games[] = {
        {"shipped", 30, 30, 20},
        {"ten rounds", 10, 30, 20},
        {"ten rounds, low minimum", 10, 10, 20},
        {"no minimum", 30, 0, 1},
        {"two rounds", 2, 0, 100},
        {"fifty rounds, high minimum", 50, 200, 7},
    };
    for (const GameCase& g : games) {
        SCOPED_TRACE(g.name);
        MaryConfig cfg = marytest::SampleConfig();
        cfg.wRound = g.rounds;
        cfg.wMiniMulity = g.mini;
        MaryControl mary(cfg, "fish_config.ini");
        int exits = 0;
        for (long seed = 1; seed <= 300; ++seed) {
            SCOPED_TRACE(seed);
            // Seeding right before the game makes each list depend on its seed alone, so a failure
            // can be repeated from the traced number.
            ServerSrand48(seed);
            ASSERT_TRUE(mary.Active(g.cellScore));
            CMD_S_MaryResult r;
            const long sum = mary.BuildRounds(m_host.m_contral, r);
            CheckList(mary, g, r, sum);
            exits += cfg.cbRing[r.prize[r.wCount - 1].wCellIndex - 60] == kExit ? 1 : 0;
            mary.reset();
            // A fatal failure inside CheckList only returned from the helper. Stopping here keeps
            // the remaining seeds from adding to the same report.
            if (HasFatalFailure()) return;
        }
        // Without at least one exit, the rules for it in CheckList would never have been tried.
        EXPECT_GT(exits, 0) << "some games end on the exit";
    }
}

TEST_F(MaryControlTest, AnEmptyPoolEndsTheGameAtItsFirstWin) {
    MaryConfig cfg = marytest::SampleConfig();
    // An exit needs the minimum to have been reached. With nothing won at all, only a minimum of 0
    // lets the game end on one.
    cfg.wMiniMulity = 0;
    MaryControl mary(cfg, "fish_config.ini");
    SetPool(0);
    for (long seed = 1; seed <= 50; ++seed) {
        ServerSrand48(seed);
        ASSERT_TRUE(mary.Active(10));
        CMD_S_MaryResult r;
        // The first win is more than the pool holds: dropped, then the exit.
        EXPECT_EQ(mary.BuildRounds(m_host.m_contral, r), 0);
        ASSERT_GE(r.wCount, 1);
        for (int i = 0; i < r.wCount; ++i) EXPECT_EQ(r.prize[i].lWinScore, 0);
        EXPECT_EQ(cfg.cbRing[r.prize[r.wCount - 1].wCellIndex - 60], kExit);
        mary.reset();
    }
}

TEST_F(MaryControlTest, OnceTheMinimumIsMetTheGamePaysNoMoreThanPoolThreeHolds) {
    MaryControl mary(marytest::SampleConfig(), "fish_config.ini");  // minimum 30
    constexpr long kCell = 10;
    int limited = 0;
    for (long seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        // 300 cell scores: more than the minimum plus any one round (200).
        SetPool(300 * kCell);
        ServerSrand48(seed);
        ASSERT_TRUE(mary.Active(kCell));
        CMD_S_MaryResult r;
        const long sum = mary.BuildRounds(m_host.m_contral, r);
        EXPECT_LE(sum, 300 * kCell);
        EXPECT_GE(sum, 30 * kCell);
        // A total above 2000 coins leaves less than 1000 in the pool, which is below the dearest
        // round. Such games show that the upper limit was really put to use.
        limited += sum > 200 * kCell ? 1 : 0;
        mary.reset();
    }
    EXPECT_GT(limited, 0) << "some games run into the pool";
}

TEST_F(MaryControlTest, AMinimumNoWinCanReachStopsAfterBoundedDraws) {
    MaryConfig cfg = marytest::SampleConfig();
    // With every multiple at 0 no round can win, so the minimum of 1 is never reached and no exit
    // is allowed. A third empty round would break the rule on empty runs, so every further draw is
    // refused and only a bound on the draws can end the loop.
    for (MaryItem& item : cfg.item) item.wMulity = 0;
    cfg.wMiniMulity = 1;
    MaryControl mary(cfg, "fish_config.ini");
    ASSERT_TRUE(mary.usable());
    ASSERT_TRUE(mary.Active(10));
    ServerSrand48(11);
    engine::ScopedLogCapture log;
    CMD_S_MaryResult r;
    EXPECT_EQ(mary.BuildRounds(m_host.m_contral, r), 0);
    EXPECT_EQ(r.wCount, 2);  // two empty rounds kept, every later draw taken back
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(MaryControlTest, RequestPaysTheWholeTotalOnceAndFromPoolThree) {
    MaryControl mary(marytest::SampleConfig(), "fish_config.ini");
    ServerSrand48(99);
    ASSERT_TRUE(mary.Active(20));
    // Both balances are read before the request, as the payment moves the same total from one to
    // the other.
    const int64_t coins = m_host.m_status.lUserScore;
    const int64_t pool = PoolMilli();
    EXPECT_EQ(FishSpace::MaryCome(mary, m_host), 1);
    ASSERT_EQ(m_host.m_sent.size(), 1u);
    const accounts_test::SentMessage& sent = m_host.m_sent[0];
    EXPECT_EQ(sent.wSubCmdID, SUB_S_MARY_RESULT);
    // The message has a fixed length whatever the number of rounds: 4 bytes in front and 50 prizes
    // of 12 bytes each.
    ASSERT_EQ(sent.bytes.size(), 604u);
    const auto r = sent.as<CMD_S_MaryResult>();
    uint16_t count = 0;
    // Count and wins are read from the raw bytes as well, so a change in the layout of the struct
    // fails here even if writer and reader still agree with each other.
    std::memcpy(&count, sent.bytes.data(), 2);
    EXPECT_EQ(count, r.wCount);
    long total = 0;
    for (int i = 0; i < r.wCount; ++i) {
        int32_t win = 0;
        // The win is the last 4 bytes of its 12-byte prize: for the third prize, i = 2, it starts
        // at byte 4 + 24 + 8 = 36.
        std::memcpy(&win, sent.bytes.data() + 4 + 12 * i + 8, 4);  // lWinScore on the wire
        total += win;
    }
    EXPECT_GT(total, 0);
    EXPECT_EQ(m_host.m_status.lUserScore, coins + total);
    EXPECT_EQ(PoolMilli(), pool - total * 1000);
    EXPECT_FALSE(mary.isActive());

    // Asked again with nothing pending: an empty answer, nothing paid.
    m_host.m_sent.clear();
    EXPECT_EQ(FishSpace::MaryCome(mary, m_host), 1);
    ASSERT_EQ(m_host.m_sent.size(), 1u);
    EXPECT_EQ(m_host.m_sent[0].bytes, std::vector<unsigned char>(604, 0));
    EXPECT_EQ(m_host.m_status.lUserScore, coins + total);
}

}  // namespace
