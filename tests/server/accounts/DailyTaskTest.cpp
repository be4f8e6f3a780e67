// The daily tasks: the draw against the scene locks, storing and loading,
// counting catches and paying once, the scene list for screens, the new day.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "AccountsFixture.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/CMD_Fish.h"
#include "Classes/core/CMD_Notifications.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/server/accounts/DailyTaskRules.h"
#include "Classes/server/accounts/EveryTaskHelper.h"

namespace accounts_test {
namespace {

// Builds one catalogue entry. The names come from the type with at least two digits, so type 30
// gives "fish_30" and "fish_30.plist". The rotation is a fixed 90, which the storing test looks
// for after reading its tasks back.
TaskFishInfo fish(int type, int lifeMax) {
    TaskFishInfo f{};
    f.iFishType = type;
    f.iLifeMax = lifeMax;
    std::snprintf(f.szFrame, sizeof(f.szFrame), "fish_%02d", type);
    std::snprintf(f.szPlist, sizeof(f.szPlist), "fish_%02d.plist", type);
    f.iRotation = 90;
    return f;
}

class DailyTaskTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        // Kind k+1 asks for fish whose highest multiple is 10(k+1)..10(k+1)+5,
        // so a task's fish tells which kind it was drawn from.
        SysCfg& sys = *ServerConfig::sharedCfg();
        // Cannon rises 10, 50, 100, 150 up to 400 for the ninth kind, so a multiple of 1000 lies
        // above them all. The fish ranges run 10..15, 20..25 up to 90..95 and never overlap.
        for (int k = 0; k < 9; ++k) {
            EveryTaskInfo& kind = sys.EveryTask[k];
            kind.Cannon = static_cast<uint16_t>(k == 0 ? 10 : 50 * k);
            kind.FishMulity[0] = 10 * (k + 1);
            kind.FishMulity[1] = 10 * (k + 1) + 5;
            kind.FishNum[0] = 3;
            kind.FishNum[1] = 5;
            kind.SceneCannon = 20;
        }
        // Every scene has one fish of each kind's range (type = 10 x kind).
        EveryTaskHelper::setCatalogueSource([](int) {
            std::vector<TaskFishInfo> list;
            // The highest multiple 10k+2 lies inside the range of kind k alone: for k = 3 it is
            // 32, within 30..35. That makes the fish type a reliable mark of the kind.
            for (int k = 1; k <= 9; ++k) list.push_back(fish(10 * k, 10 * k + 2));
            return list;
        });
        g_GlobalUnits.setLockInfo(
            sampleLadder(),
            {{1, 0, 1, 0}, {2, 50, 10, 0}, {3, 100, 20, 0}, {4, 200, 50, 0}, {5, 300, 100, 0}});
        // The task list is static and outlives a test, so it is emptied here to keep one test's
        // tasks out of the next.
        for (EveryTaskStatus& t : EveryTaskHelper::m_TaskStatus) t = EveryTaskStatus{};
        EveryTaskHelper::LoadLocalLockScene();  // scene 1 open
    }
    // The catalogue source is static as well. With nullptr the scene files are read again, as the
    // scene file test relies on.
    void TearDown() override { EveryTaskHelper::setCatalogueSource(nullptr); }

    // Returns the stored list as raw text, or "" when nothing has been stored. Tests that plant a
    // list by hand pass the same 255, so both sides meet the same entry.
    static std::string stored() {
        char text[1280] = {0};
        LocalDataUtil::getEveryTask(255, text, sizeof(text));
        return text;
    }

    FakeHost m_host;
};

// The store starts empty, so the first LoadTask has to draw. The second runs at the same clock
// time and must read the stored list instead of drawing again.
TEST_F(DailyTaskTest, FirstStartDrawsThreeTasksAndStoresThemWithTheDate) {
    ASSERT_EQ(stored(), "");
    EXPECT_EQ(EveryTaskHelper::LoadTask(1), 1);
    EXPECT_NE(EveryTaskHelper::m_TaskStatus[0].cbToll, 0);
    EXPECT_EQ(LocalDataUtil::getEveryTaskReceiveDate(), kNoon);
    const std::string text = stored();
    // Each task writes nine fields, and each field is followed by a separator, the last one
    // included: 3 x 9 = 27.
    EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 27) << text;

    // Read back as drawn.
    EveryTaskStatus drawn[3];
    // LoadTask fills the same static array, so the drawn values need a copy of their own to be
    // compared with.
    std::memcpy(drawn, EveryTaskHelper::m_TaskStatus, sizeof(drawn));
    EXPECT_EQ(EveryTaskHelper::LoadTask(1), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(EveryTaskHelper::m_TaskStatus[i].cbToll, drawn[i].cbToll);
        EXPECT_EQ(EveryTaskHelper::m_TaskStatus[i].cbFish, drawn[i].cbFish);
        EXPECT_EQ(EveryTaskHelper::m_TaskStatus[i].wNeed, drawn[i].wNeed);
        EXPECT_EQ(EveryTaskHelper::m_TaskStatus[i].lPrize, drawn[i].lPrize);
        EXPECT_STREQ(EveryTaskHelper::m_TaskStatus[i].szPlist, drawn[i].szPlist);
        EXPECT_EQ(EveryTaskHelper::m_TaskStatus[i].iRotation, 90);
    }
}

