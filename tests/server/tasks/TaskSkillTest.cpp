// Skills bought with pearls (request 110): the charge, the run and the end
// (117, 118), the super cannon (103 both ways, outliving its timer during
// the double-reward state) and the freeze (fish and level clock stopped,
// every timer held back except the skill timers and the double timer).
#include "TaskFixture.h"

namespace tasktest {
namespace {

class SkillTest : public TaskTest {
protected:
    int Buy(uint8_t k) { return Request(SUB_C_SKILL, &k, 1); }
    static std::vector<unsigned char> StartBytes(uint8_t k, uint16_t seconds, int32_t pearls) {
        CMD_S_SkillStart start;
        std::memset(&start, 0, sizeof start);
        start.cbSkill = k;
        start.wTime = seconds;
        start.lPearl = pearls;
        return Bytes(start);
    }
    static std::vector<unsigned char> CannonBytes(uint16_t cannon) {
        CMD_S_ChangeCannon change;
        std::memset(&change, 0, sizeof change);
        change.wCannon = cannon;
        return Bytes(change);
    }
};

TEST_F(SkillTest, ASkillChargesItsPearlsRunsItsDurationAndEnds) {
    m_view.clear();
    ASSERT_EQ(Buy(1), 1);
    EXPECT_EQ(m_view.subs(), (std::vector<unsigned short>{SUB_S_SKILL_START}));
    EXPECT_EQ(m_view.first(SUB_S_SKILL_START), StartBytes(1, 10, 5));
    EXPECT_EQ(m_server->getRealPearl(), 95);
    ASSERT_EQ(m_view.scores.size(), 1u);
    EXPECT_EQ(m_view.scores[0].lPearl, 95);
    EXPECT_TRUE(m_server->GetSkillOpen(1));
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerSkillBase + 1), 10000);

    m_view.clear();
    Frames(399);
    EXPECT_TRUE(m_view.of(SUB_S_SKILL_TIMEUP).empty());
    Frames(1);
    EXPECT_EQ(m_view.first(SUB_S_SKILL_TIMEUP), (std::vector<unsigned char>{1}));
    EXPECT_FALSE(m_server->GetSkillOpen(1));
    EXPECT_EQ(m_server->getRealPearl(), 95);
}

TEST_F(SkillTest, RefusedRequestsChangeNothingAndAnswerNothing) {
    SetRecord(10000, 100, kCannon, 4);
    m_view.clear();
    EXPECT_EQ(Buy(0), 0);
    EXPECT_EQ(Buy(6), 0);
    EXPECT_EQ(Buy(1), 0);  // 4 pearls, price 5
    EXPECT_TRUE(m_view.events.empty());
    EXPECT_TRUE(m_view.scores.empty());
    EXPECT_EQ(m_server->getRealPearl(), 4);
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(m_server->GetSkillOpen(k));
}

TEST_F(SkillTest, SuperCannonSwitchesToTenThousandAndBack) {
    m_view.clear();
    ASSERT_EQ(Buy(5), 1);
    EXPECT_EQ(m_view.subs(), (std::vector<unsigned short>{SUB_S_CHANGE_CANNON, SUB_S_SKILL_START}));
    EXPECT_EQ(m_view.first(SUB_S_CHANGE_CANNON), CannonBytes(10000));
    EXPECT_EQ(m_view.first(SUB_S_SKILL_START), StartBytes(5, 10, 20));
    EXPECT_EQ(m_server->getRealCannon(), 10000);
    m_view.clear();
    Frames(400);
    EXPECT_EQ(m_view.subs(),
              (std::vector<unsigned short>{SUB_S_CHANGE_CANNON, SUB_S_SKILL_TIMEUP}));
    EXPECT_EQ(m_view.first(SUB_S_CHANGE_CANNON), CannonBytes(kCannon));
    EXPECT_EQ(m_view.first(SUB_S_SKILL_TIMEUP), (std::vector<unsigned char>{5}));
    EXPECT_EQ(m_server->getRealCannon(), kCannon);
}

// A formation of multiple 3 that starts the double-reward state.
class SuperCannonDoubleTest : public SkillTest {
protected:
    std::string TaskConf() const override {
        return "[1]\nopen=2,3\ntime2=1000\nrate2=100\ntime3=1\nrate3=100\nfish3=29\n";
    }
};

