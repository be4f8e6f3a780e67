// The shipped files through the game's own readers: the configuration, the
// task switches of every level, every path, script, line-up and swatch, the
// level table and every level's catalogue load without a complaint and hold
// what the files say.
#include <cmath>

#include "Catalogue.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishWorld.h"
#include "ContentTest.h"
#include "SpawnData.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace contenttest {
namespace {

using namespace FishSpace;

// Each test starts and ends with the static fish tables cleared, because the loaders fill
// class-wide tables that would otherwise carry data from one test into the next. The search paths
// are global too, so they are saved in SetUp, narrowed to the EHD folder for the test, and put
// back in TearDown.
class LoadersTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // here. TearDown still runs after a skip and makes the same check, since m_saved is then
        // empty and would replace the real search paths.
        if (IsSkipped()) return;
        m_saved = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({ehdDir()});
        ClearFishWorldData();
        SetRunningTollSource(nullptr);
        SetRunningToll(0);
    }
    void TearDown() override {
        if (IsSkipped()) return;
        ClearFishWorldData();
        engine::FileUtils::getInstance().setSearchPaths(m_saved);
    }
    std::vector<std::string> m_saved;
};

TEST_F(LoadersTest, ServerConfigReadsTheShippedConfiguration) {
    engine::ScopedLogCapture log;
    ServerConfig cfg;
    cfg.loadcfg(false);
    EXPECT_FALSE(cfg.usedFallback());
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    const SysCfg& sys = *cfg.getSysCfg();
    const HouseCfg& house = *cfg.getHouseCfg();
    // The return factor of an ordinary kill: 1 - (system pump + pool shares).
    float pump =
        sys.SysPump + house.ManyFishPump + house.DoublePump + house.BombPump + house.MaryPump;
    // The five shares must add up to 0.06, of which MaryPump alone is 0.01. The tolerance absorbs
    // the rounding of the float sum.
    EXPECT_NEAR(1.0f - pump, 0.94f, 1e-6f);
    EXPECT_FLOAT_EQ(house.MaryPump, 0.01f);
    EXPECT_EQ(sys.InitScore, 1000);
    // A high index shows that the list was read at least that far: [44] is the 45th value, which a
    // reader stopping early would leave unset.
    EXPECT_EQ(sys.LevelUpGold1[44], 1000000);
    EXPECT_EQ(sys.EveryTask[8].Cannon, 1000);
    EXPECT_EQ(sys.FishType[6], 74);
    EXPECT_EQ(sys.Vip[9].Money, 10000);
    EXPECT_FLOAT_EQ(cfg.getBigFishCfg()->OpenRate, 0.2f);
    EXPECT_GT(cfg.getBigFishCfg()->InitOpenScope[1], cfg.getBigFishCfg()->InitOpenScope[0]);

    for (int level : shippedLevels()) {
        // The same cfg object takes one level after another. Closed switches are compared as well
        // as open ones, so a switch left over from the previous level would fail here.
        cfg.loadTaskCfg(level);
        const TaskCfg& task = *cfg.getTaskCfg();
        std::set<int> open = openTasks(level);
        for (int t = 0; t < TaskCfg::kTaskKinds; ++t) {
            EXPECT_EQ(task.open[t] != 0, open.count(t) != 0) << "level " << level << " task " << t;
        }
        // Bosses need a notice time below the interval floor of their draw.
        for (int t : {6, 11, 12, 13, 19, 23}) {
            if (task.open[t]) {
                EXPECT_GE(task.time[t], 2 * task.SpecialFishNoticeTime) << t;
            }
        }
    }
}

