// What a finish pays, from which account, and what it kills: bombs, bosses,
// formations, the sweep, the shoal, the double-reward state, the slot-ring
// fish and the golden toad. The default pump takes everything (P = 0), so
// only the task's second stage can finish, and the rates are 100.
#include <algorithm>

#include "TaskFixture.h"

namespace tasktest {
namespace {

// Task t open alone with time 1 (by default), rate 100 and a list.
std::string OneTask(int t, const std::string& fish, int rate = 100, int time = 1) {
    // Each key carries the task number as its suffix. OneTask(13, "29", 0, 2) gives the section
    // [1] with open=13, time13=2, rate13=0 and fish13=29, so no other task can run and disturb the
    // message lists the tests compare.
    const std::string s = std::to_string(t);
    return "[1]\nopen=" + s + "\ntime" + s + "=" + std::to_string(time) + "\nrate" + s + "=" +
           std::to_string(rate) + "\nfish" + s + "=" + fish + "\n";
}

// Fixture for the bombs that hang on a track. Task 0 has no fish list, because its victims are the
// fish named in the hit request, not fish of a set type.
class BombTest : public TaskTest {
protected:
    std::string TaskConf() const override { return OneTask(0, ""); }
    int TaskPathPoints() const override { return 12000; }
};

// The bomb needs two hits with the same bullet. The first reports the contact and leaves the
// bullet alive; the second, sent with the extra argument 1, is the blast that kills, pays and uses
// the bullet up.
TEST_F(BombTest, ScopeBombBlastKillsItsFishAndPaysFromTheBombPool) {
    // A negative result means the task did not start within the limit. Frames run at 40 a second,
    // so 122 * 40 allows 122 seconds.
    ASSERT_GE(RunUntilActive(TASK_SCOPE_BOMB, 122 * 40), 0);
    // Read before the blast, because the finish record must carry the track of the run that the
    // blast ends.
    const int32_t track = m_tasks->GetSlot(0).iTrackID;
    FishBase* a = Spawn(6);  // 10
    FishBase* b = Spawn(7);  // 12
    FishBase* c = Spawn(8);  // 15
    FishBase* away = Spawn(9);
    FillPool(FishContral::kHouseBomb, 1000.0f);
    // Taken before the shot, so the stake of 10 shows up in the later check: coins - 10 + 370.
    const int64_t coins = Coins();

    // The bullet's own net only sets the bomb off: the shot is kept.
    ASSERT_TRUE(Shoot(7));
    // Drops the echo of the shot, so that only messages caused by the hits are left to compare.
    m_view.clear();
    // The pair {0, 0} is the task's own target: task number first, then 0. Ordinary fish are named
    // by Key(), and here fish a must survive although it is in the net.
    EXPECT_EQ(Hit(7, {{0, 0}, Key(a)}), 1);
    EXPECT_NE(m_server->GetShotInfo(0, 7), nullptr);
    EXPECT_TRUE(m_view.of(SUB_S_TASK_FINISH).empty());

    // The blast: M = 37 >= 30, v = 10, paid 370 from pool 2.
    EXPECT_EQ(Hit(7, {{0, 0}, Key(a), Key(b), Key(c)}, 1), 1);
    // The order matters as well as the content: the dead fish are reported before the finish
    // record.
    EXPECT_EQ(m_view.subs(), (std::vector<unsigned short>{SUB_S_FISH_DEAD, SUB_S_TASK_FINISH}));
    EXPECT_EQ(m_view.first(SUB_S_FISH_DEAD), DeadBytes(7, 0, 370, {Key(a), Key(b), Key(c)}));
    EXPECT_EQ(m_view.first(SUB_S_TASK_FINISH), Bytes(MakeTaskRecord(0, track, nullptr, 370, 10)));
    // PoolMilli counts thousandths of a coin, so the 630 coins left read as 630000.
    EXPECT_EQ(PoolMilli(FishContral::kHouseBomb), (1000 - 370) * 1000);
    EXPECT_EQ(Coins(), coins - 10 + 370);
    EXPECT_EQ(m_server->GetShotInfo(0, 7), nullptr);
    EXPECT_FALSE(m_tasks->GetSlot(0).bActive);
    // This fish was alive but not named in the blast, which shows that the scope bomb takes its
    // victims from the request and not from the whole table.
    EXPECT_EQ(away->m_iStatus, FISH_STATUS_SWIM);
    for (FishBase* f : {a, b, c}) EXPECT_EQ(f->m_iStatus, FISH_STATUS_DEAD);
}

// The blast is large enough (one fish of multiple 40), but its win of 400 has no cover, since the
// fixture starts with empty pools and this test fills none.
TEST_F(BombTest, ScopeBombWithAnEmptyBombPoolNeverFinishes) {
    ASSERT_GE(RunUntilActive(TASK_SCOPE_BOMB, 122 * 40), 0);
    FishBase* a = Spawn(14);  // 40
    for (uint16_t bullet = 1; bullet <= 20; ++bullet) {
        ASSERT_TRUE(Shoot(bullet));
        Hit(bullet, {{0, 0}});
        Hit(bullet, {{0, 0}, Key(a)}, 1);
        // A blast that pays nothing still uses up its bullet, so every try needs a fresh bullet
        // number.
        EXPECT_EQ(m_server->GetShotInfo(0, bullet), nullptr);
    }
    EXPECT_TRUE(m_view.of(SUB_S_TASK_FINISH).empty());
    EXPECT_TRUE(m_tasks->GetSlot(0).bActive);
}

// Keeps the path length of BombTest and swaps the task, since the screen bomb also has to stay on
// its track long enough to be hit.
class ScreenBombTest : public BombTest {
protected:
    std::string TaskConf() const override { return OneTask(5, ""); }
};

TEST_F(ScreenBombTest, KillsEveryLiveFish) {
    ASSERT_GE(RunUntilActive(TASK_SCREEN_BOMB, 122 * 40), 0);
    // Their multiples add up to 6, so with the cannon of 10 the bomb pays 60 and leaves 40 of the
    // 100 coins in the pool.
    std::vector<FishBase*> fish = {Spawn(1), Spawn(2), Spawn(3)};
    FillPool(FishContral::kHouseBomb, 100.0f);
    m_view.clear();
    // The request names the bomb alone. Unlike the scope bomb, this one finds its victims itself
    // among the live fish.
    ASSERT_EQ(ShootAndHit({{5, 0}}), 1);
    const auto dead = m_view.of(SUB_S_FISH_DEAD);
    ASSERT_EQ(dead.size(), 1u);
    // ShootAndHit takes its bullet number from m_nextBullet and advances it, so the bullet just
    // used is m_nextBullet - 1.
    EXPECT_EQ(dead[0].bytes,
              DeadBytes(m_nextBullet - 1, 0, 60, {Key(fish[0]), Key(fish[1]), Key(fish[2])}));
    EXPECT_EQ(Read<CMD_S_TaskAppear>(m_view.first(SUB_S_TASK_FINISH)).lValue, 60);
    EXPECT_EQ(PoolMilli(FishContral::kHouseBomb), 40 * 1000);
}

// Here the bomb is carried by an ordinary fish. The task first becomes active, then waits for a
// fish of type 6 or 7 to spawn and be its carrier.
class KindBombTest : public TaskTest {
protected:
    std::string TaskConf() const override { return OneTask(4, "6,7"); }
};

TEST_F(KindBombTest, CarrierComesWithAListFishAndItsTypeDiesTogether) {
    ASSERT_GE(RunUntilActive(TASK_KIND_BOMB, 122 * 40), 0);
    m_view.clear();
    Spawn(9, true);  // not in the list: no carrier
    EXPECT_TRUE(m_view.events.empty());
    FishBase* carrier = Spawn(6, true);
    const auto appear = m_view.of(SUB_S_TASK_APPEAR);
    ASSERT_EQ(appear.size(), 1u);
    // The track is 0 because the record points to the carrier by fish number. The same record is
    // used again below for the finish, where only the value and the multiple differ.
    CMD_S_TaskAppear want = MakeTaskRecord(4, 0, nullptr, 0, 0);
    want.cbFishType[0] = 6;
    want.cbFishCount = 1;
    want.iFishID[0] = carrier->m_iFishID;
    EXPECT_EQ(appear[0].bytes, Bytes(want));
    EXPECT_EQ(Spawn(6, true) != nullptr, true);  // a second list fish carries nothing
    EXPECT_EQ(m_view.of(SUB_S_TASK_APPEAR).size(), 1u);
    // The second type-6 fish is the last one in the live list at this moment. This must be read
    // before the type-7 fish is spawned, which would then be the last.
    FishBase* same = m_server->getVCFish().back();
    FishBase* other = Spawn(7);
    // The carrier is a task fish: ordinary nets pass it by.
    EXPECT_TRUE(m_tasks->CheckTaskFish(carrier->m_iFishID));
    // The carrier is alive, yet this lookup returns null for it. It can only be hit as a task
    // target, as the shot below does.
    EXPECT_EQ(m_server->FindFish(carrier->m_iFishID, 0, true), nullptr);

    FillPool(FishContral::kHouseManyFish, 1000.0f);
    m_view.clear();
    // Only the carrier is named in the hit. The other type-6 fish dies because it shares the type,
    // and the type-7 fish lives although type 7 is in the task's list.
    ASSERT_EQ(ShootAndHit({Key(carrier)}), 1);
    // Every live type-6 fish: 2 x 10, v = 10.
    EXPECT_EQ(m_view.first(SUB_S_FISH_DEAD),
              DeadBytes(m_nextBullet - 1, 0, 200, {Key(carrier), Key(same)}));
    want.lValue = 200;
    want.wBulletMulity = 10;
    EXPECT_EQ(m_view.first(SUB_S_TASK_FINISH), Bytes(want));
    EXPECT_EQ(PoolMilli(FishContral::kHouseManyFish), 800 * 1000);
    EXPECT_EQ(other->m_iStatus, FISH_STATUS_SWIM);
}

TEST_F(KindBombTest, LosingTheCarrierIsATimeUp) {
    ASSERT_GE(RunUntilActive(TASK_KIND_BOMB, 122 * 40), 0);
    FishBase* carrier = Spawn(7, true);
    m_view.clear();
    // The carrier dies without a catch, so nothing is paid. The frame that follows lets the server
    // notice the loss and close the task.
    carrier->SetFishDead();
    Frames(1);
    const auto timeup = m_view.of(SUB_S_TASK_TIMEUP);
    ASSERT_EQ(timeup.size(), 1u);
    EXPECT_EQ(TaskRecord(timeup[0]).cbTaskID, 4);
    EXPECT_FALSE(m_tasks->GetSlot(4).bActive);
}

// Bosses: a boss of multiple 1 with big fish open from multiple 1 finishes
// at the second stage every time the big-fish budget holds its win.
class BossTest : public TaskTest {
protected:
    // A boss comes later than its 1-second notice: time 2.
    std::string TaskConf() const override { return OneTask(13, "29", 0, 2); }
    // DayLimit is written twice with the same number, so one value from DayLimit() settles the
    // budget and a derived fixture can close it without repeating the section.
    std::string BigFish() const override {
        return "[BIGFISH]\nInitOpenScope=100,200\nNextScopeMulity=2\nInitCLean=-100000\n"
               "AddRateMulity=0\nBigFishLife=1\nDayLimit=" +
               std::to_string(DayLimit()) + "," + std::to_string(DayLimit()) + "\n";
    }
    virtual int DayLimit() const { return 100000; }
    // The base SetUp must run first, because the callbacks are installed on its m_server. They
    // record the caught type and the offered win in the two vectors below, which lets tests check
    // calls that send no message.
    void SetUp() override {
        TaskTest::SetUp();
        m_server->SetEveryTaskCounter([this](unsigned char type) { m_caught.push_back(type); });
        m_server->SetBonusStarters(
            [this](long long win) {
                // Returning true accepts the stake, and the compare offer is sent only in that
                // case. ARefusedStakeIsNotOffered installs a starter that returns false.
                m_compare.push_back(win);
                return true;
            },
            [](unsigned short) {});
    }
    std::vector<unsigned char> m_caught;
    std::vector<long long> m_compare;
};

TEST_F(BossTest, PaysFromTheBigFishBudgetAndOffersTheCompareGame) {
    ASSERT_GE(RunUntilActive(TASK_SMALL_BOSS, 200), 0);
    Frames(40);  // the notice second
    const int32_t track = m_tasks->GetSlot(13).iTrackID;
    // The budget is checked as a difference from this value: the win of 1 x 10 must be added to
    // what was already paid out.
    const int64_t sent = m_contral->GetUserStatus()->lBigFishSend;
    const int64_t coins = Coins();
    m_view.clear();
    ASSERT_TRUE(m_tasks->GetSlot(13).bActive);
    ASSERT_EQ(ShootAndHit({{13, 0}}), 1);
    // The offer comes before the finish record and has an empty body, so the view learns the
    // amount from elsewhere.
    EXPECT_EQ(m_view.subs(), (std::vector<unsigned short>{SUB_S_COMPARE_START, SUB_S_TASK_FINISH}));
    EXPECT_TRUE(m_view.first(SUB_S_COMPARE_START).empty());
    // The remaining nine entries are zero. They count, because the whole record is compared byte
    // by byte.
    const uint8_t types[10] = {29};
    EXPECT_EQ(m_view.first(SUB_S_TASK_FINISH), Bytes(MakeTaskRecord(13, track, types, 10, 10)));
    EXPECT_EQ(m_contral->GetUserStatus()->lBigFishSend, sent + 10);
    // The four pools were empty and stay at 0, which proves that the win came from the big-fish
    // budget alone.
    for (uint8_t i = 0; i < 4; ++i) EXPECT_EQ(PoolMilli(i), 0) << int(i);
    EXPECT_EQ(Coins(), coins - 10 + 10);
    EXPECT_EQ(m_caught, (std::vector<unsigned char>{29}));
    EXPECT_EQ(m_compare, (std::vector<long long>{10}));
    // The next boss is scheduled through its notice timer.
    EXPECT_NE(m_server->GetTimerLeftTime(kTimerBossNotice + 13), ServerTimer::kNoTimer);
}

TEST_F(BossTest, BelowTheCompareCannonNoOfferIsMade) {
    ASSERT_GE(RunUntilActive(TASK_SMALL_BOSS, 200), 0);
    Frames(40);
    // Changed only after the boss has arrived, so the new record affects the offer and not the
    // boss's coming.
    SetRecord(10000, 50, kCannon, 100);
    m_view.clear();
    ASSERT_EQ(ShootAndHit({{13, 0}}), 1);
    EXPECT_EQ(m_view.subs(), (std::vector<unsigned short>{SUB_S_TASK_FINISH}));
    // The starter is not even called here. With a refused stake it is called once and the win of
    // 10 is recorded, so the two cases can be told apart.
    EXPECT_TRUE(m_compare.empty());
}

// A stake the compare control refuses opens no game: the view is not offered
// one (its request for the stake would find nothing), the boss is paid.
TEST_F(BossTest, ARefusedStakeIsNotOffered) {
    // Replaces the starters installed in SetUp. The win is still recorded, to show that the server
    // asked before it left the offer out.
    m_server->SetBonusStarters(
        [this](long long win) {
            m_compare.push_back(win);
            return false;
        },
        [](unsigned short) {});
    ASSERT_GE(RunUntilActive(TASK_SMALL_BOSS, 200), 0);
    Frames(40);
    const int64_t coins = Coins();
    m_view.clear();
    ASSERT_EQ(ShootAndHit({{13, 0}}), 1);
    EXPECT_EQ(m_view.subs(), (std::vector<unsigned short>{SUB_S_TASK_FINISH}));
    EXPECT_EQ(m_compare, (std::vector<long long>{10}));
    EXPECT_EQ(Coins(), coins - 10 + 10);
}

// The budget of 5 is below the boss's win of 1 x 10, so no single win fits into it.
class ClosedBudgetBossTest : public BossTest {
protected:
    int DayLimit() const override { return 5; }
};

TEST_F(ClosedBudgetBossTest, ABudgetThatCannotHoldTheWinNeverPays) {
    ASSERT_GE(RunUntilActive(TASK_SMALL_BOSS, 200), 0);
    Frames(40);
    // Thirty tries, because one miss could be chance. BossTest with an open budget finishes on its
    // first hit.
    for (int i = 0; i < 30; ++i) ASSERT_EQ(ShootAndHit({{13, 0}}), 1);
    EXPECT_TRUE(m_view.of(SUB_S_TASK_FINISH).empty());
    // Failed tries must not be booked as payments either.
    EXPECT_EQ(m_contral->GetUserStatus()->lBigFishSend, 0);
    EXPECT_TRUE(m_caught.empty());
}

// Formations of type 29 (multiple 1): M = members, k = 1, so the second
// stage always finishes while the many-fish pool holds M x v.
struct FormationCase {
    uint8_t t;
    const char* fish;
    // Total multiple of the formation. Type 29 counts 1, so this equals the number of members;
    // tasks with a single list entry still have three or four members.
    int32_t mulity;
};
// Lets the test framework print a failing case as "task 3" instead of raw bytes. The cast is
// needed because a uint8_t would be printed as a character.
std::ostream& operator<<(std::ostream& os, const FormationCase& c) {
    return os << "task " << int(c.t);
}

class FormationTest : public TaskTest, public ::testing::WithParamInterface<FormationCase> {
protected:
    std::string TaskConf() const override { return OneTask(GetParam().t, GetParam().fish); }
};

TEST_P(FormationTest, PaysAsAWholeFromTheManyFishPool) {
    const FormationCase& c = GetParam();
    ASSERT_GE(RunUntilActive(c.t, 80), 0);
    // This is a reference to the live slot, which the finish changes. The track and the fish types
    // are therefore copied before the shot.
    const TaskSlot& slot = m_tasks->GetSlot(c.t);
    const int32_t track = slot.iTrackID;
    uint8_t types[10];
    std::memcpy(types, slot.cbFishType, sizeof types);
    // Exactly the win and no more: 3 members x 10 = 30 coins for task 3. The pool must end at 0,
    // which shows that nothing else was taken from it.
    FillPool(FishContral::kHouseManyFish, static_cast<float>(c.mulity * 10));
    const int64_t coins = Coins();
    m_view.clear();
    ASSERT_EQ(ShootAndHit({{c.t, 0}}), 1);
    // No fish of the list dies: the formation is its own task fish.
    EXPECT_EQ(m_view.subs(), (std::vector<unsigned short>{SUB_S_TASK_FINISH}));
    EXPECT_EQ(m_view.first(SUB_S_TASK_FINISH),
              Bytes(MakeTaskRecord(c.t, track, types, c.mulity * 10, 10)));
    EXPECT_EQ(PoolMilli(FishContral::kHouseManyFish), 0);
    EXPECT_EQ(Coins(), coins - 10 + c.mulity * 10);
    EXPECT_FALSE(m_tasks->GetSlot(c.t).bActive);
    // The double-reward state stays off: rate(2) is 0.
    EXPECT_FALSE(m_tasks->DoubleAtv());
}

TEST_P(FormationTest, AnEmptyPoolCannotPay) {
    const FormationCase& c = GetParam();
    ASSERT_GE(RunUntilActive(c.t, 80), 0);
    // One coin short of the win, for example 29 for task 3. Together with the test above this
    // fixes the limit: a pool equal to the win pays, one coin less does not.
    FillPool(FishContral::kHouseManyFish, static_cast<float>(c.mulity * 10 - 1));
    ASSERT_EQ(ShootAndHit({{c.t, 0}}), 1);
    EXPECT_TRUE(m_view.of(SUB_S_TASK_FINISH).empty());
    EXPECT_TRUE(m_tasks->GetSlot(c.t).bActive);
}

const FormationCase kFormations[] = {
    {3, "29", 3},
    {10, "29", 4},
    {14, "29", 3},
    {15, "29", 4},
    {20, "29,29,29", 3},
    {21, "29,29,29", 3},
    {22, "29,29,29,29,29", 5},
};
// Each of the seven cases runs through both FormationTest tests, so a new formation needs only a
// line in the table.
INSTANTIATE_TEST_SUITE_P(Formations, FormationTest, ::testing::ValuesIn(kFormations));

// A formation finish may start the double-reward state.
class FormationDoubleTest : public TaskTest {
protected:
    // Task 2 must be open for its rate to count; its own fish is far off.
    std::string TaskConf() const override {
        return "[1]\nopen=2,3\ntime2=1000\nrate2=100\ntime3=1\nrate3=100\nfish3=29\n";
    }
};

TEST_F(FormationDoubleTest, StartsTheDoubleStateWhenTheDoublePoolHoldsItsThreshold) {
    ASSERT_GE(RunUntilActive(3, 80), 0);
    // Covers the formation itself, 3 x 10. The double pool is filled separately, since each pool
    // has its own condition: one for the payment, the other for the start of the double state.
    FillPool(FishContral::kHouseManyFish, 30.0f);
    FillPool(FishContral::kHouseDouble, 60.0f);
    m_view.clear();
    ASSERT_EQ(ShootAndHit({{3, 0}}), 1);
    const CMD_S_TaskAppear r = Read<CMD_S_TaskAppear>(m_view.first(SUB_S_TASK_FINISH));
    EXPECT_EQ(r.wDoubleTime, 15);
    EXPECT_EQ(r.cbDoubleStart, 1);
    EXPECT_TRUE(m_tasks->DoubleAtv());
    // The timer counts milliseconds. No frame has run since the hit, so the full 15 seconds are
    // left.
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerDoubleState), 15000);
}

