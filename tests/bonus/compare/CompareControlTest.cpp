// The compare game's rules on a fake server host: the card draw against
// each guess, the win percentage bands, the stake, the six-win end, taking
// the winnings, and the requests it refuses.
#include "Classes/bonus/compare/CompareControl.h"
#include "Classes/core/ServerRand.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/CMD_Fish.h"
#include "server/accounts/AccountsFixture.h"

namespace {

using accounts_test::FakeHost;

// Plays the compare game's server rules straight through CompareControl, with a fake host that
// holds the player's coins and records each message sent. A typical test fixes the win
// percentages, opens a game with setStart, sends one-byte requests, then reads the return code,
// the last recorded message and the score. The configuration is one shared object, so SetUp writes
// every value these tests depend on before each of them. A 7 is a draw, so tests that need a
// decided card guess again until one comes.
class CompareControlTest : public accounts_test::AccountsTest {
protected:
    // The four win percentages differ so that a test can tell from the number alone which account
    // band was picked. The million coins cover the ordinary stakes, since a guess is refused when
    // the coins are below the stake.
    void SetUp() override {
        AccountsTest::SetUp();
        SysCfg& c = *ServerConfig::sharedCfg();
        c.CompareWin1 = 60;
        c.CompareWin2 = 50;
        c.CompareWin3 = 45;
        c.CompareWin4 = 35;
        c.CompareSection1 = -100000;
        c.CompareSection2 = 0;
        c.CompareSection3 = 100000;
        c.CompareInto = 5000;
        m_host.initContral();
        m_host.m_status.lUserScore = 1000000;
        // Past the installation's first card unless a test says otherwise.
        LocalDataUtil::setCompareNum(10);
    }
    // Giving all four bands the same value makes the outcome independent of the account: 100 makes
    // every decided card a win, 0 makes it a loss.
    void setWin(uint8_t percent) {
        SysCfg& c = *ServerConfig::sharedCfg();
        c.CompareWin1 = c.CompareWin2 = c.CompareWin3 = c.CompareWin4 = percent;
    }
    // addAcc adds to what is there, so the account is cleared first to end at exactly this amount.
    // The float holds whole numbers exactly up to 16,777,216, which covers the values used here.
    void setAccount(long long coins) {
        m_host.m_contral.clearAcc(0);
        m_host.m_contral.addAcc(static_cast<float>(coins), 0);
    }
    // Sends the guess as a one-byte request and passes on the handler's code: 1 when the guess was
    // played, 0 when it was refused.
    int guess(uint8_t g) { return m_compare.OnChooseCompare(&g, 1); }
    // Looks only at the newest message, so the result has to be the last thing the guess sent.
    CMD_S_CompareResult lastResult() const {
        EXPECT_FALSE(m_host.m_sent.empty());
        EXPECT_EQ(m_host.m_sent.back().wSubCmdID, SUB_S_COMPARE_RESULT);
        return m_host.m_sent.back().as<CMD_S_CompareResult>();
    }
    // Guesses until a card other than a 7 comes; its result.
    CMD_S_CompareResult guessPastDraws(uint8_t g) {
        // The bound turns an endless run of draws into a test failure instead of a hang. Repeating
        // is harmless because a draw changes neither stake nor coins.
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(guess(g), 1);
            const CMD_S_CompareResult r = lastResult();
            if (r.cbResult != CompareControl::kDraw) return r;
        }
        ADD_FAILURE() << "only draws";
        return {};
    }

    // Declared before m_compare, which takes a reference to it: members are built in this order
    // and destroyed in reverse, so the host outlives the control.
    FakeHost m_host;
    CompareControl m_compare{m_host};
};

TEST_F(CompareControlTest, CardClassesOfEachRank) {
    // Side 0 is small, 1 is big and 2 is neither. The ranks sit at the edges: 6, 7 and 8 around
    // the draw, 13 and 14 at the top; rank 0 counts as small.
    const struct {
        uint8_t rank;
        uint8_t side;
    } cases[] = {{0, 0}, {1, 0}, {6, 0}, {7, 2}, {8, 1}, {13, 1}, {14, 2}, {15, 2}};
    for (const auto& c : cases) EXPECT_EQ(CompareControl::checkBig(c.rank), c.side) << +c.rank;
}

TEST_F(CompareControlTest, WinPercentFollowsThePlayerAccountBands) {
    // Each lower bound belongs to the band above it: -100001 still gives 60 while -100000 gives
    // 50, -1 gives 50 while 0 gives 45, and 100000 is the first account to give 35.
    const struct {
        long long account;
        uint8_t percent;
    } cases[] = {{-200000, 60}, {-100001, 60}, {-100000, 50}, {-1, 50},
                 {0, 45},       {99999, 45},   {100000, 35},  {5000000, 35}};
    for (const auto& c : cases) {
        setAccount(c.account);
        EXPECT_EQ(m_compare.getCompareWin(), c.percent) << c.account;
    }
}

