// A seeded three-minute level with every task open and a scripted player:
// the frequent kinds run, every run ends at most once, and the counts are
// printed as a table. (task_level_run does the same for ten minutes on the
// shipped content.)
#include "Classes/core/ServerRand.h"
#include "TaskFixture.h"
#include "TaskLevelRun.h"

namespace tasktest {
namespace {

class LevelRunTest : public TaskTest {
protected:
    std::string TaskConf() const override { return AllTasksConf(1); }
    int SysPump() const override { return 2; }
    std::string Pumps() const override {
        return "[HOUSE]\nManyFishPump=1\nDoublePump=1\nBombPump=1\nMaryPump=1\n";
    }
    std::string TaskSection() const override {
        return "[TASK]\nNoneFrame=10\nNetWaitFrame=400\nSpecialFishNoticeTime=5\n"
               "BossInterval=60\nScopeBombThreshold=30\nDoubleThreshold=60\nMaryThreshold=60\n";
    }
    std::string BigFish() const override {
        return "[BIGFISH]\nInitOpenScope=100,200\nOpenRate=0.2\nNextScopeMulity=2\n"
               "InitCLean=-2000\nAddRateMulity=20\nBigFishLife=40\nDayLimit=20000,50000\n";
    }
    int TaskPathPoints() const override { return 600; }
    long Seed() const override { return 20261223; }
};

TEST_F(LevelRunTest, EveryFrequentKindRunsAndEachRunEndsAtMostOnce) {
    SetRecord(100000000, 1000, 10, 1000);
    // The fixture starts with empty pools; give them their opening balances.
    for (uint8_t i = 0; i < 4; ++i) FillPool(i, 2000.0f);
    TaskLevelRun run(m_server);
    // The swatches of the shipped game spawn about one single fish a second;
    // the fixture has none, so the test offers them.
    run.Run(180 * 40, [this](int frame) {
        if (frame % 30 == 0) Spawn(1 + static_cast<int>(ServerLrand48() % 17), true);
    });
    run.Print(stdout, "three-minute level, every task open");

    for (int t : {1, 3, 10, 14, 15, 17, 20, 21}) {
        EXPECT_GE(run.Count(t).runs, 1) << "task " << t;
    }
    EXPECT_GE(run.Count(0).runs + run.Count(4).runs + run.Count(5).runs, 1);
    EXPECT_EQ(run.Count(8).runs, 0);  // the chest triggers never run
    EXPECT_EQ(run.Count(9).finish, 0);
    int finishes = 0;
    for (int t = 0; t < kTaskCount; ++t) {
        const TaskKindCount& c = run.Count(t);
        finishes += c.finish;
        // Task 2's time-ups include the ends of the double-reward state.
        if (t != TASK_DOUBLE) {
            EXPECT_LE(c.finish + c.timeup, c.runs) << "task " << t;
        }
        if (CheckBoss(t)) {
            EXPECT_LE(c.appear, c.notice) << "task " << t;
        }
    }
    EXPECT_GE(finishes, 5);
    EXPECT_GT(run.Shots(), 700);
}

}  // namespace
}  // namespace tasktest