class SweepTest : public TaskTest {
protected:
    std::string TaskConf() const override { return OneTask(16, "29,28"); }
};

TEST_F(SweepTest, PaysOnceAndKillsEveryFishOfBothTypes) {
    ASSERT_GE(RunUntilActive(16, 80), 0);
    const TaskSlot& slot = m_tasks->GetSlot(16);
    const uint8_t first = slot.cbFishType[0];
    const uint8_t second = slot.cbFishType[1];
    // The slot may hold the two types in either order, so the test checks the pair and not the
    // places.
    EXPECT_EQ(std::min(first, second), 28);
    EXPECT_EQ(std::max(first, second), 29);
    FishBase* a = Spawn(29);
    FishBase* b = Spawn(28);
    FishBase* c = Spawn(29);
    // Type 1 is not one of the swept types and must still swim at the end.
    FishBase* keep = Spawn(1);
    // M = 1 + 2 + 1 + fresh 1 + fresh 2 = 7; k = a fresh multiple of the
    // first type (1 or 2): finish needs r2 below 10000 or 5000.
    FillPool(FishContral::kHouseManyFish, 1000.0f);
    const int64_t coins = Coins();
    bool finished = false;
    // A hit can miss when the fresh multiple is 2, so the shot is repeated. The view is cleared on
    // each pass, which leaves only the messages of the finishing shot for the checks below.
    for (int i = 0; i < 40 && !finished; ++i) {
        m_view.clear();
        ASSERT_EQ(ShootAndHit({{16, 0}}), 1);
        finished = !m_view.of(SUB_S_TASK_FINISH).empty();
    }
    ASSERT_TRUE(finished);
    EXPECT_EQ(m_view.subs(), (std::vector<unsigned short>{SUB_S_FISH_DEAD, SUB_S_TASK_FINISH}));
    // The dead fish are reported with their own coins; only M x v is paid.
    EXPECT_EQ(m_view.first(SUB_S_FISH_DEAD),
              DeadBytes(m_nextBullet - 1, 0, 40, {Key(a), Key(b), Key(c)}));
    EXPECT_EQ(Read<CMD_S_TaskAppear>(m_view.first(SUB_S_TASK_FINISH)).lValue, 70);
    EXPECT_EQ(keep->m_iStatus, FISH_STATUS_SWIM);
    // The last bullet number equals the number of shots fired. Each shot cost 10, the missed ones
    // included, and the 40 reported for the dead fish is not added to the 70.
    const int64_t shots = m_nextBullet - 1;
    EXPECT_EQ(Coins(), coins - 10 * shots + 70);
}

