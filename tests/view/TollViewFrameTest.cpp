// The level screen's frame loop: the millisecond accumulator and the stall rule.
#include <vector>

#include "Classes/common/GuideHelper.h"
#include "LevelFixture.h"

namespace viewtest {
namespace {

using TollViewFrameTest = LevelTest;

TEST_F(TollViewFrameTest, EnteredScreenRunsAndHasARecord) {
    EXPECT_TRUE(m_level->isRunning());
    ASSERT_NE(GameViewLayer::m_pUserGameInfo, nullptr);
    // The scene info asked for its cannon at once.
    EXPECT_FALSE(Of(SUB_C_CHANGE_CANNON).empty());
}

TEST_F(TollViewFrameTest, SixtyMillisecondsRunTwoFramesWithTheirBacklog) {
    std::vector<int> backlogs;
    m_level->setFrameStep([&](int backlog) { backlogs.push_back(backlog); });
    ASSERT_DOUBLE_EQ(m_level->getFrameAccumulator(), 0.0);
    // 60 ms hold two frames of 25 ms and leave 10. The callback gets the number of whole frames
    // still waiting after the current one: 1, then 0.
    m_level->update(0.06f);
    EXPECT_EQ(backlogs, (std::vector<int>{1, 0}));
    EXPECT_NEAR(m_level->getFrameAccumulator(), 10.0, 1e-3);
    // The 10 ms carried over and 20 more make the next frame, 5 ms remain.
    backlogs.clear();
    m_level->update(0.02f);
    EXPECT_EQ(backlogs, (std::vector<int>{0}));
    EXPECT_NEAR(m_level->getFrameAccumulator(), 5.0, 1e-3);
}

TEST_F(TollViewFrameTest, ShortFramesAccumulateIntoOneServerFrame) {
    int frames = 0;
    m_level->setFrameStep([&](int) { ++frames; });
    // 10 and 20 ms stay below the 25 ms of a frame; the third update reaches 30 and runs one.
    m_level->update(0.01f);
    m_level->update(0.01f);
    EXPECT_EQ(frames, 0);
    m_level->update(0.01f);
    EXPECT_EQ(frames, 1);
}

TEST_F(TollViewFrameTest, AStallFreesEveryFishBeforeTheServerSteps) {
    FishSpace::FishSprite* fish = AddFish(300, 0, engine::Vec2{500.f, 300.f});
    // Keeps the fish alive after the layer lets it go, because the callback still reads its
    // status.
    engine::RefPtr<FishSpace::FishSprite> keep(fish);
    int frames = 0;
    int statusAtFirstFrame = -1;
    m_level->setFrameStep([&](int backlog) {
        if (frames++ == 0) {
            statusAtFirstFrame = fish->m_iStatus;
            // 30 s are 30000 / 25 = 1200 frames, so 1199 wait behind the first.
            EXPECT_EQ(backlog, 30000 / 25 - 1);
        }
    });
    m_level->update(30.f);
    // The status is captured in the first callback, which proves that the fish were given up
    // before any step and not during the catch-up.
    EXPECT_EQ(statusAtFirstFrame, FishSpace::FISH_STATUS_IMM_FREE);
    EXPECT_EQ(frames, 1200);
    EXPECT_TRUE(m_level->getFishLayer()->getActiveFish().empty());
}

TEST_F(TollViewFrameTest, NoStallBelowTwentyFiveSeconds) {
    FishSpace::FishSprite* fish = AddFish(300, 0, engine::Vec2{500.f, 300.f});
    // An empty step, so the 960 frames of 24 s cannot change the fish themselves.
    m_level->setFrameStep([](int) {});
    m_level->update(24.f);
    EXPECT_EQ(fish->m_iStatus, FishSpace::FISH_STATUS_SWIM);
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

// Entering a level finishes the beginner guide: no one-time hint shows after.
TEST_F(LevelTest, EnteringALevelFinishesEveryBeginnerStep) {
    for (int step = 0; step < GuideHelper::kSteps; ++step)
        EXPECT_FALSE(GuideHelper::checkAndSave(step)) << step;
}

}  // namespace
}  // namespace viewtest
