// Loads the generated game content (when it was built) and plays a level on it.
#include <filesystem>

#include "FishWorldTestSupport.h"

using namespace FishSpace;

namespace {

// Loads the generated content from the build's EHD folder through the game's own loaders and
// checks that the resulting tables agree with each other. SetUp runs first and skips the test when
// that content is absent. The test then fills the static tables, follows the ids in the swatches
// to the scripts, paths and fish types they name, and finally runs level 1 from those tables
// against a recording view.
class ShippedContentTest : public fishtest::FishWorldTest {
protected:
    void SetUp() override {
        FishWorldTest::SetUp();
        m_ehd = std::string(FISH_RESOURCES_OUT) + "/EHD";
        if (!std::filesystem::exists(m_ehd + "/trackbig.dat")) {
            GTEST_SKIP() << "no generated content in " << m_ehd;
        }
        engine::FileUtils::getInstance().setSearchPaths({m_ehd, m_ehd + "/imgs"});
    }
    std::string m_ehd;
};

TEST_F(ShippedContentTest, LoadsAndPlaysLevelOne) {
    engine::ScopedLogCapture log;
    FishTrack::LoadAllTrackData();
    FishScript::LoadAllScriptData();
    FishLineup::LoadAllFishLieupData();
    FishTollGate::LoadAllTollGateData();
    FishRandSwatch::LoadAllRandSwatchData();
    FishConfInfo::InitConfInfo(1);

    EXPECT_FALSE(FishTrack::m_vcTrackID.empty());
    EXPECT_FALSE(FishTrack::m_vcSmallTrackID.empty());
    EXPECT_FALSE(FishTrack::m_vcMonsterTrackID.empty());
    EXPECT_FALSE(FishScript::m_mapVcScriptFrame.empty());
    EXPECT_FALSE(FishLineup::m_mapVCFishInLineup.empty());
    EXPECT_FALSE(FishRandSwatch::m_mapVCFishInSwatch.empty());
    ASSERT_NE(FishTollGate::FindTollGate(1), nullptr);
    EXPECT_GT(FishConfInfo::m_iSmallFishNum + FishConfInfo::m_iBigFishNum, 0);
    // Shipped files load without a single rejected line.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find(" line "), std::string::npos) << line.text;
    }

    // Every swatch single swims a big path and every group plays a known script.
    for (const auto& [id, entries] : FishRandSwatch::m_mapVCFishInSwatch) {
        for (const FishInSwatch& e : entries) {
            // In a group entry m_iTrackID holds a script id, not a path id, so the type must be
            // tested before choosing the table to search.
            if (e.m_iFishType == GROUP_FISH_TYPE) {
                EXPECT_NE(FishScript::FindScript(e.m_iTrackID), nullptr) << "swatch " << id;
            } else if (e.m_iTrackID != 0) {
                EXPECT_NE(FishTrack::FindTrack(TRACK_TYPE_BIG, e.m_iTrackID), nullptr)
                    << "swatch " << id << " entry " << e.m_iIndex;
                EXPECT_NE(FishConfInfo::GetFishInfo(e.m_iFishType), nullptr)
                    << "swatch " << id << " type " << e.m_iFishType;
            }
        }
    }

    fishtest::RecordingView view;
    fishtest::TestManage manage;
    manage.Init(&view, &view);
    manage.CreateTollGate()->SetNowTollGateInfo(1, 0, 0, 255, 0, 0);
    SetRunningToll(1);
    // At 40 frames a second (a 60-second level has 2400 frames), 4000 frames are 100 seconds of
    // play.
    for (int frame = 0; frame < 4000; ++frame) manage.Update(0, false);
    EXPECT_GT(view.created.size(), 20u);
    EXPECT_FALSE(manage.getVCFish().empty());
}

}  // namespace