class ShoalTest : public TaskTest {
protected:
    std::string TaskConf() const override { return OneTask(1, "29"); }
};

TEST_F(ShoalTest, FiveFishJoinAndDieTogether) {
    ASSERT_GE(RunUntilActive(TASK_SHOAL, 80), 0);
    m_view.clear();
    std::vector<FishBase*> fish;
    // Seven fish are offered but the shoal takes five, in the order they spawn. The last two
    // remain ordinary fish.
    for (int i = 0; i < 7; ++i) fish.push_back(Spawn(29, true));
    const auto joined = m_view.of(SUB_S_TASK_FISH);
    ASSERT_EQ(joined.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        CMD_S_TaskFish want;
        // The message is compared as raw bytes, so every byte that is not set below must be zero.
        std::memset(&want, 0, sizeof want);
        want.cbKind = 1;
        want.iFishID = fish[i]->m_iFishID;
        EXPECT_EQ(joined[i].bytes, Bytes(want));
    }
    // No appearance message: the shoal is seen through its fish.
    EXPECT_TRUE(m_view.of(SUB_S_TASK_APPEAR).empty());

    FillPool(FishContral::kHouseManyFish, 50.0f);
    m_view.clear();
    // Hitting the third member catches the whole shoal. The five fish are reported in the order
    // they joined, not starting with the one hit, and 5 x 10 uses the pool up exactly.
    ASSERT_EQ(ShootAndHit({Key(fish[2])}), 1);
    std::vector<std::pair<int, int>> keys;
    for (int i = 0; i < 5; ++i) keys.push_back(Key(fish[i]));
    EXPECT_EQ(m_view.first(SUB_S_FISH_DEAD), DeadBytes(m_nextBullet - 1, 0, 50, keys));
    CMD_S_TaskAppear want = MakeTaskRecord(1, 0, nullptr, 50, 10);
    want.cbFishCount = 5;
    for (int i = 0; i < 5; ++i) want.iFishID[i] = fish[i]->m_iFishID;
    EXPECT_EQ(m_view.first(SUB_S_TASK_FINISH), Bytes(want));
    EXPECT_TRUE(m_tasks->GetGroupFish().empty());
    EXPECT_EQ(fish[5]->m_iStatus, FISH_STATUS_SWIM);
}

