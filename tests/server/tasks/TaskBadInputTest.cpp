// Requests the view should not send, or sends in an odd order: they are
// refused or ignored, never a crash, never a second payout.
#include <map>

#include "TaskFixture.h"

namespace tasktest {
namespace {

// Every fish id reported dead, with how often.
std::map<int, int> DeadCounts(const RecordingView& view) {
    std::map<int, int> counts;
    for (const auto& e : view.of(SUB_S_FISH_DEAD)) {
        const CMD_S_FishDead dead = Read<CMD_S_FishDead>(e.bytes);
        for (unsigned k = 0; k < dead.wDeadCount; ++k) ++counts[dead.fish[k].iFishID];
    }
    return counts;
}

class IdleTaskTest : public TaskTest {
protected:
    std::string TaskConf() const override {
        return "[1]\nopen=3,17\ntime3=1000\nrate3=100\nfish3=29\ntime17=1000\nfish17=29\n";
    }
};

TEST_F(IdleTaskTest, ANetOnATaskThatIsNotRunningIsAnOrdinaryMiss) {
    FillPool(FishContral::kHouseManyFish, 1000.0f);
    const int64_t coins = Coins();
    m_view.clear();
    ASSERT_TRUE(Shoot(1));
    EXPECT_EQ(Hit(1, {{3, 0}, {25, 0}, {254, 7}}), 1);
    EXPECT_EQ(m_view.subs(), std::vector<unsigned short>{});
    EXPECT_EQ(m_server->GetShotInfo(0, 1), nullptr);
    EXPECT_EQ(Coins(), coins - 10);
    EXPECT_EQ(PoolMilli(FishContral::kHouseManyFish), 1000 * 1000);
    // The same bullet cannot come back.
    EXPECT_EQ(Hit(1, {{3, 0}}), 0);
}

TEST_F(IdleTaskTest, DragFinishAndDoubleStartWithoutTheirStateAreIgnored) {
    CMD_C_DragFinish drag{};
    drag.cbValue = 1;
    m_view.clear();
    EXPECT_EQ(Request(SUB_C_DRAG_FINISH, &drag, sizeof drag), 1);
    EXPECT_EQ(Request(SUB_C_DOUBLE_START, nullptr, 0), 1);
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerChainTick), ServerTimer::kNoTimer);
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerDoubleState), ServerTimer::kNoTimer);
    // A drag record of the wrong size is refused by the request table.
    EXPECT_EQ(Request(SUB_C_DRAG_FINISH, nullptr, 0), 0);
    Frames(200);
    EXPECT_TRUE(m_view.events.empty());
}

class TwiceTest : public TaskTest {
protected:
    std::string TaskConf() const override {
        return "[1]\nopen=3,4\ntime3=1\nrate3=100\nfish3=29\ntime4=1\nrate4=100\nfish4=29\n";
    }
};

TEST_F(TwiceTest, ATaskFishNamedTwiceInOneNetPaysOnce) {
    ASSERT_GE(RunUntilActive(3, 80), 0);
    FillPool(FishContral::kHouseManyFish, 1000.0f);
    const int64_t coins = Coins();
    m_view.clear();
    ASSERT_EQ(ShootAndHit({{3, 0}, {3, 0}, {3, 0}}), 1);
    EXPECT_EQ(m_view.of(SUB_S_TASK_FINISH).size(), 1u);
    EXPECT_EQ(Coins(), coins - 10 + 30);
    EXPECT_EQ(PoolMilli(FishContral::kHouseManyFish), 970 * 1000);
}

TEST_F(TwiceTest, ACarrierNamedTwiceKillsEachFishOfItsTypeOnce) {
    ASSERT_GE(RunUntilActive(4, 122 * 40), 0);
    FishBase* carrier = Spawn(29, true);
    ASSERT_TRUE(m_tasks->CheckTaskFish(carrier->m_iFishID));
    FishBase* same = Spawn(29);
    FillPool(FishContral::kHouseManyFish, 1000.0f);
    const int64_t coins = Coins();
    m_view.clear();
    ASSERT_EQ(ShootAndHit({Key(carrier), Key(same), Key(carrier), Key(same)}), 1);
    EXPECT_EQ(m_view.of(SUB_S_TASK_FINISH).size(), 1u);
    const std::map<int, int> dead = DeadCounts(m_view);
    EXPECT_EQ(dead, (std::map<int, int>{{carrier->m_iFishID, 1}, {same->m_iFishID, 1}}));
    EXPECT_EQ(Coins(), coins - 10 + 20);
}

class BlastTest : public TaskTest {
protected:
    std::string TaskConf() const override { return "[1]\nopen=0\ntime0=1\nrate0=100\n"; }
    int TaskPathPoints() const override { return 12000; }
    void SetUp() override {
        TaskTest::SetUp();
        ASSERT_GE(RunUntilActive(TASK_SCOPE_BOMB, 122 * 40), 0);
        FillPool(FishContral::kHouseBomb, 1000.0f);
    }
};

