// When tasks appear: every kind under its configuration, nothing outside the
// level's switches, boss notices, bombs sharing one slot, time-ups at the
// end of the task path, and the guards of the level script.
#include <algorithm>
#include <set>

#include "Classes/core/ServerRand.h"
#include "TaskFixture.h"

namespace tasktest {
namespace {

struct AppearCase {
    uint8_t t;
    const char* fish;  // list of the task ("" for none)
    // Expected types of the run: exactly these (kExact), or each entry from
    // the list (kOneOf: entry 0 only; kSweep: two different; kPirate).
    enum Types { kNone, kOneOf, kExact, kSweep, kPirate } types;
    std::vector<uint8_t> exact;
    // Boss multiple at offset 48: kNoValue, the fixed multiple, or a range.
    int valueLo, valueHi;
};
constexpr int kNoValue = -1;

std::ostream& operator<<(std::ostream& os, const AppearCase& c) {
    return os << "task " << int(c.t);
}

std::vector<uint8_t> ParseList(const char* text) {
    std::vector<uint8_t> out;
    for (const char* p = text; *p != '\0';) {
        out.push_back(static_cast<uint8_t>(std::strtol(p, nullptr, 10)));
        const char* comma = std::strchr(p, ',');
        if (comma == nullptr) break;
        p = comma + 1;
    }
    return out;
}

const AppearCase kAppearCases[] = {
    {0, "", AppearCase::kNone, {}, kNoValue, kNoValue},
    {2, "", AppearCase::kNone, {}, kNoValue, kNoValue},
    {3, "6,7,8,9", AppearCase::kOneOf, {}, kNoValue, kNoValue},
    {5, "", AppearCase::kNone, {}, kNoValue, kNoValue},
    {6, "26", AppearCase::kOneOf, {}, 300, 300},
    {9, "", AppearCase::kNone, {}, kNoValue, kNoValue},
    {10, "5,6,7,8", AppearCase::kOneOf, {}, kNoValue, kNoValue},
    // The growing boss starts at 40 and grows during its notice second.
    {11, "24", AppearCase::kOneOf, {}, 40, 400},
    {12, "22", AppearCase::kOneOf, {}, 80, 80},
    {13, "21", AppearCase::kOneOf, {}, 50, 50},
    {14, "10,11,12", AppearCase::kOneOf, {}, kNoValue, kNoValue},
    {15, "8,9,10", AppearCase::kOneOf, {}, kNoValue, kNoValue},
    {16, "11,12,13,14", AppearCase::kSweep, {}, kNoValue, kNoValue},
    {18, "2,3,4,5,6", AppearCase::kPirate, {}, kNoValue, kNoValue},
    {19, "23", AppearCase::kOneOf, {}, 100, 100},
    {20, "12,13,14,15", AppearCase::kExact, {12, 13, 14, 15}, kNoValue, kNoValue},
    {21, "9,10,11,12", AppearCase::kExact, {9, 10, 11, 12}, kNoValue, kNoValue},
    {22, "17,10,11,12,13", AppearCase::kExact, {17, 10, 11, 12, 13}, kNoValue, kNoValue},
    {23, "25", AppearCase::kOneOf, {}, 100, 200},
    {24, "", AppearCase::kNone, {}, kNoValue, kNoValue},
    {25, "27", AppearCase::kOneOf, {}, kNoValue, kNoValue},
};

class AppearTest : public TaskTest, public ::testing::WithParamInterface<AppearCase> {
protected:
    std::string TaskConf() const override {
        const AppearCase& c = GetParam();
        const std::string t = std::to_string(c.t);
        // Bosses wait RandInt(c, 2c) - 1 s for their notice, c = RandInt(2, 3).
        const std::string time = CheckBoss(c.t) ? "3" : "1";
        return "[1]\nopen=" + t + "\ntime" + t + "=" + time + "\nrate" + t + "=0\nfish" + t + "=" +
               c.fish + "\n";
    }
};

TEST_P(AppearTest, AppearsWithItsRecordThenTimesUpAtThePathEnd) {
    const AppearCase& c = GetParam();
    const std::vector<uint8_t> list = ParseList(c.fish);
    m_view.clear();
    // Bombs wait up to 121 s, bosses a few seconds; the rest 1 s.
    const int activeAfter = RunUntilActive(c.t, 122 * 40);
    ASSERT_GE(activeAfter, 0);
    const bool boss = CheckBoss(c.t);
    if (boss) {
        // Notice first: id, type, notice seconds; the fish comes 1 s later.
        const auto notice = m_view.of(SUB_S_TASK_NOTICE);
        ASSERT_EQ(notice.size(), 1u);
        EXPECT_EQ(notice[0].bytes,
                  (std::vector<unsigned char>{c.t, m_tasks->GetSlot(c.t).cbFishType[0], 1}));
        EXPECT_TRUE(m_view.of(SUB_S_TASK_APPEAR).empty());
        Frames(40);
    }
    const auto appear = m_view.of(SUB_S_TASK_APPEAR);
    ASSERT_EQ(appear.size(), 1u);
    const CMD_S_TaskAppear r = TaskRecord(appear[0]);
    EXPECT_EQ(r.iReserved, 0);
    EXPECT_GE(r.iTrackID, 90);
    EXPECT_LE(r.iTrackID, 93);
    EXPECT_EQ(r.cbTaskID, c.t);
    EXPECT_EQ(r.wDoubleTime, 0);
    EXPECT_EQ(r.wBulletMulity, 0);
    EXPECT_EQ(r.cbDoubleStart, 0);
    EXPECT_EQ(r.cbDouble, 0);
    EXPECT_EQ(r.cbFishCount, 0);
    for (int32_t id : r.iFishID) EXPECT_EQ(id, 0);

    const std::vector<uint8_t> types(r.cbFishType, r.cbFishType + 10);
    const auto inList = [&](uint8_t type) {
        return std::find(list.begin(), list.end(), type) != list.end();
    };
    switch (c.types) {
        case AppearCase::kNone:
            EXPECT_EQ(types, std::vector<uint8_t>(10, 0));
            break;
        case AppearCase::kOneOf:
            EXPECT_TRUE(inList(types[0])) << int(types[0]);
            EXPECT_TRUE(std::all_of(types.begin() + 1, types.end(), [](uint8_t v) { return !v; }));
            break;
        case AppearCase::kExact: {
            std::vector<uint8_t> want = c.exact;
            want.resize(10, 0);
            EXPECT_EQ(types, want);
            break;
        }
        case AppearCase::kSweep:
            EXPECT_TRUE(inList(types[0]));
            EXPECT_TRUE(inList(types[1]));
            EXPECT_NE(types[0], types[1]);
            break;
        case AppearCase::kPirate:
            for (int i = 0; i < 2; ++i) EXPECT_TRUE(types[i] == 15 || types[i] == 16);
            for (int i = 2; i < 8; ++i) EXPECT_TRUE(inList(types[i])) << i;
            EXPECT_EQ(types[8], 0);
            EXPECT_EQ(types[9], 0);
            break;
    }
    if (c.valueLo == kNoValue) {
        EXPECT_EQ(r.lValue, 0);
    } else {
        EXPECT_GE(r.lValue, c.valueLo);
        EXPECT_LE(r.lValue, c.valueHi);
        EXPECT_EQ(r.lValue, m_tasks->GetSlot(c.t).lValue);
    }
    EXPECT_TRUE(m_tasks->CheckTaskFish(c.t));
    EXPECT_EQ(m_tasks->CheckHitTask(c.t, 0), c.t);

    // The task fish swims its 80-point path; its end is a time-up.
    m_view.clear();
    Frames(TaskPathPoints() - 1);
    EXPECT_TRUE(m_view.of(SUB_S_TASK_TIMEUP).empty());
    Frames(2);
    const auto timeup = m_view.of(SUB_S_TASK_TIMEUP);
    ASSERT_EQ(timeup.size(), 1u);
    const CMD_S_TaskAppear end = TaskRecord(timeup[0]);
    EXPECT_EQ(end.cbTaskID, c.t);
    EXPECT_EQ(end.iTrackID, r.iTrackID);
    // Task 2's fish leaving is flagged 1 (the state's own end is flagged 0).
    EXPECT_EQ(end.cbDouble, c.t == TASK_DOUBLE ? 1 : 0);
    EXPECT_FALSE(m_tasks->GetSlot(c.t).bActive);
    EXPECT_FALSE(m_tasks->CheckTaskFish(c.t));
    // ... and the next run is scheduled.
    const int next = kTimerTaskDue + c.t;
    const int notice = kTimerBossNotice + c.t;
    EXPECT_NE(m_server->GetTimerLeftTime(boss ? notice : next), ServerTimer::kNoTimer);
}

INSTANTIATE_TEST_SUITE_P(EveryOwnPathKind, AppearTest, ::testing::ValuesIn(kAppearCases));

// The same switches under another level's section: nothing runs in level 1.
class OtherLevelTest : public TaskTest {
protected:
    std::string TaskConf() const override {
        std::string conf = "[1]\nopen=\n[2]\nopen=";
        for (int t = 0; t < kTaskCount; ++t) conf += std::to_string(t) + (t < 25 ? "," : "\n");
        for (int t = 0; t < kTaskCount; ++t) {
            const std::string s = std::to_string(t);
            conf += "time" + s + "=1\nrate" + s + "=100\nfish" + s + "=1,2,3,4,5\n";
        }
        return conf;
    }
};

TEST_F(OtherLevelTest, NoTaskRunsNorSendsOutsideItsLevel) {
    for (int t = 0; t < kTaskCount; ++t) EXPECT_FALSE(m_tasks->IsOpen(t)) << t;
    std::vector<FishBase*> fish;
    for (int type = 1; type <= 5; ++type) fish.push_back(Spawn(type, true));
    m_view.clear();
    Frames(130 * 40);
    for (const auto& e : m_view.events) {
        EXPECT_TRUE(e.sub < SUB_S_TASK_APPEAR || e.sub > SUB_S_MULITY_CHANGE) << e.sub;
    }
    for (const TimerEvent& timer : m_server->getTimerEvents()) {
        if (timer.iRepeat == 0) continue;
        EXPECT_FALSE(timer.iTimerID >= kTimerTaskDue && timer.iTimerID < kTimerBossNotice + 26)
            << timer.iTimerID;
    }
    // A net on an id that names a task of another level is an ordinary miss.
    ASSERT_EQ(ShootAndHit({{3, 0}, Key(fish[0])}), 1);
    EXPECT_TRUE(m_view.of(SUB_S_TASK_FINISH).empty());
}

// Level 1 opens 3 and 10 only; level 2 would open 5.
class SwitchTest : public TaskTest {
protected:
    std::string TaskConf() const override {
        return "[1]\nopen=3,10\ntime3=2\nfish3=6\ntime10=3\nfish10=7\n"
               "[2]\nopen=5\ntime5=1\n";
    }
};

TEST_F(SwitchTest, OnlyTheLevelsOpenTasksAppearAndEachAtItsInterval) {
    m_view.clear();
    Frames(80);  // time(3) = 2 s: task 3 first appears after RandInt(1, 2) s
    std::set<int> seen;
    for (const auto& e : m_view.of(SUB_S_TASK_APPEAR)) seen.insert(TaskRecord(e).cbTaskID);
    EXPECT_EQ(seen.count(3), 1u);
    Frames(40);
    seen.clear();
    for (const auto& e : m_view.of(SUB_S_TASK_APPEAR)) seen.insert(TaskRecord(e).cbTaskID);
    EXPECT_EQ(seen, (std::set<int>{3, 10}));
    EXPECT_FALSE(m_tasks->IsOpen(5));
}

// Bombs 0 and 5 share one slot: whichever timer fires, one bomb runs.
class BombShareTest : public TaskTest {
protected:
    std::string TaskConf() const override {
        return "[1]\nopen=0,5\ntime0=1\nrate0=0\ntime5=1\nrate5=0\n";
    }
    int TaskPathPoints() const override { return 12000; }
};

TEST_F(BombShareTest, AtMostOneBombRunsAndOnlyItsTimerIsReArmed) {
    int active = -1;
    for (int frame = 0; frame < 122 * 40 && active < 0; ++frame) {
        m_server->Update(0);
        if (m_tasks->GetSlot(0).bActive) active = 0;
        if (m_tasks->GetSlot(5).bActive) active = 5;
    }
    ASSERT_GE(active, 0);
    const int other = active == 0 ? 5 : 0;
    EXPECT_FALSE(m_tasks->GetSlot(other).bActive);
    // The other bomb's timer may still fire; it cannot start a second bomb.
    Frames(122 * 40);
    EXPECT_TRUE(m_tasks->GetSlot(active).bActive);
    EXPECT_FALSE(m_tasks->GetSlot(other).bActive);
    EXPECT_EQ(m_view.of(SUB_S_TASK_APPEAR).size(), 1u);
}

// NoneFrame keeps tasks away from both ends of the level script.
class NoneFrameTest : public TaskTest {
protected:
    std::string TaskConf() const override { return "[1]\nopen=9\ntime9=1\n"; }
    std::string TaskSection() const override {
        return "[TASK]\nNoneFrame=590\nNetWaitFrame=100\nSpecialFishNoticeTime=1\n";
    }
};

TEST_F(NoneFrameTest, NoTaskStartsInTheGuardedFramesAtEitherEnd) {
    // The first appearance is due after 1 + 590 s; the level lasts 600 s, so
    // from frame 10 x 40 on fewer than 590 s remain: every try is refused.
    Frames(600 * 40);
    EXPECT_TRUE(m_view.of(SUB_S_TASK_APPEAR).empty());
    EXPECT_FALSE(m_tasks->GetSlot(9).bActive);
}

// A boss notice pushes every boss notice back by BossInterval; the small
// boss waits while another boss is due within BossInterval.
class BossIntervalTest : public TaskTest {
protected:
    std::string TaskConf() const override {
        return "[1]\nopen=6,13\ntime6=4\nfish6=26\ntime13=4\nfish13=21\n";
    }
    std::string TaskSection() const override {
        return "[TASK]\nNoneFrame=0\nNetWaitFrame=100\nSpecialFishNoticeTime=1\nBossInterval=30\n";
    }
    int TaskPathPoints() const override { return 40; }
};

TEST_F(BossIntervalTest, OneBossAtATimeAndNoticesArePushedBack) {
    int bosses = 0;
    int maxActive = 0;
    for (int frame = 0; frame < 200 * 40; ++frame) {
        m_server->Update(0);
        const int active = m_tasks->GetSlot(6).bActive + m_tasks->GetSlot(13).bActive;
        maxActive = std::max(maxActive, active);
    }
    for (const auto& e : m_view.of(SUB_S_TASK_NOTICE)) {
        EXPECT_TRUE(e.bytes[0] == 6 || e.bytes[0] == 13);
        ++bosses;
    }
    EXPECT_EQ(maxActive, 1);
    EXPECT_GE(bosses, 2);
    // With time 4 s and a 30 s push after every super-boss notice, the
    // notices are far apart: never two within 30 s of each other for boss 6.
    EXPECT_LT(bosses, 200 / 4);
}

// Five own-path tasks at once on four task paths: each active task swims a
// path of its own; the one left without gets path -1 and times up at once.
class PathsTest : public TaskTest {
protected:
    std::string TaskConf() const override {
        return "[1]\nopen=3,10,14,15,22\ntime3=1\nfish3=6\ntime10=1\nfish10=6\ntime14=1\n"
               "fish14=6\ntime15=1\nfish15=6\ntime22=1\nfish22=6\n";
    }
    int TaskPathPoints() const override { return 4000; }
};

TEST_F(PathsTest, ActiveTasksNeverShareAPathAndOneWithoutAPathEndsAtOnce) {
    int pathless = 0;
    for (int frame = 0; frame < 60; ++frame) {
        m_view.clear();
        m_server->Update(0);
        std::set<int> used;
        for (uint8_t t : {3, 10, 14, 15, 22}) {
            const TaskSlot& slot = m_tasks->GetSlot(t);
            if (!slot.bActive || slot.iTrackID == -1) continue;
            EXPECT_TRUE(used.insert(slot.iTrackID).second) << "path " << slot.iTrackID;
        }
        // The timers run first in a frame, the task walk after them: the
        // path-less task is announced and timed up in the same frame.
        for (const auto& e : m_view.of(SUB_S_TASK_APPEAR)) {
            if (TaskRecord(e).iTrackID != -1) continue;
            ++pathless;
            const auto timeup = m_view.of(SUB_S_TASK_TIMEUP);
            ASSERT_EQ(timeup.size(), 1u);
            EXPECT_EQ(TaskRecord(timeup[0]).cbTaskID, TaskRecord(e).cbTaskID);
            EXPECT_EQ(TaskRecord(timeup[0]).iTrackID, -1);
        }
    }
    EXPECT_EQ(pathless, 1);
}

// The first appearance: RandInt(1, time) + NoneFrame seconds; time 1 makes
// it exactly 1 + NoneFrame. A boss with time at or below twice the notice
// draws c = time, so its notice comes RandInt(time, 2 time) - notice later.
class FirstDelayTest : public TaskTest {
protected:
    std::string TaskConf() const override {
        return "[1]\nopen=9,13,14\ntime9=1\ntime13=4\nfish13=21\ntime14=0\nfish14=6\n";
    }
    std::string TaskSection() const override {
        return "[TASK]\nNoneFrame=7\nNetWaitFrame=100\nSpecialFishNoticeTime=3\n";
    }
};

TEST_F(FirstDelayTest, TimeOneWaitsOnePlusNoneFrameAndShortBossesDrawFromTheirTime) {
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerTaskDue + 9), 8000);
    const int boss = m_server->GetTimerLeftTime(kTimerBossNotice + 13);
    EXPECT_GE(boss, (4 - 3) * 1000);
    EXPECT_LE(boss, (8 - 3) * 1000);
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerTaskDue + 13), ServerTimer::kNoTimer);
    // An open task with time 0 is never scheduled.
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerTaskDue + 14), ServerTimer::kNoTimer);
}