// With no fish the view has nothing to remove, so not even a time-up is sent. Losing a kind-bomb
// carrier, which the view has seen, does send one.
TEST_F(ShoalTest, AShoalThatNoFishJoinsEndsSilently) {
    ASSERT_GE(RunUntilActive(TASK_SHOAL, 80), 0);
    m_view.clear();
    Frames(101);  // NetWaitFrame = 100
    EXPECT_FALSE(m_tasks->GetSlot(TASK_SHOAL).bActive);
    EXPECT_TRUE(m_view.events.empty());
}

// Task 3 is open beside task 2 to give a formation whose payment can be compared with and without
// doubling.
class DoubleTest : public TaskTest {
protected:
    std::string TaskConf() const override {
        return "[1]\nopen=2,3\ntime2=1\nrate2=100\ntime3=1\nrate3=100\nfish3=29\n";
    }
    int TaskPathPoints() const override { return 4000; }
};

TEST_F(DoubleTest, CatchingTheFishDoublesEveryShotForFifteenSeconds) {
    ASSERT_GE(RunUntilActive(TASK_DOUBLE, 80), 0);
    FillPool(FishContral::kHouseDouble, 600.0f);
    m_view.clear();
    ASSERT_EQ(ShootAndHit({{2, 0}}), 1);
    CMD_S_TaskAppear want = MakeTaskRecord(2, 0, nullptr, 600, 10);
    const CMD_S_TaskAppear got = Read<CMD_S_TaskAppear>(m_view.first(SUB_S_TASK_FINISH));
    // The track is copied from the message itself, so it is not checked here. All other fields
    // are.
    want.iTrackID = got.iTrackID;
    want.wDoubleTime = 15;
    want.cbDoubleStart = 1;
    EXPECT_EQ(m_view.first(SUB_S_TASK_FINISH), Bytes(want));
    EXPECT_TRUE(m_view.of(SUB_S_FISH_DEAD).empty());  // kills nothing
    EXPECT_TRUE(m_tasks->DoubleAtv());

    // Shots are now doubled: echoed with cbDouble 1; a formation pays 2 x.
    ASSERT_GE(RunUntilActive(3, 80), 0);
    // The doubled win is 3 x 10 x 2 = 60. The pool must hold that and not the plain 30.
    FillPool(FishContral::kHouseManyFish, 60.0f);
    m_view.clear();
    const uint16_t bullet = m_nextBullet;
    ASSERT_EQ(ShootAndHit({{3, 0}}), 1);
    EXPECT_EQ(Read<CMD_C_Shot>(m_view.first(SUB_S_SHOT)).cbDouble, 1);
    EXPECT_EQ(Read<CMD_C_Shot>(m_view.first(SUB_S_SHOT)).wBulletID, bullet);
    const CMD_S_TaskAppear doubled = Read<CMD_S_TaskAppear>(m_view.first(SUB_S_TASK_FINISH));
    EXPECT_EQ(doubled.lValue, 60);
    // The multiple stays at the cannon's 10. Doubling shows only in the value and in cbDouble.
    EXPECT_EQ(doubled.wBulletMulity, 10);
    EXPECT_EQ(doubled.cbDouble, 1);
    // The super cannon is refused while the state is on.
    const unsigned char skill = 5;
    EXPECT_EQ(Request(SUB_C_SKILL, &skill, 1), 0);

    // 15 s after the catch the state ends: 109 for task 2 with flag 0.
    m_view.clear();
    const int left = m_server->GetTimerLeftTime(kTimerDoubleState);
    // A frame lasts 25 ms. The division rounds down, so one more frame is added to be sure of
    // passing the end: a full 15000 would give 601 frames.
    Frames(left / 25 + 1);
    const auto end = m_view.of(SUB_S_TASK_TIMEUP);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(TaskRecord(end[0]).cbTaskID, 2);
    EXPECT_EQ(TaskRecord(end[0]).cbDouble, 0);
    EXPECT_FALSE(m_tasks->DoubleAtv());
    m_view.clear();
    ASSERT_TRUE(Shoot(m_nextBullet++));
    EXPECT_EQ(Read<CMD_C_Shot>(m_view.first(SUB_S_SHOT)).cbDouble, 0);
}