// The kinds on offer run up to and including the first whose Cannon exceeds the unlocked multiple.
// At 10, kind 1 (Cannon 10) is not above it but kind 2 (50) is, so both are offered. At 1000 no
// kind is above it and all nine are.
TEST_F(DailyTaskTest, TheOfferedKindsFollowTheUnlockedMultiple) {
    struct Case {
        int lockCannon;
        std::set<int> allowedFish;  // 10 x kind
    };
    const Case cases[] = {
        {1, {10}},                                     // kind 1 only (its Cannon 10 > 1)
        {10, {10, 20}},                                // kind 2 is the first above 10
        {1000, {10, 20, 30, 40, 50, 60, 70, 80, 90}},  // all nine
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // Fixed seeds keep the run repeatable. Sixty draws of up to three tasks give each of the
        // nine kinds a chance to turn up, which the comparison after the loop needs.
        for (long seed = 1; seed <= 60; ++seed) {
            srand48(seed);
            EveryTaskHelper::RandEveryTask(c.lockCannon);
            for (const EveryTaskStatus& t : EveryTaskHelper::m_TaskStatus) {
                // A toll of 0 marks an empty task, whose fish must not be counted as drawn.
                if (t.cbToll == 0) continue;
                EXPECT_TRUE(c.allowedFish.count(t.cbFish))
                    << c.lockCannon << " fish " << int(t.cbFish);
                seen.insert(t.cbFish);
            }
        }
        // The check inside the loop catches a kind that should not be offered; this equality also
        // catches an offered kind that never came up.
        EXPECT_EQ(seen, c.allowedFish) << c.lockCannon;
    }
}

// While only scene 1 is open, tasks two and three must take scenes 2 and 3 in either order.
// Comparing sets ignores the order but still fails if both tasks pick the same scene, because the
// set would then hold one element.
TEST_F(DailyTaskTest, TheFirstTaskIsInAnOpenSceneTheOthersInScenesToUnlock) {
    for (long seed = 1; seed <= 80; ++seed) {
        srand48(seed);
        EveryTaskHelper::RandEveryTask(1);
        const EveryTaskStatus* t = EveryTaskHelper::m_TaskStatus;
        EXPECT_EQ(t[0].cbToll, 1) << seed;
        // Scenes 2 and 3 need 10 and 20, within SceneCannon 20; 4 and 5 do not.
        EXPECT_EQ(std::set<int>({t[1].cbToll, t[2].cbToll}), std::set<int>({2, 3})) << seed;
    }
    // With scene 2 open too, the first task may lie on either open scene and
    // the second takes the one scene left to unlock; the third falls back to
    // the open scene not taken.
    EveryTaskHelper::AddLockScene(2, false);
    std::set<int> firsts;
    for (long seed = 1; seed <= 80; ++seed) {
        srand48(seed);
        EveryTaskHelper::RandEveryTask(1);
        const EveryTaskStatus* t = EveryTaskHelper::m_TaskStatus;
        firsts.insert(t[0].cbToll);
        EXPECT_EQ(t[1].cbToll, 3) << seed;
        EXPECT_EQ(t[2].cbToll, t[0].cbToll == 1 ? 2 : 1) << seed;
    }
    // Both open scenes must occur as the first task's scene over the seeds, so a draw that always
    // took scene 1 would fail here.
    EXPECT_EQ(firsts, std::set<int>({1, 2}));
}

