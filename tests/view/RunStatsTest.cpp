// The summary's counters belong to the run: what a level counted outlives
// it, and the starting coins are those of the run's first level.
#include <string>

#include "Classes/view/level/LevelAutoplay.h"
#include "LevelFixture.h"

namespace viewtest {
namespace {

using RunStatsTest = LevelTest;

// The number after "key=" in a summary line (-1 when absent).
long long Value(const std::string& line, const std::string& key) {
    const std::string padded = " " + line;
    const std::size_t at = padded.find(" " + key + "=");
    if (at == std::string::npos) return -1;
    return std::stoll(padded.substr(at + key.size() + 2));
}

TEST_F(RunStatsTest, ALevelsCountsOutliveItAndTheStartingCoinsStayPut) {
    const long long atEntry = RunStats::coinsAtFirstLevel().value_or(-1);
    ASSERT_GE(atEntry, 0);  // noted when the level opened
    SetRecord(1000, 1, 1000);
    for (int i = 0; i < 3; ++i) m_level->fire(FishPoint{568.f, 50.f}, 0.f);
    ASSERT_EQ(m_level->getStats().shotsAccepted, 3);
    // The coins move during play; the run's starting coins do not.
    EXPECT_EQ(Value(LevelAutoplay::summary(m_level), "shots"), 3);
    EXPECT_EQ(Value(LevelAutoplay::summary(m_level), "coins_start"), atEntry);

    // The level goes (the player leaves, the window closes): its counts stay.
    engine::Director::getInstance().reset();
    m_level = nullptr;
    const std::string after = LevelAutoplay::summary(nullptr);
    EXPECT_EQ(Value(after, "shots"), 3) << after;
    EXPECT_EQ(Value(after, "coins_start"), atEntry) << after;

    // A second level adds to them and keeps the first level's starting coins.
    engine::Scene* again = engine::Scene::create();
    m_level = TollViewLayer::create(again);
    engine::Director::getInstance().runWithScene(again);
    engine::Director::getInstance().stepFrame(0.f);
    SetRecord(5000, 1, 1000);
    m_level->fire(FishPoint{568.f, 50.f}, 0.f);
    const std::string both = LevelAutoplay::summary(m_level);
    EXPECT_EQ(Value(both, "shots"), 4) << both;
    EXPECT_EQ(Value(both, "coins_start"), atEntry) << both;
}

}  // namespace
}  // namespace viewtest