TEST_F(DoubleTest, RequestOneOhSevenRestartsTheCountdownOnlyWhileOn) {
    // Off: ignored.
    EXPECT_EQ(Request(SUB_C_DOUBLE_START, nullptr, 0), 1);
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerDoubleState), ServerTimer::kNoTimer);
    ASSERT_GE(RunUntilActive(TASK_DOUBLE, 80), 0);
    FillPool(FishContral::kHouseDouble, 600.0f);
    ASSERT_EQ(ShootAndHit({{2, 0}}), 1);
    ASSERT_TRUE(m_tasks->DoubleAtv());
    Frames(400);  // 10 s
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerDoubleState), 5000);
    // The request returns 1 whether the state is on or off, so only the timer shows if it had an
    // effect. Here it goes from 5000 back to 15000.
    EXPECT_EQ(Request(SUB_C_DOUBLE_START, nullptr, 0), 1);
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerDoubleState), 15000);
    // 599 frames are 14975 ms, which leaves 25 ms of the restarted countdown; the two frames after
    // that carry it past the end.
    Frames(599);
    EXPECT_TRUE(m_tasks->DoubleAtv());
    Frames(2);
    EXPECT_FALSE(m_tasks->DoubleAtv());
}

class MaryTest : public TaskTest {
protected:
    std::string TaskConf() const override { return OneTask(24, ""); }
    int SysPump() const override { return 50; }
    void SetUp() override {
        TaskTest::SetUp();
        // The first starter refuses every compare game. The second records the base score handed
        // to the slot-ring game, which is how the test sees that the game was won.
        m_server->SetBonusStarters([](long long) { return false; },
                                   [this](unsigned short base) { m_mary.push_back(base); });
    }
    std::vector<unsigned short> m_mary;
};

