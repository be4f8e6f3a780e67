// The slot-ring game from the level's side: the catch pauses the level (its
// frame step halts), the screen opens, plays the server's rounds and hands
// back; the run counters count the game.
#include <gtest/gtest.h>

#include "Classes/bonus/mary/MaryControl.h"
#include "Classes/bonus/mary/view/GameMaryView.h"
#include "Classes/server/accounts/FishContral.h"
#include "support/MarySection.h"
#include "view/LevelFixture.h"

namespace viewtest {
namespace {

class TollViewMaryTest : public LevelTest {
protected:
    // The fixture's configuration with the slot ring (and the golden-toad
    // odds without which the file counts as damaged).
    std::string Config() const override {
        return std::string(kConfig) +
               "[JINCHAN]\nfish_type=1,2,3,4,5,6,7,8\nwin_rate=5,5,5,5,20,20,20,20\n" +
               fishtest::kMarySection;
    }
    void Step(float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f)
            engine::Director::getInstance().stepFrame(1.f / 60.f);
    }
    // Steps until done() holds, at most `seconds`.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.f; t < seconds && !done(); t += 1.f / 60.f)
            engine::Director::getInstance().stepFrame(1.f / 60.f);
        return done();
    }
};

TEST_F(TollViewMaryTest, TheCatchOpensTheGameOverThePausedLevelAndItHandsBack) {
    FishSpace::FishesManageServer* server = m_level->getServer();
    server->GetFishContral()->addHouse(1000000.f, FishContral::kHouseMary);
    const long long coins = server->getRealScore();
    ASSERT_TRUE(server->StartMary(10));
    int frames = 0;
    m_level->setFrameStep([&frames](int) { ++frames; });
    Step(0.2f);
    ASSERT_GT(frames, 0);

    CMD_S_TaskAppear finish{};
    finish.cbTaskID = 24;
    finish.lValue = 10;  // the cell score
    m_level->onDataEvent(SUB_S_TASK_FINISH, &finish, sizeof finish);
    EXPECT_TRUE(GameViewLayer::m_bMary);
    frames = 0;
    // The fish flies off (1.2 s), then the screen opens and asks for the game.
    ASSERT_TRUE(StepUntil([&] { return m_level->getMaryView() != nullptr; }, 3.f));
    engine::RefPtr<GameMaryView> view(m_level->getMaryView());
    EXPECT_EQ(view->getCellScore(), 10);
    EXPECT_FALSE(m_level->getFishLayer()->isVisible());
    ASSERT_TRUE(StepUntil([&] { return !Of(SUB_C_MARY_COME).empty(); }, 2.f));
    EXPECT_EQ(m_level->getStats().maryGames, 1);
    const long long won = m_level->getStats().maryWon;
    EXPECT_GE(won, 30 * 10);  // "FishMiniMulity" 30 x the cell score
    EXPECT_EQ(server->getRealScore(), coins + won);
    EXPECT_FALSE(server->GetMaryControl()->isActive());

    // The screen plays every round, shows its total and hands back.
    ASSERT_TRUE(StepUntil([&] { return view->getParent() == nullptr; }, 600.f));
    EXPECT_EQ(view->getTotal(), won);
    EXPECT_EQ(view->prizesLeft(), 0u);
    EXPECT_FALSE(GameViewLayer::m_bMary);
    EXPECT_TRUE(m_level->getFishLayer()->isVisible());
    EXPECT_EQ(frames, 0) << "the level's frame step halts while the game is open";
    Step(0.2f);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(GameViewLayer::getScore(), coins + won);
}

TEST_F(TollViewMaryTest, AFinishWithNoGamePendingStillReturnsToTheLevel) {
    CMD_S_TaskAppear finish{};
    finish.cbTaskID = 24;
    finish.lValue = 10;
    m_level->onDataEvent(SUB_S_TASK_FINISH, &finish, sizeof finish);
    ASSERT_TRUE(StepUntil([&] { return m_level->getMaryView() != nullptr; }, 3.f));
    engine::RefPtr<GameMaryView> view(m_level->getMaryView());
    ASSERT_TRUE(StepUntil([&] { return view->getParent() == nullptr; }, 60.f));
    EXPECT_EQ(view->getTotal(), 0);
    EXPECT_FALSE(GameViewLayer::m_bMary);
    EXPECT_EQ(m_level->getStats().maryGames, 1);
    EXPECT_EQ(m_level->getStats().maryWon, 0);
}

}  // namespace
}  // namespace viewtest