TEST_F(BlastTest, AFishListedTwiceInABlastCountsAndPaysOnce) {
    FishBase* a = Spawn(14);  // 40
    FishBase* b = Spawn(6);   // 10
    const int64_t coins = Coins();
    ASSERT_TRUE(Shoot(1));
    ASSERT_EQ(Hit(1, {{0, 0}}), 1);
    m_view.clear();
    ASSERT_EQ(Hit(1, {{0, 0}, Key(a), Key(a), Key(b), Key(a)}, 1), 1);
    EXPECT_EQ(m_view.first(SUB_S_FISH_DEAD), DeadBytes(1, 0, 500, {Key(a), Key(b)}));
    EXPECT_EQ(Read<CMD_S_TaskAppear>(m_view.first(SUB_S_TASK_FINISH)).lValue, 500);
    EXPECT_EQ(Coins(), coins - 10 + 500);
}

TEST_F(BlastTest, AWeakBlastSpendsItsShotSoItsBulletCannotBeJudgedAgain) {
    FishBase* a = Spawn(1);
    ASSERT_TRUE(Shoot(1));
    ASSERT_EQ(Hit(1, {{0, 0}}), 1);
    ASSERT_NE(m_server->GetShotInfo(0, 1), nullptr);
    // 1 < ScopeBombThreshold 30: no bomb; the fish are judged as a net.
    ASSERT_EQ(Hit(1, {{0, 0}, Key(a)}, 1), 1);
    EXPECT_EQ(m_server->GetShotInfo(0, 1), nullptr);
    EXPECT_EQ(Hit(1, {{0, 0}, Key(a)}, 1), 0);
    EXPECT_TRUE(m_tasks->GetSlot(0).bActive);
}

TEST_F(BlastTest, AnUnknownBlastFlagUsesTheImpactUp) {
    FishBase* a = Spawn(14);
    ASSERT_TRUE(Shoot(1));
    m_view.clear();
    ASSERT_EQ(Hit(1, {{0, 0}, Key(a)}, 2), 1);
    EXPECT_EQ(m_view.subs(), std::vector<unsigned short>{});
    EXPECT_EQ(m_server->GetShotInfo(0, 1), nullptr);
    EXPECT_EQ(a->m_iStatus, FISH_STATUS_SWIM);
    EXPECT_TRUE(m_tasks->GetSlot(0).bActive);
}

// Fish killed earlier in the same frame are still listed until the next
// frame: a screen bomb in the same net must not kill or pay them again.
class ShoalAndScreenBombTest : public TaskTest {
protected:
    std::string TaskConf() const override {
        return "[1]\nopen=1,5\ntime1=1\nrate1=0\nfish1=29\ntime5=1\nrate5=100\n";
    }
    int TaskPathPoints() const override { return 12000; }
};

TEST_F(ShoalAndScreenBombTest, AFishKilledByOneTaskIsNotKilledAgainByTheNext) {
    ASSERT_GE(RunUntilActive(TASK_SCREEN_BOMB, 122 * 40), 0);
    ASSERT_GE(RunUntilActive(TASK_SHOAL, 80), 0);
    std::vector<FishBase*> shoal;
    for (int i = 0; i < 3; ++i) shoal.push_back(Spawn(29, true));
    ASSERT_EQ(m_tasks->GetGroupFish().size(), 3u);
    FishBase* other = Spawn(6);
    FillPool(FishContral::kHouseManyFish, 1000.0f);
    FillPool(FishContral::kHouseBomb, 1000.0f);
    const int64_t coins = Coins();
    m_view.clear();
    ASSERT_EQ(ShootAndHit({Key(shoal[0]), {5, 0}}), 1);
    ASSERT_EQ(m_view.of(SUB_S_TASK_FINISH).size(), 2u);
    const std::map<int, int> dead = DeadCounts(m_view);
    for (const auto& [id, count] : dead) EXPECT_EQ(count, 1) << id;
    EXPECT_EQ(dead.size(), 4u);
    EXPECT_EQ(dead.count(other->m_iFishID), 1u);
    // Shoal 3 x 1 x 10, screen bomb 10 x 10.
    EXPECT_EQ(Coins(), coins - 10 + 30 + 100);
}

class StrikeTest : public TaskTest {
protected:
    std::string TaskConf() const override {
        return "[1]\nopen=17\ntime17=1\nrate17=0\nfish17=29\n";
    }
};