TEST_F(MaryTest, EachHitFeedsTheSlotRingPoolAndACatchWinsTheGame) {
    ASSERT_GE(RunUntilActive(TASK_MARY, 80), 0);
    // The pool cannot pay 60 x 10 yet: each hit adds (10 / 1) x 0.5 = 5 coins.
    ASSERT_EQ(ShootAndHit({{24, 0}}), 1);
    EXPECT_EQ(PoolMilli(FishContral::kHouseMary), 5000);
    EXPECT_TRUE(m_mary.empty());
    // FillPool adds to the pool: 5 + 595 = 600, the 60 x 10 the game needs. The next hit adds its
    // own 5, which gives the 605000 checked at the end.
    FillPool(FishContral::kHouseMary, 595.0f);
    m_view.clear();
    ASSERT_EQ(ShootAndHit({{24, 0}}), 1);
    EXPECT_EQ(m_mary, (std::vector<unsigned short>{10}));
    const CMD_S_TaskAppear r = Read<CMD_S_TaskAppear>(m_view.first(SUB_S_TASK_FINISH));
    EXPECT_EQ(r.cbTaskID, 24);
    EXPECT_EQ(r.lValue, 10);  // the cell score of the game
    EXPECT_EQ(r.wBulletMulity, 0);
    // The coins come with the game: the pool is not debited here.
    EXPECT_EQ(PoolMilli(FishContral::kHouseMary), 605000);
}