TEST_F(SuperCannonDoubleTest, ASuperCannonOutlivesItsTimerUntilTheDoubleStateEnds) {
    SetRecord(1000000, 100, kCannon, 100);
    ASSERT_EQ(Buy(5), 1);
    ASSERT_GE(RunUntilActive(3, 80), 0);
    FillPool(FishContral::kHouseManyFish, 30000.0f);
    FillPool(FishContral::kHouseDouble, 60.0f);
    ASSERT_EQ(ShootAndHit({{3, 0}}), 1);
    ASSERT_TRUE(m_tasks->DoubleAtv());
    // The skill's 10 s run out inside the 15 s of the double state.
    m_view.clear();
    const int skillLeft = m_server->GetTimerLeftTime(kTimerSkillBase + 5);
    Frames(skillLeft / 25 + 1);
    EXPECT_TRUE(m_view.of(SUB_S_SKILL_TIMEUP).empty());
    EXPECT_TRUE(m_server->GetSkillOpen(5));
    EXPECT_EQ(m_server->getRealCannon(), 10000);
    // The double state ends: 109 for task 2, then the previous cannon and 118.
    m_view.clear();
    Frames(m_server->GetTimerLeftTime(kTimerDoubleState) / 25);
    std::vector<unsigned short> subs;
    for (const auto& e : m_view.events) {
        const bool formation = (e.sub == SUB_S_TASK_APPEAR || e.sub == SUB_S_TASK_TIMEUP) &&
                               TaskRecord(e).cbTaskID == 3;
        if (!formation) subs.push_back(e.sub);
    }
    EXPECT_EQ(subs, (std::vector<unsigned short>{SUB_S_TASK_TIMEUP, SUB_S_CHANGE_CANNON,
                                                 SUB_S_SKILL_TIMEUP}));
    EXPECT_EQ(m_view.first(SUB_S_CHANGE_CANNON), CannonBytes(kCannon));
    EXPECT_FALSE(m_server->GetSkillOpen(5));
    EXPECT_EQ(m_server->getRealCannon(), kCannon);
}

// Task 9 runs on a long path; its next appearance is 20 s away.
class FreezeTest : public SkillTest {
protected:
    std::string TaskConf() const override { return "[1]\nopen=2,9\ntime2=1000\ntime9=20\n"; }
    int TaskPathPoints() const override { return 4000; }
};

TEST_F(FreezeTest, FishAndTheLevelClockStopButTheSkillTimersRunOn) {
    FishBase* fish = Spawn(1);
    ASSERT_GE(RunUntilActive(9, 21 * 40), 0);
    ASSERT_EQ(Buy(1), 1);  // a skill already running when the freeze starts
    Frames(100);
    const int taskLeft = m_server->GetTimerLeftTime(kTimerTaskDue + 9);
    ASSERT_NE(taskLeft, ServerTimer::kNoTimer);
    ASSERT_EQ(m_server->GetTimerLeftTime(kTimerSkillBase + 1), 7500);
    const int frame = m_server->GetCurrentFrame();
    const int fishIndex = fish->m_track.GetIndex();
    const int taskIndex = m_tasks->GetSlot(9).track.GetIndex();

    m_view.clear();
    ASSERT_EQ(Buy(4), 1);
    EXPECT_EQ(m_view.first(SUB_S_SKILL_START), StartBytes(4, 10, 7));
    EXPECT_TRUE(m_server->IsFrozen());
    // The task timer is held back by the freeze; the skill timers are not.
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerTaskDue + 9), taskLeft + 10000);
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerSkillBase + 1), 7500);
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerSkillBase + 4), 10000);

    Frames(200);  // 5 s frozen: nothing moves, the level clock stands
    EXPECT_EQ(m_server->GetCurrentFrame(), frame);
    EXPECT_EQ(fish->m_track.GetIndex(), fishIndex);
    EXPECT_EQ(m_tasks->GetSlot(9).track.GetIndex(), taskIndex);
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerTaskDue + 9), taskLeft + 5000);
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerSkillBase + 1), 2500);

    // The lock-on skill ends on time, inside the freeze.
    m_view.clear();
    Frames(100);
    EXPECT_EQ(m_view.first(SUB_S_SKILL_TIMEUP), (std::vector<unsigned char>{1}));
    EXPECT_TRUE(m_server->IsFrozen());
    // The freeze ends 10 s after it began; then everything moves again.
    m_view.clear();
    Frames(100);
    EXPECT_EQ(m_view.first(SUB_S_SKILL_TIMEUP), (std::vector<unsigned char>{4}));
    EXPECT_FALSE(m_server->IsFrozen());
    EXPECT_EQ(m_server->GetCurrentFrame(), frame);
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerTaskDue + 9), taskLeft);
    Frames(1);
    EXPECT_EQ(m_server->GetCurrentFrame(), frame + 1);
    EXPECT_EQ(fish->m_track.GetIndex(), fishIndex + 1);
    EXPECT_EQ(m_tasks->GetSlot(9).track.GetIndex(), taskIndex + 1);
}

TEST_F(SuperCannonDoubleTest, TheDoubleTimerKeepsItsScheduleThroughAFreeze) {
    ASSERT_GE(RunUntilActive(3, 80), 0);
    FillPool(FishContral::kHouseManyFish, 30.0f);
    FillPool(FishContral::kHouseDouble, 60.0f);
    ASSERT_EQ(ShootAndHit({{3, 0}}), 1);
    ASSERT_TRUE(m_tasks->DoubleAtv());
    Frames(40);
    const int left = m_server->GetTimerLeftTime(kTimerDoubleState);
    ASSERT_EQ(Buy(4), 1);
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerDoubleState), left);
    Frames(left / 25 - 1);
    EXPECT_TRUE(m_tasks->DoubleAtv());
    Frames(1);
    EXPECT_FALSE(m_tasks->DoubleAtv());
}

}  // namespace
}  // namespace tasktest
