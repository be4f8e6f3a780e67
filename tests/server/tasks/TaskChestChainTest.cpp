// The two mechanics that live on after a hit: the treasure chest (flipped
// onto a killed fish, opened by hits for pearls) and the chain lightning
// (started by a starter fish, up to 5 strikes, one per drag).
#include <algorithm>
#include <set>

#include "TaskFixture.h"

namespace tasktest {
namespace {

// P = 1 (no pump), so a net on one fish of multiple 1 always kills it.
class ChestTest : public TaskTest {
protected:
    std::string TaskConf() const override {
        return "[1]\nopen=7,8\ntime7=60\nrate7=100\ntime8=0\nrate8=100\nfish8=29\n";
    }
    int SysPump() const override { return 0; }

    // Kills a fresh type-29 fish with a net: the chest flips onto it.
    FishBase* FlipChest() {
        FishBase* fish = Spawn(29);
        EXPECT_EQ(ShootAndHit({Key(fish)}), 1);
        return fish;
    }
};

TEST_F(ChestTest, AKilledListFishCarriesTheChestAndHitsOpenItForPearls) {
    // Pearl multiple 120 (chest account 1200 / PearlRate 10): 3 pearls.
    m_contral->addAcc(1200.0f, 1);
    m_view.clear();
    FishBase* carrier = FlipChest();
    // The chest flips inside the kill step, before the net's 100 goes out.
    EXPECT_EQ(m_view.subs(), (std::vector<unsigned short>{SUB_S_TASK_APPEAR, SUB_S_FISH_DEAD}));
    // The net reports the fish dead; it lives on and carries the chest.
    EXPECT_EQ(m_view.first(SUB_S_FISH_DEAD), DeadBytes(m_nextBullet - 1, 0, 10, {Key(carrier)}));
    CMD_S_TaskAppear want = MakeTaskRecord(7, 0, nullptr, 3, 0);
    want.iFishID[0] = carrier->m_iFishID;
    want.iFishID[1] = carrier->m_iMemberIndex;
    EXPECT_EQ(m_view.first(SUB_S_TASK_APPEAR), Bytes(want));
    EXPECT_EQ(carrier->m_iStatus, FISH_STATUS_SWIM);
    EXPECT_TRUE(m_contral->isKeyOpen());
    EXPECT_EQ(m_tasks->GetSlot(7).lValue, 120);
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerTaskDue + 7), 60000);
    // Another list fish killed now flips nothing.
    FlipChest();
    EXPECT_EQ(m_view.of(SUB_S_TASK_APPEAR).size(), 1u);

    // A hit adds b x pearl pump x P / n = 10 to the account: multiple 121,
    // still 3 pearls (114), and rate(7) / 1 = 100 % opens the chest.
    const int64_t pearls = m_server->getRealPearl();
    m_view.clear();
    ASSERT_EQ(ShootAndHit({Key(carrier)}), 1);
    EXPECT_EQ(m_view.subs(), (std::vector<unsigned short>{SUB_S_MULITY_CHANGE, SUB_S_TASK_FINISH}));
    CMD_S_MulityChange change;
    std::memset(&change, 0, sizeof change);
    change.cbTaskID = 7;
    change.lMulity = 3;
    EXPECT_EQ(m_view.first(SUB_S_MULITY_CHANGE), Bytes(change));
    want.lValue = 3;
    EXPECT_EQ(m_view.first(SUB_S_TASK_FINISH), Bytes(want));
    EXPECT_EQ(m_server->getRealPearl(), pearls + 3);
    ASSERT_FALSE(m_view.scores.empty());
    EXPECT_EQ(m_view.scores.back().lPearl, pearls + 3);
    EXPECT_EQ(carrier->m_iStatus, FISH_STATUS_DEAD);
    EXPECT_EQ(m_contral->getHitChestAcc(), 0);
    EXPECT_FALSE(m_contral->isKeyOpen());
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerTaskDue + 7), ServerTimer::kNoTimer);
    EXPECT_FALSE(m_tasks->GetSlot(7).bActive);
}