// A boss whose interval is not longer than its notice would be due again
// the moment it ends (bosses back to back): the configuration refuses it and
// it never comes. One second longer than the notice, it comes back after
// each run, one second of wait after its path.
class ShortBossTest : public TaskTest {
protected:
    std::string TaskConf() const override { return "[1]\nopen=13\ntime13=1\nfish13=21\n"; }
};

TEST_F(ShortBossTest, IsRefusedAndNeverComes) {
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerBossNotice + 13), ServerTimer::kNoTimer);
    Frames(20 * 40);
    EXPECT_TRUE(m_view.of(SUB_S_TASK_NOTICE).empty());
    EXPECT_TRUE(m_view.of(SUB_S_TASK_APPEAR).empty());
}

class BossOneSecondPastItsNoticeTest : public TaskTest {
protected:
    std::string TaskConf() const override { return "[1]\nopen=13\ntime13=2\nfish13=21\n"; }
};

TEST_F(BossOneSecondPastItsNoticeTest, ComesBackAfterEachRun) {
    // Notice 1..3 s in, arrival 1 s after it, 80 frames (2 s) of path, then
    // the next notice 1 s after the end.
    Frames(20 * 40);
    const size_t notices = m_view.of(SUB_S_TASK_NOTICE).size();
    EXPECT_GE(notices, 4u);
    // Each notice is followed by the boss 1 s later (the last may still be due).
    const size_t appears = m_view.of(SUB_S_TASK_APPEAR).size();
    EXPECT_LE(appears, notices);
    EXPECT_GE(appears + 1, notices);
}

