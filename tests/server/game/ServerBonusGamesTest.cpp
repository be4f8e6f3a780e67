// The compare and golden-toad requests reach their rules through the
// server's request table, and leaving the level closes both games.
#include <gtest/gtest.h>

#include "Classes/bonus/compare/CompareControl.h"
#include "Classes/bonus/jinchan/JinchanControl.h"
#include "ServerFixture.h"

namespace fishtest {
namespace {

// The fixture configuration with a compare stake limit and a golden-toad board.
class ServerBonusGamesTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        SysCfg& c = *ServerConfig::sharedCfg();
        c.CompareInto = 5000;
        c.CompareWin1 = c.CompareWin2 = c.CompareWin3 = c.CompareWin4 = 50;
        for (int i = 0; i < 8; ++i) c.win_rate[i] = i < 4 ? 5 : 20;
        for (int i = 0; i < 16; ++i) c.fish_seq[i] = static_cast<uint8_t>(i % 8 + 1);
    }
};

TEST_F(ServerBonusGamesTest, CompareOfferThenAGuessThroughTheRequests) {
    SetRecord(100000, 100, 100);
    m_server->SendCompare(800);
    ASSERT_TRUE(m_server->GetCompareControl()->isStart());
    uint8_t yes = 1;
    ASSERT_EQ(Request(SUB_C_COMPARE_CONFIRM, &yes, 1), 1);
    ASSERT_EQ(m_view.of(SUB_S_COMPARE_SCORE).size(), 1u);
    EXPECT_EQ(Read<CMD_S_CompareScore>(m_view.of(SUB_S_COMPARE_SCORE)[0].bytes).lScore, 800);
    uint8_t big = 1;
    ASSERT_EQ(Request(SUB_C_CHOOSE_COMPARE, &big, 1), 1);
    ASSERT_EQ(m_view.of(SUB_S_COMPARE_RESULT).size(), 1u);
    const auto r = Read<CMD_S_CompareResult>(m_view.of(SUB_S_COMPARE_RESULT)[0].bytes);
    EXPECT_EQ(m_server->getRealScore(), 100000 + r.lScore);
    // An empty request record is refused by the table before the rules.
    EXPECT_EQ(Request(SUB_C_CHOOSE_COMPARE, nullptr, 0), 0);
}

// The offer is only made of a game the compare control opened: a stake that
// works out to 0 (a limit of 0) opens none, and a request for its stake would
// be refused. A game already open stays on offer.
TEST_F(ServerBonusGamesTest, OfferOnlyForAnOpenGame) {
    SetRecord(100000, 100, 100);
    const struct {
        const char* name;
        int32_t limit;
        long long win;
        bool open;
    } cases[] = {
        {"a stake", 5000, 800, true},
        {"a limit of 0", 0, 800, false},
        {"a win of 0", 5000, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_server->GetCompareControl()->reset();
        ServerConfig::sharedCfg()->CompareInto = c.limit;
        EXPECT_EQ(m_server->SendCompare(c.win), c.open);
        EXPECT_EQ(m_server->GetCompareControl()->isStart(), c.open);
    }
    ServerConfig::sharedCfg()->CompareInto = 5000;
    ASSERT_TRUE(m_server->SendCompare(800));
    ServerConfig::sharedCfg()->CompareInto = 0;
    EXPECT_TRUE(m_server->SendCompare(800)) << "the open game is still there";
    EXPECT_EQ(m_server->GetCompareControl()->getCompareScore(), 800);
}

TEST_F(ServerBonusGamesTest, GoldenToadVisitThroughTheRequests) {
    SetRecord(100000, 100, 100);
    CMD_C_JinchanBet bet{};
    bet.lBet[0] = 100;
    EXPECT_EQ(Request(SUB_C_JINCHAN_BET, bet), 0);
    EXPECT_TRUE(m_view.of(SUB_S_JINCHAN_RESULT).empty());
    ASSERT_EQ(Request(SUB_C_JINCHAN_COME, nullptr, 0), 1);
    ASSERT_EQ(m_view.of(SUB_S_JINCHAN_START).size(), 1u);
    ASSERT_EQ(Request(SUB_C_JINCHAN_BET, bet), 1);
    ASSERT_EQ(m_view.of(SUB_S_JINCHAN_RESULT).size(), 1u);
    const auto r = Read<CMD_S_JinchanResult>(m_view.of(SUB_S_JINCHAN_RESULT)[0].bytes);
    EXPECT_EQ(m_server->getRealScore(), 100000 + r.lWinScore);
}

TEST_F(ServerBonusGamesTest, LeavingTheLevelClosesBothGames) {
    SetRecord(100000, 100, 100);
    m_server->SendCompare(800);
    Request(SUB_C_JINCHAN_COME, nullptr, 0);
    m_server->UserLeavel(0);
    EXPECT_FALSE(m_server->GetCompareControl()->isStart());
    EXPECT_FALSE(m_server->GetJinchanControl()->isOpen());
}

}  // namespace
}  // namespace fishtest