TEST_F(ChestTest, TheKeyClosesAfterTimeSevenAndALostCarrierEndsTheChest) {
    FishBase* carrier = FlipChest();
    ASSERT_TRUE(m_tasks->GetSlot(7).bActive);
    Frames(60 * 40 + 1);
    EXPECT_FALSE(m_contral->isKeyOpen());
    EXPECT_TRUE(m_tasks->GetSlot(7).bActive);  // the chest stays
    m_view.clear();
    carrier->SetFishDead();
    Frames(1);
    const auto timeup = m_view.of(SUB_S_TASK_TIMEUP);
    ASSERT_EQ(timeup.size(), 1u);
    EXPECT_EQ(TaskRecord(timeup[0]).cbTaskID, 7);
    EXPECT_FALSE(m_tasks->GetSlot(7).bActive);
}

// Chain lightning on fish of type 29 (multiple 1): M = 5, k = 1, so the
// second stage always finishes while the many-fish pool holds 50.
class ChainTest : public TaskTest {
protected:
    std::string TaskConf() const override {
        return "[1]\nopen=17\ntime17=1\nrate17=0\nfish17=29\n";
    }
    void Drag(uint8_t fast) {
        CMD_C_DragFinish drag{};
        drag.cbValue = fast;
        ASSERT_EQ(Request(SUB_C_DRAG_FINISH, &drag, sizeof drag), 1);
    }
    // Marks a starter (time(17) = 1 s after the last one) and starts the chain.
    FishBase* StartChain() {
        Frames(40);
        FishBase* starter = Spawn(29, true);
        EXPECT_EQ(m_view.of(SUB_S_TASK_FISH).size(), 1u);
        FillPool(FishContral::kHouseManyFish, 1000.0f);
        EXPECT_EQ(ShootAndHit({Key(starter)}), 1);
        EXPECT_TRUE(m_tasks->LightAct());
        return starter;
    }
};

TEST_F(ChainTest, StartersAreMarkedAtMostOncePerTimeSeventeen) {
    Frames(40);
    m_view.clear();
    FishBase* first = Spawn(29, true);
    Spawn(29, true);  // too soon after the first
    Frames(39);
    Spawn(29, true);  // still too soon
    Frames(1);
    FishBase* second = Spawn(29, true);
    const auto marked = m_view.of(SUB_S_TASK_FISH);
    ASSERT_EQ(marked.size(), 2u);
    CMD_S_TaskFish want;
    std::memset(&want, 0, sizeof want);
    want.cbKind = 17;
    want.iFishID = first->m_iFishID;
    EXPECT_EQ(marked[0].bytes, Bytes(want));
    want.iFishID = second->m_iFishID;
    EXPECT_EQ(marked[1].bytes, Bytes(want));
    EXPECT_EQ(m_tasks->GetLightFish().size(), 2u);
    EXPECT_EQ(m_tasks->CheckHitTask(first->m_iFishID, 0), TASK_CHAIN_LIGHT);
}