// The growing boss grows every frame with ServerLrand48 % 5 == 0 below 300.
class GrowingBossTest : public TaskTest {
protected:
    std::string TaskConf() const override { return "[1]\nopen=11\ntime11=2\nfish11=24\n"; }
    int TaskPathPoints() const override { return 4000; }
};

TEST_F(GrowingBossTest, MultipleGrowsByOneAndEachGrowthIsNotified) {
    ASSERT_GE(RunUntilActive(TASK_GROWING_BOSS, 400), 0);
    const int32_t start = m_tasks->GetSlot(TASK_GROWING_BOSS).lValue;
    EXPECT_EQ(start, 40);
    m_view.clear();
    Frames(400);
    const auto changes = m_view.of(SUB_S_MULITY_CHANGE);
    ASSERT_FALSE(changes.empty());
    int32_t expected = start;
    for (const auto& e : changes) {
        ASSERT_EQ(e.bytes.size(), 8u);
        const CMD_S_MulityChange m = Read<CMD_S_MulityChange>(e.bytes);
        EXPECT_EQ(m.cbTaskID, TASK_GROWING_BOSS);
        EXPECT_EQ(e.bytes[1] | e.bytes[2] | e.bytes[3], 0);
        EXPECT_EQ(m.lMulity, ++expected);
    }
    EXPECT_EQ(m_tasks->GetSlot(TASK_GROWING_BOSS).lValue, expected);
    // Roughly one growth in five frames.
    EXPECT_GT(changes.size(), 40u);
    EXPECT_LT(changes.size(), 130u);
}

TEST_F(GrowingBossTest, AboveThreeHundredItStopsAtTheTypesHighest) {
    ASSERT_GE(RunUntilActive(TASK_GROWING_BOSS, 400), 0);
    auto& slot = const_cast<TaskSlot&>(m_tasks->GetSlot(TASK_GROWING_BOSS));
    slot.lValue = 399;
    m_view.clear();
    Frames(3000);
    EXPECT_EQ(slot.lValue, 400);
    EXPECT_EQ(m_view.of(SUB_S_MULITY_CHANGE).size(), 1u);
}

}  // namespace
}  // namespace tasktest