TEST_F(StrikeTest, AStarterThatDiedThisFrameStartsNoChain) {
    Frames(40);
    FishBase* starter = Spawn(29, true);
    FillPool(FishContral::kHouseManyFish, 1000.0f);
    starter->SetFishDead();  // killed by another net in this frame
    m_view.clear();
    ASSERT_EQ(ShootAndHit({Key(starter)}), 1);
    EXPECT_FALSE(m_tasks->LightAct());
    EXPECT_EQ(m_view.subs(), std::vector<unsigned short>{});
}

TEST_F(StrikeTest, TheChainDoesNotStrikeAFishThatDiedThisFrame) {
    Frames(40);
    FishBase* starter = Spawn(29, true);
    FishBase* dying = Spawn(29);
    FillPool(FishContral::kHouseManyFish, 1000.0f);
    ASSERT_EQ(ShootAndHit({Key(starter)}), 1);
    ASSERT_TRUE(m_tasks->LightAct());
    dying->SetFishDead();  // killed by another net in this frame
    m_view.clear();
    // The tick runs inside the frame's timer step, before the dead leave the list.
    CMD_C_DragFinish drag{};
    drag.cbValue = 1;
    ASSERT_EQ(Request(SUB_C_DRAG_FINISH, &drag, sizeof drag), 1);
    // Each tick (500 ms) gives the fish an even chance; 21 fruitless ticks
    // end the chain.
    for (int tick = 0; tick < 22; ++tick) m_server->UpdateTimer(500.0f);
    EXPECT_TRUE(m_view.of(SUB_S_TASK_FISH).empty());
    EXPECT_EQ(Read<CMD_S_TaskAppear>(m_view.first(SUB_S_TASK_FINISH)).lValue, 10);
}

}  // namespace
}  // namespace tasktest

namespace tasktest {
namespace {

// Fish records are pooled: after a tide (request 120) empties the world, the
// next fish reuses a record that held a task role. The role must not pass
// to the new fish.
class ReusedRecordTest : public TaskTest {
protected:
    std::string TaskConf() const override {
        return "[1]\nopen=1,4,17\ntime1=1\nfish1=29\ntime4=1\nrate4=0\nfish4=28\n"
               "time17=1\nfish17=3\n";
    }
    // The tide, then a new fish in the first record it freed.
    FishBase* TideAndRespawn(FishBase* old) {
        EXPECT_EQ(Request(SUB_C_TIDE_OVER, nullptr, 0), 1);
        FishBase* fresh = Spawn(2);
        EXPECT_EQ(fresh, old) << "the record was not reused; the case does not arise";
        return fresh;
    }
};

TEST_F(ReusedRecordTest, AShoalFishsRecordReusedByANewFishLeavesTheShoal) {
    ASSERT_GE(RunUntilActive(TASK_SHOAL, 80), 0);
    FishBase* member = Spawn(29, true);
    ASSERT_EQ(m_tasks->GetGroupFish().size(), 1u);
    FishBase* fresh = TideAndRespawn(member);
    Frames(1);
    EXPECT_FALSE(m_tasks->CheckTaskFish(fresh->m_iFishID));
    EXPECT_EQ(m_tasks->CheckHitTask(fresh->m_iFishID, 0), kNoTask);
    EXPECT_TRUE(m_tasks->GetGroupFish().empty());
    EXPECT_FALSE(m_tasks->GetSlot(TASK_SHOAL).bActive);
}

TEST_F(ReusedRecordTest, ACarriersRecordReusedByANewFishEndsTheBomb) {
    ASSERT_GE(RunUntilActive(TASK_KIND_BOMB, 122 * 40), 0);
    FishBase* carrier = Spawn(28, true);
    ASSERT_TRUE(m_tasks->CheckTaskFish(carrier->m_iFishID));
    FishBase* fresh = TideAndRespawn(carrier);
    m_view.clear();
    Frames(1);
    EXPECT_EQ(Read<CMD_S_TaskAppear>(m_view.first(SUB_S_TASK_TIMEUP)).cbTaskID, TASK_KIND_BOMB);
    EXPECT_FALSE(m_tasks->CheckTaskFish(fresh->m_iFishID));
}

class ReusedStarterTest : public ReusedRecordTest {
protected:
    std::string TaskConf() const override { return "[1]\nopen=17\ntime17=1\nfish17=3\n"; }
};

TEST_F(ReusedStarterTest, AStartersRecordReusedByANewFishIsNoStarter) {
    Frames(40);
    FishBase* starter = Spawn(3, true);
    ASSERT_EQ(m_tasks->GetLightFish().size(), 1u);
    FishBase* fresh = TideAndRespawn(starter);
    Frames(1);
    EXPECT_EQ(m_tasks->CheckHitTask(fresh->m_iFishID, 0), kNoTask);
    EXPECT_TRUE(m_tasks->GetLightFish().empty());
}

}  // namespace
}  // namespace tasktest