// Each guess against each way the card can fall, over many seeds: a 7 is a
// draw that changes nothing; otherwise the card lies on the guessed side
// exactly when the guess wins, and the coins follow.
TEST_F(CompareControlTest, EachGuessAgainstEachCardClass) {
    // With percentages of 100 and 0 the winner is certain, so the seed only varies which card is
    // drawn and whether it is a 7.
    const struct {
        uint8_t guess;
        uint8_t percent;
    } cases[] = {{CompareControl::kChooseSmall, 100},
                 {CompareControl::kChooseSmall, 0},
                 {CompareControl::kChooseBig, 100},
                 {CompareControl::kChooseBig, 0}};
    for (const auto& c : cases) {
        setWin(c.percent);
        int draws = 0;
        for (long seed = 1; seed <= 200; ++seed) {
            // A fixed seed for each round makes a failure repeatable.
            ServerSrand48(seed);
            // Each seed gets a fresh game. Without this the stake would double from win to win,
            // the sixth win would close the game, and a loss would leave none open for the next
            // guess.
            m_compare.reset();
            m_compare.setStart(true, 1000);
            m_host.m_sent.clear();
            const long long before = m_host.m_status.lUserScore;
            ASSERT_EQ(guess(c.guess), 1);
            const CMD_S_CompareResult r = lastResult();
            // The card byte keeps the rank in its low four bits and the suit above them, so 0x27
            // is rank 7 of suit 2.
            const uint8_t rank = r.cbWin & 0x0f;
            const uint8_t suit = r.cbWin >> 4;
            EXPECT_GE(suit, 1);
            EXPECT_LE(suit, 4);
            if (rank == 7) {
                ++draws;
                EXPECT_EQ(r.cbResult, CompareControl::kDraw);
                EXPECT_EQ(r.lScore, 0);
                EXPECT_TRUE(m_compare.isStart());
                EXPECT_EQ(m_compare.getCompareScore(), 1000);
                continue;
            }
            const bool won = c.percent == 100;
            // Guesses and sides share the values 0 and 1, so 1 - guess is the opposite side. A big
            // guess (1) that loses must show a card of side 0.
            EXPECT_EQ(CompareControl::checkBig(rank), won ? c.guess : 1 - c.guess) << +rank;
            EXPECT_EQ(r.cbResult, won ? CompareControl::kWon : CompareControl::kLost);
            EXPECT_EQ(r.lScore, won ? 1000 : -1000);
            EXPECT_EQ(m_host.m_status.lUserScore, before + r.lScore);
            EXPECT_EQ(m_compare.isStart(), won);
        }
        // About one card in ten is a 7.
        EXPECT_GT(draws, 5);
        // Over 200 seeds that makes about 20 draws; the accepted range of 6 to 39 is wide enough
        // to allow for chance.
        EXPECT_LT(draws, 40);
    }
}

// At 0 percent a win can only come from the first-card rule, which applies while the stored count
// is 0. The count is expected to be exactly 1 after the first decided card, however many 7s were
// skipped, and the next card obeys the percentage again.
TEST_F(CompareControlTest, FirstCardOfTheInstallationFollowsTheGuess) {
    LocalDataUtil::setCompareNum(0);
    setWin(0);
    m_compare.setStart(true, 1000);
    const CMD_S_CompareResult first = guessPastDraws(CompareControl::kChooseBig);
    EXPECT_EQ(first.cbResult, CompareControl::kWon);
    EXPECT_EQ(LocalDataUtil::getCompareNum(), 1);
    const CMD_S_CompareResult second = guessPastDraws(CompareControl::kChooseBig);
    EXPECT_EQ(second.cbResult, CompareControl::kLost);
    EXPECT_EQ(LocalDataUtil::getCompareNum(), 2);
}

TEST_F(CompareControlTest, StakeIsCappedAndDoublesOnEachWin) {
    setWin(100);
    // The offered 8000 is cut to the configured maximum of 5000, and the confirm answer must
    // report the reduced stake.
    m_compare.setStart(true, 8000);
    EXPECT_EQ(m_compare.getCompareScore(), 5000);
    uint8_t one = 1;
    ASSERT_EQ(m_compare.OnCompareConfirm(&one, 1), 1);
    EXPECT_EQ(m_host.m_sent.back().wSubCmdID, SUB_S_COMPARE_SCORE);
    EXPECT_EQ(m_host.m_sent.back().as<CMD_S_CompareScore>().lScore, 5000);

    EXPECT_EQ(guessPastDraws(CompareControl::kChooseSmall).lScore, 5000);
    // The maximum limits only the opening stake: after a win it doubles to 10000, and the next
    // loss costs that whole amount.
    EXPECT_EQ(m_compare.getCompareScore(), 10000);
    setWin(0);
    const long long before = m_host.m_status.lUserScore;
    EXPECT_EQ(guessPastDraws(CompareControl::kChooseSmall).lScore, -10000);
    EXPECT_EQ(m_host.m_status.lUserScore, before - 10000);
    EXPECT_FALSE(m_compare.isStart());
}