TEST_F(LoadersTest, FishWorldLoadsEveryFileWithoutAComplaint) {
    // Read before the log capture begins, so the lines checked below come from the game's five
    // loaders alone.
    SpawnData data = loadSpawnData(ehdDir());
    engine::ScopedLogCapture log;
    FishTrack::LoadAllTrackData();
    FishScript::LoadAllScriptData();
    FishLineup::LoadAllFishLieupData();
    FishTollGate::LoadAllTollGateData();
    FishRandSwatch::LoadAllRandSwatchData();
    for (const auto& line : log.lines()) {
        ADD_FAILURE() << line.text;
    }

    std::size_t big = 0, small = 0, task = 0;
    for (const auto& [id, p] : data.paths) {
        // The two sides name their tables differently: a path from the Task table is held by the
        // game as TRACK_TYPE_MONSTER. Looking it up under another type would not test the right
        // table.
        TrackType type = p.table == Table::Big     ? TRACK_TYPE_BIG
                         : p.table == Table::Small ? TRACK_TYPE_SMALL
                                                   : TRACK_TYPE_MONSTER;
        big += p.table == Table::Big;
        small += p.table == Table::Small;
        task += p.table == Table::Task;
        const VectorTrackInfo* loaded = FishTrack::FindTrack(type, id);
        ASSERT_NE(loaded, nullptr) << "path " << id;
        // With equal point counts, comparing the last point is enough to notice a dropped or
        // shifted line. Both checks are ASSERTs because the lines below dereference the path and
        // its last point.
        ASSERT_EQ(loaded->m_vcTrackPoint.size(), p.points.size()) << "path " << id;
        EXPECT_EQ(loaded->m_vcTrackPoint.back().x, p.points.back().x);
        EXPECT_NEAR(loaded->m_vcTrackPoint.back().angle, p.points.back().angle, 1e-9);
    }
    // Each path in the files was found above, so equal counts also rule out extra ids in the
    // game's lists.
    EXPECT_EQ(FishTrack::m_vcTrackID.size(), big);
    EXPECT_EQ(FishTrack::m_vcSmallTrackID.size(), small);
    EXPECT_EQ(FishTrack::m_vcMonsterTrackID.size(), task);
    EXPECT_EQ(FishScript::m_mapVcScriptFrame.size(), data.scripts.size());
    EXPECT_EQ(FishLineup::m_mapVCFishInLineup.size(), data.lineups.size());
    EXPECT_EQ(FishRandSwatch::m_mapVCFishInSwatch.size(), data.swatches.size());
    for (int level : shippedLevels()) {
        EXPECT_NE(FishTollGate::FindTollGate(level), nullptr);
    }
}

TEST_F(LoadersTest, EveryCatalogueLoadsWithTheArtsHitCircles) {
    Json::Value fishes = sourceFishes();
    // Hit circles per fish type, taken from the source art list and not from the shipped
    // catalogue. A type absent from both lists reads as 0 through operator[] below, so it is
    // expected to load without circles.
    std::map<int, std::size_t> circles;
    for (const char* list : {"fishes", "tasks"}) {
        for (const Json::Value& f : fishes[list]) circles[f["type"].asInt()] = f["circles"].size();
    }
    for (int level : shippedLevels()) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::map<int, CatalogueEntry> expected = shippedCatalogue(level);
        engine::ScopedLogCapture log;
        // The catalogue is static. Without the reset, entries of the previous level could hide a
        // missing type or spoil the count below.
        FishConfInfo::reset();
        FishConfInfo::InitConfInfo(level);
        for (const auto& line : log.lines()) {
            ADD_FAILURE() << line.text;
        }
        // Big and small fish are counted apart, and only their sum is compared here; which of the
        // two a type belongs to is checked per type below.
        ASSERT_EQ(
            static_cast<std::size_t>(FishConfInfo::m_iBigFishNum + FishConfInfo::m_iSmallFishNum),
            expected.size());
        for (const auto& [type, e] : expected) {
            const SingleFishInfo* info = FishConfInfo::GetFishInfo(type);
            ASSERT_NE(info, nullptr) << "type " << type;
            EXPECT_EQ(info->m_iLifeMin, e.lifeMin) << "type " << type;
            EXPECT_EQ(info->m_iLifeMax, e.lifeMax) << "type " << type;
            EXPECT_EQ(FishConfInfo::checkBigFish(type), e.big) << "type " << type;
            EXPECT_EQ(info->m_vcPoint.size(), circles[type]) << "type " << type;
        }
    }
}

}  // namespace
}  // namespace contenttest