class JinchanTest : public TaskTest {
protected:
    std::string TaskConf() const override { return OneTask(25, "29"); }
    int SysPump() const override { return m_pump; }
    int m_pump = 0;
};

TEST_F(JinchanTest, OnlyTheFirstStageFinishesAndNoPoolPays) {
    ASSERT_GE(RunUntilActive(TASK_JINCHAN, 80), 0);
    // P = 1 and M = 1: base 10000, the first stage always finishes.
    const int64_t coins = Coins();
    m_view.clear();
    ASSERT_EQ(ShootAndHit({{25, 0}}), 1);
    const CMD_S_TaskAppear r = Read<CMD_S_TaskAppear>(m_view.first(SUB_S_TASK_FINISH));
    EXPECT_EQ(r.cbTaskID, 25);
    EXPECT_EQ(r.lValue, 10);
    EXPECT_EQ(Coins(), coins - 10 + 10);
    for (uint8_t i = 0; i < 4; ++i) EXPECT_EQ(PoolMilli(i), 0);
}

// With a pump of 100 the first stage has no chance, as P becomes 0. This is the opposite of the
// pump of 0 in JinchanTest, where it finishes at once.
class JinchanNoPumpTest : public JinchanTest {
protected:
    int SysPump() const override { return 100; }
};

TEST_F(JinchanNoPumpTest, FullPoolsDoNotHelpTheGoldenToad) {
    ASSERT_GE(RunUntilActive(TASK_JINCHAN, 80), 0);
    // Rules out a lack of coins as the reason. Other tasks would finish from such pools in their
    // second stage, but the toad has none.
    for (uint8_t i = 0; i < 4; ++i) FillPool(i, 100000.0f);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(ShootAndHit({{25, 0}}), 1);
    EXPECT_TRUE(m_view.of(SUB_S_TASK_FINISH).empty());
}

}  // namespace
}  // namespace tasktest