TEST_F(ChainTest, StrikesFiveFishOneAfterEachDragThenReportsTheTotal) {
    Frames(40);
    FishBase* starter = Spawn(29, true);
    std::vector<FishBase*> others;
    for (int i = 0; i < 8; ++i) others.push_back(Spawn(29));
    FillPool(FishContral::kHouseManyFish, 1000.0f);
    const int64_t coins = Coins();
    m_view.clear();
    ASSERT_EQ(ShootAndHit({Key(starter)}), 1);
    EXPECT_EQ(m_view.subs(), (std::vector<unsigned short>{SUB_S_TASK_APPEAR, SUB_S_TASK_FISH}));
    EXPECT_EQ(m_view.first(SUB_S_TASK_APPEAR), Bytes(MakeTaskRecord(17, 0, nullptr, 0, 10)));
    CMD_S_TaskFish struck;
    std::memset(&struck, 0, sizeof struck);
    struck.cbKind = 117;
    struck.iFishID = starter->m_iFishID;
    EXPECT_EQ(m_view.first(SUB_S_TASK_FISH), Bytes(struck));
    EXPECT_EQ(starter->m_iStatus, FISH_STATUS_DEAD);
    EXPECT_TRUE(m_tasks->LightAct());
    // Each strike pays its multiple x the cannon at the start, from pool 0.
    EXPECT_EQ(Coins(), coins - 10 + 10);
    EXPECT_EQ(PoolMilli(FishContral::kHouseManyFish), 990 * 1000);
    // Hits on starters are passed over while the chain runs; the cannon is locked.
    CMD_C_ChangeCannon change{};
    change.wCannon = 20;
    m_view.clear();
    Request(SUB_C_CHANGE_CANNON, &change, sizeof change);
    EXPECT_TRUE(m_view.of(SUB_S_CHANGE_CANNON).empty());
    EXPECT_EQ(m_server->getRealCannon(), kCannon);

    std::set<int> hit = {starter->m_iFishID};
    for (int strike = 2; strike <= 5; ++strike) {
        m_view.clear();
        Drag(1);
        Frames(200);  // ticks every 500 ms until a target is found
        const auto fish = m_view.of(SUB_S_TASK_FISH);
        ASSERT_EQ(fish.size(), 1u) << strike;
        const CMD_S_TaskFish s = Read<CMD_S_TaskFish>(fish[0].bytes);
        EXPECT_EQ(s.cbKind, 117);
        EXPECT_TRUE(hit.insert(s.iFishID).second) << "struck twice: " << s.iFishID;
        EXPECT_TRUE(m_view.of(SUB_S_TASK_FINISH).empty());
    }
    // Five struck: the next tick ends the chain with their coins.
    m_view.clear();
    Drag(0);
    Frames(41);
    const auto finish = m_view.of(SUB_S_TASK_FINISH);
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(finish[0].bytes, Bytes(MakeTaskRecord(17, 0, nullptr, 50, 0)));
    EXPECT_FALSE(m_tasks->LightAct());
    EXPECT_TRUE(m_tasks->GetLockFish().empty());
    EXPECT_EQ(Coins(), coins - 10 + 50);
    EXPECT_EQ(PoolMilli(FishContral::kHouseManyFish), 950 * 1000);
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerChainTick), ServerTimer::kNoTimer);
    EXPECT_EQ(std::count_if(others.begin(), others.end(),
                            [](const FishBase* f) { return f->m_iStatus != FISH_STATUS_SWIM; }),
              4);
}

TEST_F(ChainTest, TwentyOneFruitlessTicksEndTheChainWithWhatItStruck) {
    StartChain();
    m_view.clear();
    Drag(0);
    Frames(21 * 40);
    EXPECT_TRUE(m_tasks->LightAct());  // 21 ticks searched, none found
    Frames(40);
    const auto finish = m_view.of(SUB_S_TASK_FINISH);
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(TaskRecord(finish[0]).lValue, 10);
    EXPECT_FALSE(m_tasks->LightAct());
}

TEST_F(ChainTest, TheLevelInfoEndsARunningChain) {
    StartChain();
    m_view.clear();
    m_server->SendTollGateInfoToClient(true, 1);
    EXPECT_EQ(m_view.subs(), (std::vector<unsigned short>{SUB_S_TIDE, SUB_S_TASK_FINISH}));
    EXPECT_FALSE(m_tasks->LightAct());
}

// A 3 s level with NoneFrame 1: starters come only in frames 40..80, and a
// chain cannot start after them. P = 0.5.
class BlockedChainTest : public ChainTest {
protected:
    int LevelSeconds() const override { return 3; }
    int SysPump() const override { return 50; }
    std::string TaskSection() const override {
        return "[TASK]\nNoneFrame=1\nNetWaitFrame=100\nSpecialFishNoticeTime=1\n";
    }
};

TEST_F(BlockedChainTest, AChainThatCannotStartGivesTheShareBackToTheManyFishPool) {
    Frames(45);
    FishBase* starter = Spawn(29, true);
    ASSERT_EQ(m_tasks->GetLightFish().size(), 1u);
    FillPool(FishContral::kHouseManyFish, 1000.0f);
    while (m_server->GetCurrentFrame() <= 80) m_server->Update(0);
    ASSERT_EQ(starter->m_iStatus, FISH_STATUS_SWIM);
    m_view.clear();
    // Either stage finishes (M = 5, k = 1); the start is refused and the
    // shot's share (10 / 1) x 0.5 goes back to pool 0.
    ASSERT_EQ(ShootAndHit({Key(starter)}), 1);
    EXPECT_TRUE(m_view.of(SUB_S_TASK_APPEAR).empty());
    EXPECT_TRUE(m_view.of(SUB_S_TASK_FISH).empty());
    EXPECT_FALSE(m_tasks->LightAct());
    EXPECT_EQ(starter->m_iStatus, FISH_STATUS_SWIM);
    EXPECT_EQ(PoolMilli(FishContral::kHouseManyFish), 1005 * 1000);
}

}  // namespace
}  // namespace tasktest
