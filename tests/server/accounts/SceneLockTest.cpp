/*
 * Exercises the timed scene unlocks kept by EveryTaskHelper, from the list in memory to the text
 * stored through LocalDataUtil. The tests move the clock with setNow or advance: AddLockScene
 * starts an unlock, WriteLockScene adds the time gone by and stores the entries, and
 * LoadLocalLockScene reads the text back as a restart would. The list and the out time are static,
 * so the tests that work with entries begin with a load.
 */
#include <gtest/gtest.h>

#include <string>

#include "AccountsFixture.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "engine/platform/Log.h"

using namespace accounts_test;

namespace {

class SceneLockTest : public AccountsTest {
protected:
    static std::string stored() {
        // Zeroed first, so the returned text is a valid empty string when nothing gets copied in.
        char text[5120] = {0};
        LocalDataUtil::getLockScene(255, text, sizeof(text));
        return text;
    }
    static const LockSceneStatus* entry(unsigned char scene) {
        // Gives nullptr for a scene that is not listed. Look the entry up again after a reload,
        // because the load rebuilds the list.
        return EveryTaskHelper::findLockScene(scene);
    }
};

TEST_F(SceneLockTest, FirstStartHoldsSceneOneAndStoresNothing) {
    EveryTaskHelper::LoadLocalLockScene();
    ASSERT_EQ(EveryTaskHelper::m_vcLockScene.size(), 1u);
    EXPECT_EQ(EveryTaskHelper::m_vcLockScene[0].cbToll, 1);
    // The load itself puts scene 1 into memory while the stored text stays empty.
    EXPECT_TRUE(LocalDataUtil::getObject("__DATA_KEY_LOCKSENCE_TOLL255__").empty());
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(EveryTaskHelper::isSceneOpen(1));
}

TEST_F(SceneLockTest, UnlockRunsOutAtTheFirstWriteAfterSceneOutTime) {
    EveryTaskHelper::LoadLocalLockScene();
    EveryTaskHelper::AddLockScene(2, false);
    // Seven fields per entry: scene, unlock time, passed seconds, time of the last count, lock
    // flag, task flag, and finished * 10 + free.
    EXPECT_EQ(stored(), "2|1709812800|0|1709812800|0|0|0|");

    setNow(kNoon + 259199);
    EveryTaskHelper::WriteLockScene();
    EXPECT_FALSE(entry(2)->bLock);
    EXPECT_EQ(stored(), "2|1709812800|259199|1710071999|0|0|0|");

    // This write adds a single second, because the previous one moved the last count time. The
    // total is 259199 + 1 = 259200, and reaching the limit exactly is enough to lock.
    setNow(kNoon + 259200);
    EveryTaskHelper::WriteLockScene();
    EXPECT_TRUE(entry(2)->bLock);
    EXPECT_EQ(stored(), "2|1709812800|259200|1710072000|1|0|0|");

    // A restart right now reads it back locked: listed, but not open.
    EveryTaskHelper::LoadLocalLockScene();
    ASSERT_NE(entry(2), nullptr);
    EXPECT_TRUE(entry(2)->bLock);
    EXPECT_FALSE(EveryTaskHelper::isSceneOpen(2));
    EXPECT_EQ(stored(), "");  // run-out entries are not written again

    // After that write, the next start no longer lists it; scene 1 stays.
    EveryTaskHelper::LoadLocalLockScene();
    EXPECT_EQ(entry(2), nullptr);
    ASSERT_NE(entry(1), nullptr);
    EXPECT_TRUE(EveryTaskHelper::isSceneOpen(1));
}

TEST_F(SceneLockTest, PassTimeSurvivesRestartsAndCountsWhileTheAppIsClosed) {
    EveryTaskHelper::LoadLocalLockScene();
    EveryTaskHelper::AddLockScene(3, true);
    setNow(kNoon + 100000);
    EveryTaskHelper::WriteLockScene();
    // The app is closed for two days; the next write after the restart
    // counts that time too.
    setNow(kNoon + 100000 + 2 * kDay);
    // Counting resumes from the stored last time: 100000 + 172800 = 272800 seconds, which is over
    // 259200.
    EveryTaskHelper::LoadLocalLockScene();
    ASSERT_NE(entry(3), nullptr);
    EXPECT_EQ(entry(3)->lPassTime, 100000 + 2 * kDay);
    EXPECT_TRUE(entry(3)->bFree);
    EXPECT_TRUE(entry(3)->bLock);  // the load's write already found the time passed
}

TEST_F(SceneLockTest, ClockSetBackCountsHalfADay) {
    EveryTaskHelper::LoadLocalLockScene();
    EveryTaskHelper::AddLockScene(2, false);
    setNow(kNoon - 3600);
    EveryTaskHelper::WriteLockScene();
    // The plain difference would be -3600. A fixed 43200 is counted instead, so turning the clock
    // back still uses up unlock time, and the last time follows the clock so that later counts are
    // normal.
    EXPECT_EQ(entry(2)->lPassTime, 43200);
    EXPECT_EQ(entry(2)->lLastTime, kNoon - 3600);
    EXPECT_EQ(EveryTaskHelper::GetPassTime(kNoon), 43200);
    EXPECT_EQ(EveryTaskHelper::GetPassTime(kNoon - 3600 - 5), 5);
}

TEST_F(SceneLockTest, RenewalKeepsTaskFlagsAndStoresThem) {
    EveryTaskHelper::LoadLocalLockScene();
    EveryTaskHelper::AddLockScene(4, true);
    EveryTaskHelper::findLockScene(4)->bTask = true;
    EveryTaskHelper::findLockScene(4)->bTaskFinish = true;
    advance(10);
    // Adding a listed scene again restarts its times and takes the new free flag, but leaves the
    // task flags alone.
    EveryTaskHelper::AddLockScene(4, false);
    const LockSceneStatus* e = entry(4);
    EXPECT_TRUE(e->bTask);
    EXPECT_TRUE(e->bTaskFinish);
    EXPECT_FALSE(e->bFree);
    EXPECT_EQ(e->lUnlockTime, kNoon + 10);
    EXPECT_EQ(stored(), "4|1709812810|0|1709812810|0|1|10|");

    EveryTaskHelper::AddLockScene(5, true);
    EXPECT_EQ(stored(), "4|1709812810|0|1709812810|0|1|10|5|1709812810|0|1709812810|0|0|1|");
    EveryTaskHelper::LoadLocalLockScene();
    ASSERT_EQ(EveryTaskHelper::m_vcLockScene.size(), 3u);
    EXPECT_TRUE(entry(4)->bTaskFinish);
    EXPECT_FALSE(entry(4)->bFree);
    EXPECT_TRUE(entry(5)->bFree);
    EXPECT_FALSE(entry(5)->bTaskFinish);
}

TEST_F(SceneLockTest, ValueCutInsideAnEntryDropsThePartialEntry) {
    LocalDataUtil::setLockScene(255, "2|1709812800|10|1709812800|0|0|0|3|1709812800|5|17098");
    engine::ScopedLogCapture log;
    EveryTaskHelper::LoadLocalLockScene();
    ASSERT_EQ(EveryTaskHelper::m_vcLockScene.size(), 2u);  // scene 2 and scene 1
    EXPECT_NE(entry(2), nullptr);
    EXPECT_EQ(entry(3), nullptr);
    EXPECT_TRUE(log.contains("LoadLocalLockScene: dropped 4 field(s)"));
    // The load stored the list again without the cut tail. The passed time stays 10 because the
    // clock still stands at the entry's last time.
    EXPECT_EQ(stored(), "2|1709812800|10|1709812800|0|0|0|");
}

TEST_F(SceneLockTest, CheckLockComparesPassTimeOnly) {
    EveryTaskHelper::m_lSceneOutTime = 100;
    // 99 is below the out time of 100, and 100 reaches it. The first argument does not decide the
    // result.
    EXPECT_FALSE(EveryTaskHelper::CheckLock(0, 99, 0));
    EXPECT_TRUE(EveryTaskHelper::CheckLock(999999, 100, 0));
}

TEST_F(SceneLockTest, SetUpRunsOncePerProcess) {
    g_GlobalUnits.clearLockInfo();
    m_dir.write("lock.ini",
                "[CANNON]\nlock0=1,1,0,0,0,0\nlock1=2,1,0,0,0,100\n[SCENE]\ntoll1=0,1,0\n");
    engine::FileUtils::getInstance().setSearchPaths({m_dir.path()});
    ServerConfig::sharedCfg()->SceneOutTime = 3600;
    // The flag is static and may already be set by earlier use in the process; while it is set,
    // initCfg does nothing.
    EveryTaskHelper::m_bInit = false;
    EveryTaskHelper::share()->initCfg();
    EXPECT_TRUE(EveryTaskHelper::m_bInit);
    EXPECT_EQ(EveryTaskHelper::m_lSceneOutTime, 3600u);
    EXPECT_EQ(g_GlobalUnits.getLockCannonList().size(), 2u);
    ServerConfig::sharedCfg()->SceneOutTime = 60;
    EveryTaskHelper::share()->initCfg();  // later calls do nothing
    EXPECT_EQ(EveryTaskHelper::m_lSceneOutTime, 3600u);
    EXPECT_EQ(EveryTaskHelper::share(), EveryTaskHelper::share());
    engine::FileUtils::getInstance().setSearchPaths({});
}

}  // namespace
