// The slot ring through the server: the catch of the slot-ring fish makes
// the game pending, request 124 plays and pays it.
#include <gtest/gtest.h>

#include <cstring>

#include "Classes/bonus/mary/MaryControl.h"
#include "server/tasks/TaskFixture.h"

namespace {

using namespace FishSpace;
using namespace tasktest;

class MaryServerTest : public TaskTest {
protected:
    // Task 24 alone, appearing each second, caught at every chance.
    std::string TaskConf() const override { return "[1]\nopen=24\ntime24=1\nrate24=100\n"; }
    int SysPump() const override { return 50; }
};

TEST_F(MaryServerTest, CatchThenRequestPaysTheGameFromPoolThree) {
    ASSERT_GE(RunUntilActive(TASK_MARY, 80), 0);
    FillPool(FishContral::kHouseMary, 100000.0f);
    ASSERT_EQ(ShootAndHit({{24, 0}}), 1);
    ASSERT_FALSE(m_view.of(SUB_S_TASK_FINISH).empty());
    MaryControl* mary = m_server->GetMaryControl();
    ASSERT_TRUE(mary->isActive());
    EXPECT_EQ(mary->getCellScore(), kCannon);

    const int64_t coins = m_server->getRealScore();
    const int64_t pool = m_contral->getHouseBalance(FishContral::kHouseMary);
    m_view.clear();
    EXPECT_EQ(m_server->OnGameNetMessage(SUB_C_MARY_COME, nullptr, 0, 0), 1);
    const auto answers = m_view.of(SUB_S_MARY_RESULT);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_EQ(answers[0].bytes.size(), sizeof(CMD_S_MaryResult));
    const auto r = Read<CMD_S_MaryResult>(answers[0].bytes);
    long total = 0;
    for (int i = 0; i < r.wCount; ++i) total += r.prize[i].lWinScore;
    EXPECT_GE(total, 30 * kCannon);  // "FishMiniMulity" 30
    EXPECT_EQ(m_server->getRealScore(), coins + total);
    EXPECT_EQ(m_contral->getHouseBalance(FishContral::kHouseMary), pool - total * 1000);
    EXPECT_FALSE(mary->isActive());
    // The view heard of the credit before the rounds.
    ASSERT_FALSE(m_view.scores.empty());
    EXPECT_EQ(m_view.scores.back().lScore, coins + total);

    // A second request finds nothing pending.
    m_view.clear();
    m_server->OnGameNetMessage(SUB_C_MARY_COME, nullptr, 0, 0);
    EXPECT_EQ(Read<CMD_S_MaryResult>(m_view.first(SUB_S_MARY_RESULT)).wCount, 0);
    EXPECT_EQ(m_server->getRealScore(), coins + total);
}

}  // namespace
