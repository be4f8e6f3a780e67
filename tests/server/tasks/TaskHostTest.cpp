// The task library on a fake host: what the tasks ask of the server, in
// order, for their scheduling and for the finishes that reach outside the
// tasks (kills, wins, bonus games, shots).
#include "FakeTaskHost.h"

#include <string>
#include <vector>

namespace taskhosttest {
namespace {

using Calls = std::vector<std::string>;

std::string Send(unsigned short sub) {
    return "send " + std::to_string(sub);
}

TEST_F(TaskHostTest, AnOpenTaskWaitsOnTheHostsTimerTable) {
    Open(TASK_PLAIN_FISH, 2, 0);
    m_tasks->initTimer();
    const int left = m_host->timers.GetTimerLeftTime(kTimerTaskDue + TASK_PLAIN_FISH);
    EXPECT_GT(left, 0);
    EXPECT_LE(left, 2000);
    // Closed tasks arm nothing.
    EXPECT_EQ(m_host->timers.GetTimerLeftTime(kTimerTaskDue + TASK_SCOPE_BOMB),
              ServerTimer::kNoTimer);
    EXPECT_TRUE(m_host->calls.empty());
}

// The host's level clock and line-up decide whether a due task may appear.
TEST_F(TaskHostTest, TheHostsMomentDecidesAnAppearance) {
    struct Case {
        const char* name;
        int frame;
        int maxFrame;
        bool lineup;
        bool appears;
    };
    const Case cases[] = {
        {"free moment", 400, 24000, false, true},
        {"line-up on screen", 400, 24000, true, false},
        {"inside the start guard", 10, 24000, false, false},
        {"inside the end guard", 23990, 24000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        m_cfg->NoneFrame = 1;  // 40 frames at each end of the script
        Open(TASK_PLAIN_FISH, 2, 0);
        m_host->frame = c.frame;
        m_host->maxFrame = c.maxFrame;
        m_host->lineup = c.lineup;
        m_tasks->initTimer();
        m_host->RunMs(3500);
        EXPECT_EQ(m_tasks->GetSlot(TASK_PLAIN_FISH).bActive != 0, c.appears);
        EXPECT_EQ(m_host->calls, c.appears ? Calls{Send(SUB_S_TASK_APPEAR)} : Calls{});
        if (!c.appears) {
            // Refused: the same timer is armed again.
            EXPECT_LT(m_host->timers.GetTimerLeftTime(kTimerTaskDue + TASK_PLAIN_FISH),
                      ServerTimer::kNoTimer);
        }
    }
}

TEST_F(TaskHostTest, ScopeBombBlastKillsThroughTheHostAndSpendsTheShot) {
    Open(TASK_SCOPE_BOMB, 1, 100);
    ASSERT_TRUE(RunUntilActive(TASK_SCOPE_BOMB, 130000));
    m_host->contral.addHouse(1000.0f, FishContral::kHouseBomb);
    m_host->AddFish(300, 20, 20);
    m_host->AddFish(301, 20, 20);
    m_host->calls.clear();

    // The bullet's own net only keeps the shot for the blast.
    EXPECT_FALSE(Hit({{TASK_SCOPE_BOMB, 0}}, 10));
    EXPECT_EQ(m_host->calls, Calls{});

    EXPECT_TRUE(Hit({{TASK_SCOPE_BOMB, 0}, {300, 0}, {301, 0}}, 10, 1));
    EXPECT_EQ(m_host->calls,
              (Calls{"kill task=0 fish=2 v=10", Send(SUB_S_TASK_FINISH), "shot spent 7"}));
    EXPECT_EQ(m_tasks->GetSlot(TASK_SCOPE_BOMB).bActive, 0);
}

// Finishes that open something of the server's: the compare offer of a boss
// (from the lock-cannon threshold on, told to the view only when the server
// opened a game), the slot ring of its fish.
TEST_F(TaskHostTest, FinishesReachTheServerThroughTheHost) {
    struct Case {
        const char* name;
        uint8_t task;
        uint16_t lockCannon;
        bool compareOpens;
        Calls calls;
    };
    const Case cases[] = {
        {"boss, compare unlocked",
         TASK_SMALL_BOSS,
         100,
         true,
         {"catch 1", "compare 10", Send(SUB_S_COMPARE_START), "pay 10", Send(SUB_S_TASK_FINISH),
          "shot spent 7"}},
        {"boss, compare unlocked but the stake refused",
         TASK_SMALL_BOSS,
         100,
         false,
         {"catch 1", "compare 10", "pay 10", Send(SUB_S_TASK_FINISH), "shot spent 7"}},
        {"boss, compare still locked",
         TASK_SMALL_BOSS,
         99,
         true,
         {"catch 1", "pay 10", Send(SUB_S_TASK_FINISH), "shot spent 7"}},
        {"slot-ring fish",
         TASK_MARY,
         100,
         true,
         {"slot ring 10", Send(SUB_S_TASK_FINISH), "shot spent 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Type 1 has multiple 1: the first stage (P = 1, nothing pumped) always finishes.
        Open(c.task, 4, 100, {1});
        m_cfg->MaryThreshold = 1;
        m_host->contral.addHouse(1000.0f, FishContral::kHouseMary);
        m_host->lockCannon = c.lockCannon;
        m_host->compareOpens = c.compareOpens;
        ASSERT_TRUE(RunUntilActive(c.task, 20000));
        m_host->RunMs(2000);  // a boss arrives after its notice
        m_host->calls.clear();

        EXPECT_FALSE(Hit({{c.task, 0}}, 10));
        EXPECT_EQ(m_host->calls, c.calls);
    }
}

// A slot ring the server cannot start is not won: no finish, the fish swims on.
TEST_F(TaskHostTest, ASlotRingThatCannotStartLeavesItsFish) {
    Open(TASK_MARY, 4, 100);
    m_cfg->MaryThreshold = 1;
    m_host->contral.addHouse(1000.0f, FishContral::kHouseMary);
    m_host->slotRingStarts = false;
    ASSERT_TRUE(RunUntilActive(TASK_MARY, 20000));
    m_host->calls.clear();
    EXPECT_FALSE(Hit({{TASK_MARY, 0}}, 10));
    EXPECT_EQ(m_host->calls, (Calls{"slot ring 10", "shot spent 7"}));
    EXPECT_NE(m_tasks->GetSlot(TASK_MARY).bActive, 0);
}

// The double-reward fish starts its 15-second state on the host's timers; when
// it runs out the view hears the time-up and the server ends a super cannon
// that outlived its skill.
TEST_F(TaskHostTest, TheDoubleStateRunsOutOnTheHostsTimers) {
    Open(TASK_DOUBLE, 4, 0);
    m_cfg->DoubleThreshold = 1;  // M = 1: the first stage always finishes
    ASSERT_TRUE(RunUntilActive(TASK_DOUBLE, 5000));
    m_host->calls.clear();
    EXPECT_FALSE(Hit({{TASK_DOUBLE, 0}}, 10));
    EXPECT_EQ(m_host->calls, (Calls{Send(SUB_S_TASK_FINISH), "shot spent 7"}));
    EXPECT_TRUE(m_tasks->DoubleAtv());

    m_host->calls.clear();
    m_host->RunMs(kDoubleStateSeconds * 1000 + 100);
    EXPECT_FALSE(m_tasks->DoubleAtv());
    // The fish itself comes back on its own timer meanwhile.
    EXPECT_EQ(m_host->calls,
              (Calls{Send(SUB_S_TASK_APPEAR), Send(SUB_S_TASK_TIMEUP), "double over"}));
}

}  // namespace
}  // namespace taskhosttest