TEST_F(DailyTaskTest, NoSceneLeftOrNoFishLeavesTheTaskEmpty) {
    // Only scene 1 qualifies at all: the second task falls back to nothing.
    g_GlobalUnits.setLockInfo(sampleLadder(), {{1, 0, 1, 0}, {2, 50, 10, 1}});
    srand48(3);
    // Scene 1 goes to the first task and scene 2 does not qualify, so neither a scene to unlock
    // nor an untaken open scene remains for the other two.
    EveryTaskHelper::RandEveryTask(1);
    EXPECT_EQ(EveryTaskHelper::m_TaskStatus[0].cbToll, 1);
    EXPECT_EQ(EveryTaskHelper::m_TaskStatus[1].cbToll, 0);
    EXPECT_EQ(EveryTaskHelper::m_TaskStatus[2].cbToll, 0);
    EXPECT_EQ(EveryTaskHelper::m_TaskStatus[1].wNeed, 0);

    // A catalogue without a fish in range: no task at all.
    EveryTaskHelper::setCatalogueSource([](int) { return std::vector<TaskFishInfo>{fish(1, 1)}; });
    // The only fish has highest multiple 1, below the lowest range, which starts at 10. So even
    // the first task, which has an open scene, stays empty.
    EveryTaskHelper::RandEveryTask(1);
    EXPECT_EQ(EveryTaskHelper::m_TaskStatus[0].cbToll, 0);
    // An empty task is still written with all nine fields: six zeros, two empty names and a zero
    // rotation. The list therefore keeps its shape and can be split by position.
    EveryTaskHelper::WriteEveryTask();
    EXPECT_EQ(stored(), "0|0|0|0|0|0|||0|0|0|0|0|0|0|||0|0|0|0|0|0|0|||0|");
}

TEST_F(DailyTaskTest, ThePrizeAddsThePearlPriceTheBaseAndTheCatchValue) {
    // Scene 3: 100 pearls, multiple 20; PearlRate 10; a need of 30 fish of
    // highest multiple 15: 1000 + 300 + 30 x 20 x 15 x (50..70) / 100.
    g_GlobalUnits.setLockInfo(sampleLadder(), {{1, 0, 20, 0}, {3, 100, 20, 0}});
    // The scenes opened in SetUp are dropped and scene 1 added again under the new lock table.
    // Scene 3 is then the only one left to unlock, so the second task must lie there.
    EveryTaskHelper::m_vcLockScene.clear();
    EveryTaskHelper::AddLockScene(1, false);
    SysCfg& sys = *ServerConfig::sharedCfg();
    // All kinds get the same one-value ranges, so it does not matter which kind is drawn: multiple
    // 15 and need 30 are fixed, and only the percentage varies.
    for (EveryTaskInfo& kind : sys.EveryTask) {
        kind.FishMulity[0] = 15;
        kind.FishMulity[1] = 15;
        kind.FishNum[0] = kind.FishNum[1] = 30;
    }
    EveryTaskHelper::setCatalogueSource([](int) { return std::vector<TaskFishInfo>{fish(7, 15)}; });
    std::set<int> prizes;
    for (long seed = 1; seed <= 200; ++seed) {
        srand48(seed);
        EveryTaskHelper::RandEveryTask(1);
        const EveryTaskStatus& t = EveryTaskHelper::m_TaskStatus[1];
        ASSERT_EQ(t.cbToll, 3);
        // One step of the draw is worth 9000 / 100 = 90 coins, so after taking off the fixed 1300
        // the rest must divide by 90. Draw 60 gives 1300 + 5400 = 6700.
        EXPECT_EQ((t.lPrize - 1300) % 90, 0) << t.lPrize;  // 9000 x draw / 100
        // A std::set is ordered, so its first and last elements are the smallest and largest prize
        // seen.
        prizes.insert(t.lPrize);
    }
    EXPECT_EQ(*prizes.begin(), 1300 + 4500);   // draw 50
    EXPECT_TRUE(prizes.count(6700));           // draw 60
    EXPECT_EQ(*prizes.rbegin(), 1300 + 6300);  // draw 70
}