TEST_F(CompareControlTest, SixWinsInARowEndTheGame) {
    setWin(100);
    m_compare.setStart(true, 100);
    const long long before = m_host.m_status.lUserScore;
    for (int k = 1; k <= 6; ++k) {
        ASSERT_TRUE(m_compare.isStart()) << k;
        EXPECT_EQ(guessPastDraws(CompareControl::kChooseBig).cbResult, CompareControl::kWon);
    }
    EXPECT_FALSE(m_compare.isStart());
    // The stakes run 100, 200, 400, 800, 1600, 3200 and each is paid as it is won, 6300 in all,
    // which is 100 times 63.
    EXPECT_EQ(m_host.m_status.lUserScore, before + 100 * 63);
    // Emptied first, so that an empty list afterwards proves the refused guess sent nothing.
    m_host.m_sent.clear();
    EXPECT_EQ(guess(CompareControl::kChooseBig), 0);
    EXPECT_TRUE(m_host.m_sent.empty());
}

TEST_F(CompareControlTest, TakingTheWinningsClosesTheGame) {
    setWin(100);
    m_compare.setStart(true, 100);
    guessPastDraws(CompareControl::kChooseBig);
    guessPastDraws(CompareControl::kChooseSmall);
    // Both wins, 100 and 200, are already in the score here. Leaving therefore must not pay them a
    // second time.
    const long long kept = m_host.m_status.lUserScore;
    // Byte 1 is accepted but keeps the game open; byte 0 closes it.
    uint8_t other = 1;
    EXPECT_EQ(m_compare.OnCompareContinue(&other, 1), 1);
    EXPECT_TRUE(m_compare.isStart());
    uint8_t leave = 0;
    EXPECT_EQ(m_compare.OnCompareContinue(&leave, 1), 1);
    EXPECT_FALSE(m_compare.isStart());
    EXPECT_EQ(m_host.m_status.lUserScore, kept);
}

TEST_F(CompareControlTest, AStakeThatWouldPassTheLimitClosesAfterItsWin) {
    // Raised so that the huge stake is not cut to 5000. Doubling 1,500,000,000 would give
    // 3,000,000,000, more than a signed 32-bit number holds, so the win is paid in full and the
    // game closes instead of going on.
    ServerConfig::sharedCfg()->CompareInto = 2000000000;
    setWin(100);
    m_host.m_status.lUserScore = 2000000000;
    m_compare.setStart(true, 1500000000);
    EXPECT_EQ(guessPastDraws(CompareControl::kChooseBig).lScore, 1500000000);
    EXPECT_FALSE(m_compare.isStart());
    EXPECT_EQ(m_host.m_status.lUserScore, 3500000000LL);
}

TEST_F(CompareControlTest, RefusedRequestsDrawNothingAndMoveNoCoin) {
    struct Case {
        const char* what;
        bool open;
        long long coins;
        uint16_t sub;
        uint8_t byte;
    };
    const Case cases[] = {
        {"guess without a game", false, 100000, SUB_C_CHOOSE_COMPARE, 1},
        {"guess that is neither side", true, 100000, SUB_C_CHOOSE_COMPARE, 2},
        {"guess of none", true, 100000, SUB_C_CHOOSE_COMPARE, 255},
        {"stake above the coins", true, 4999, SUB_C_CHOOSE_COMPARE, 1},
        {"confirm without a game", false, 100000, SUB_C_COMPARE_CONFIRM, 1},
        {"leave without a game", false, 100000, SUB_C_COMPARE_CONTINUE, 0},
    };
    for (const Case& c : cases) {
        m_compare.reset();
        if (c.open) m_compare.setStart(true, 5000);
        // Set after the game is opened, so the short case has a valid 5000 stake and then only
        // 4999 coins to cover it, one too few.
        m_host.m_status.lUserScore = c.coins;
        m_host.m_sent.clear();
        const int num = LocalDataUtil::getCompareNum();
        // Starts as accepted, so a case whose request matches none of the branches below fails
        // instead of passing unnoticed.
        int rc = 1;
        if (c.sub == SUB_C_CHOOSE_COMPARE) rc = m_compare.OnChooseCompare(&c.byte, 1);
        if (c.sub == SUB_C_COMPARE_CONFIRM) rc = m_compare.OnCompareConfirm(&c.byte, 1);
        if (c.sub == SUB_C_COMPARE_CONTINUE) rc = m_compare.OnCompareContinue(&c.byte, 1);
        EXPECT_EQ(rc, 0) << c.what;
        EXPECT_TRUE(m_host.m_sent.empty()) << c.what;
        EXPECT_EQ(m_host.m_status.lUserScore, c.coins) << c.what;
        EXPECT_EQ(LocalDataUtil::getCompareNum(), num) << c.what;
        EXPECT_EQ(m_compare.isStart(), c.open) << c.what;
    }
}

TEST_F(CompareControlTest, NoGameOpensWithoutAStake) {
    m_compare.setStart(true, 0);
    EXPECT_FALSE(m_compare.isStart());
    // A maximum of 0 cuts any stake to 0, so the offered 8000 opens no more than a stake of 0 did.
    ServerConfig::sharedCfg()->CompareInto = 0;
    m_compare.setStart(true, 8000);
    EXPECT_FALSE(m_compare.isStart());
}

}  // namespace