TEST_F(DailyTaskTest, CatchesCountInTheirSceneAndTheFinishPaysOnce) {
    // The values are scene, fish, amount, need, prize, finished flag, frame, plist and rotation.
    // Both tasks lie in scene 2 but ask for different fish, so a catch can match only one of them.
    EveryTaskHelper::m_TaskStatus[0] = EveryTaskStatus{2, 30, 0, 2, 900, 0, "f", "f.plist", 0};
    EveryTaskHelper::m_TaskStatus[1] = EveryTaskStatus{2, 40, 0, 5, 100, 0, "g", "g.plist", 0};
    const long coins = m_host.m_status.lUserScore;
    struct Catch {
        int toll, fishType;
        bool counted;
        int amount, finish, prize;
    };
    const Catch catches[] = {
        {1, 30, false, 0, 0, 0},   // another scene
        {2, 40, false, 0, 0, 0},   // the second task waits for the first
        {2, 30, true, 1, 0, 900},  //
        {2, 30, true, 2, 1, 900},  // reaches the need: paid
        {2, 30, false, 0, 0, 0},   // finished: nothing more
        {2, 40, true, 1, 0, 100},  // now the second counts
    };
    // The rows build on each other: the tasks keep their counts from one catch to the next, so the
    // order of the table is part of the test.
    for (const Catch& c : catches) {
        // Clearing the sent messages lets the size check below prove that a counted catch sends
        // exactly one notice.
        m_host.m_sent.clear();
        EXPECT_EQ(DailyTaskRules::CheckEveryTaskStatus(m_host, c.toll, c.fishType), c.counted);
        if (!c.counted) {
            EXPECT_TRUE(m_host.m_sent.empty());
            continue;
        }
        ASSERT_EQ(m_host.m_sent.size(), 1u);
        EXPECT_EQ(m_host.m_sent[0].wSubCmdID, SUB_S_EVERY_TASK);
        const auto notice = m_host.m_sent[0].as<CMD_S_EveryTask>();
        EXPECT_EQ(notice.wCount, c.amount);
        EXPECT_EQ(notice.cbFinish, c.finish);
        EXPECT_EQ(notice.lReward, c.prize);
    }
    // Only the first task's 900 is added. The second stands at 1 of 5 and has paid nothing, and
    // the extra catch after the finish did not pay again.
    EXPECT_EQ(m_host.m_status.lUserScore, coins + 900);
    // Every count was stored at once.
    EXPECT_EQ(stored().substr(0, 8), "2|30|2|2");
}

TEST_F(DailyTaskTest, TheSceneListPutsOpenScenesFirstThenTasks) {
    auto entry = [](int toll, bool lock) {
        LockSceneStatus e{};
        e.cbToll = static_cast<uint8_t>(toll);
        e.bLock = lock;
        return e;
    };
    // The expected order is 3 (open, with a task), 1 and 5 (open, no task), 6 (locked, unfinished
    // task), 2 (locked, finished task) and 4 (locked, no task). Scene 6 is missing from this kept
    // list on purpose: its task alone must bring it into the result, as a locked scene.
    EveryTaskHelper::m_vcLockScene = {entry(1, false), entry(4, true), entry(3, false),
                                      entry(2, true), entry(5, false)};
    EveryTaskHelper::m_TaskStatus[0] = EveryTaskStatus{3, 1, 0, 5, 10, 0, "", "", 0};
    EveryTaskHelper::m_TaskStatus[1] = EveryTaskStatus{2, 1, 5, 5, 10, 1, "", "", 0};
    EveryTaskHelper::m_TaskStatus[2] = EveryTaskStatus{6, 1, 0, 5, 10, 0, "", "", 0};
    std::vector<LockSceneStatus> list;
    EveryTaskHelper::GetLockSceneStatus(list);
    std::vector<int> order;
    for (const LockSceneStatus& e : list) order.push_back(e.cbToll);
    EXPECT_EQ(order, std::vector<int>({3, 1, 5, 6, 2, 4}));
    EXPECT_TRUE(list[3].bLock && list[3].bTask && !list[3].bTaskFinish);
    EXPECT_TRUE(list[4].bTaskFinish);
    // The kept list itself carries no task flags.
    for (const LockSceneStatus& e : EveryTaskHelper::m_vcLockScene) EXPECT_FALSE(e.bTask);
}

// LoadTask answers 1 when the text holds all three tasks and 0 when it ends early. The second text
// stops after four fields of its second task, so that task is dropped whole and not kept half
// filled.
TEST_F(DailyTaskTest, AStoredListCutInsideATaskKeepsTheTasksBefore) {
    struct Case {
        const char* text;
        int answer;
        int tolls[3];
    };
    const Case cases[] = {
        {"2|30|1|5|900|0|f|f.plist|0|3|40|0|5|100|0|g|g.plist|90|4|50|0|5|100|0|h|h.plist|0|",
         1,
         {2, 3, 4}},
        {"2|30|1|5|900|0|f|f.plist|0|3|40|0|5|", 0, {2, 0, 0}},
        // A damaged value is refused: that task stays empty, the others read.
        {"2|30|1|5|900|0|f|f.plist|0|300|40|0|5|100|0|g|g.plist|90|4|50|0|5|100|0|h|h.plist|0|",
         1,
         {2, 0, 4}},
    };
    for (const Case& c : cases) {
        LocalDataUtil::setEveryTask(255, c.text);
        // Today's date is stored with the text; otherwise LoadTask would treat the list as an old
        // day's and draw over it.
        LocalDataUtil::setEveryTaskReceiveDate(kNoon);
        EXPECT_EQ(EveryTaskHelper::LoadTask(1), c.answer) << c.text;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(EveryTaskHelper::m_TaskStatus[i].cbToll, c.tolls[i]) << c.text << " " << i;
    }
}

TEST_F(DailyTaskTest, TheSceneFilesAreReadWithoutDisturbingTheLevelBeingPlayed) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The search paths belong to a shared instance, so they are saved here and put back at the end
    // for the tests that follow.
    const std::vector<std::string> saved = files.getSearchPaths();
    files.setSearchPaths({m_dir.path()});
    // The highest multiple is the second LIFE_GOLD_VALUE: 12 here falls in the first kind's range
    // 10..15, and 22 in the second file falls in 20..25. Each scene thus has one fish that can be
    // drawn.
    m_dir.write("toll1_fish.conf",
                "[10]\nPLIST_NAME=a.plist\nLIFE_GOLD_VALUE=10,12\nFRAME_PREFIX=a\nROTATION=90\n"
                "IF_BIG_FISH=1\n");
    m_dir.write("toll2_fish.conf",
                "[20]\nPLIST_NAME=b.plist\nLIFE_GOLD_VALUE=20,22\nFRAME_PREFIX=b,3\n");
    EveryTaskHelper::setCatalogueSource(nullptr);
    // Level 1 is being played: its catalogue and the fish's entries stay.
    FishSpace::FishConfInfo::InitConfInfo(1);
    // The pointer itself is kept, because the later check is on identity: reading other scenes
    // must neither replace nor move the entry in use.
    const FishSpace::SingleFishInfo* playing = FishSpace::FishConfInfo::GetFishInfo(10);
    ASSERT_NE(playing, nullptr);
    bool sawScene2 = false;
    for (long seed = 1; seed <= 40; ++seed) {
        srand48(seed);
        // A multiple of 1000 puts all nine kinds on offer, so fish 20 of scene 2 can be drawn as
        // well as fish 10.
        EveryTaskHelper::RandEveryTask(1000);
        for (const EveryTaskStatus& t : EveryTaskHelper::m_TaskStatus) {
            if (t.cbToll == 1) {
                EXPECT_EQ(t.cbFish, 10);
                EXPECT_STREQ(t.szPlist, "a.plist");
                EXPECT_EQ(t.iRotation, 90);
            }
            if (t.cbToll == 2) {
                sawScene2 = true;
                EXPECT_EQ(t.cbFish, 20);
                // The prefix was given as "b,3"; only the part before the comma becomes the frame
                // name.
                EXPECT_STREQ(t.szFrame, "b");
            }
        }
    }
    // Without this the scene 2 checks could pass simply by never running.
    EXPECT_TRUE(sawScene2);
    EXPECT_EQ(FishSpace::FishConfInfo::GetFishInfo(10), playing);
    EXPECT_EQ(FishSpace::FishConfInfo::m_iToll, 1);
    FishSpace::FishConfInfo::reset();
    files.setSearchPaths(saved);
}

TEST_F(DailyTaskTest, ANewDayDrawsNewTasks) {
    EveryTaskHelper::LoadTask(1);
    EXPECT_FALSE(EveryTaskHelper::CheckNewDay(1));
    // A task half done today stays; tomorrow it is replaced.
    EveryTaskHelper::m_TaskStatus[0].wAmount = 1;
    // The changed count has to be stored first, since the LoadTask below reads the list back from
    // the store.
    EveryTaskHelper::WriteEveryTask();
    setNow(kNoon + 11 * 3600 + 59 * 60);  // 23:59 the same day
    EXPECT_EQ(EveryTaskHelper::LoadTask(1), 1);
    EXPECT_EQ(EveryTaskHelper::m_TaskStatus[0].wAmount, 1);
    setNow(kNoon + kDay);
    EXPECT_TRUE(EveryTaskHelper::CheckNewDay(1));
    EXPECT_EQ(EveryTaskHelper::m_TaskStatus[0].wAmount, 0);
    EXPECT_EQ(LocalDataUtil::getEveryTaskReceiveDate(), kNoon + kDay);
    // The draw has stored the new date, so a second check on the same day finds nothing to do.
    EXPECT_FALSE(EveryTaskHelper::CheckNewDay(1));
}

}  // namespace
}  // namespace accounts_test
