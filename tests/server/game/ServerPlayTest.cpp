// Whole-level play through binary requests, and a level that opens a task.
#include "Classes/core/ServerRand.h"
#include "ServerFixture.h"

#include <cstdlib>
#include <functional>

#include "Classes/server/accounts/UserScoreStatus.h"

using namespace FishSpace;

namespace fishtest {
namespace {

class PlayTest : public ServerTest {
protected:
    // A swatch of single fish every 15 frames on paths 1..4 (types 1 and 3)
    // and a formation every 200 frames, then the level restarted on it.
    void FillLevel() {
        std::vector<FishInSwatch> swatch;
        int index = 1;
        // Frames are 1 + 15k for k = 0 to 159, which gives 160 entries.
        for (int frame = 1; frame <= 2400; frame += 15) {
            FishInSwatch e;
            e.m_iIndex = index++;
            e.m_iFrame = frame;
            // With a step of 15 this holds at frames 1, 601, 1201 and 1801, so 4 entries are
            // formations and 156 are single fish.
            if (frame % 200 == 1) {
                e.m_iFishType = GROUP_FISH_TYPE;
                e.m_iTrackID = 7;  // script 7
            } else {
                // frame / 15 equals k, so frame 16 gives type 3 on path 2 and frame 31 type 1 on
                // path 3. Type 1 thus keeps to paths 1 and 3, type 3 to paths 2 and 4.
                e.m_iFishType = (frame / 15) % 2 == 0 ? 1 : 3;
                e.m_iTrackID = 1 + (frame / 15) % 4;
            }
            swatch.push_back(e);
        }
        // The tables are static, so a second FillLevel overwrites the same keys and yields the
        // same schedule.
        FishRandSwatch::m_mapVCFishInSwatch[1] = swatch;
        FishScript::m_mapVcScriptFrame[7] = {ScriptFrame{true, 1, 2, 1, 0, 0},
                                             ScriptFrame{true, 3, 3, 1, 0, 20},
                                             ScriptFrame{true, 5, 4, 3, 0, 40}};
        m_server->ShowStartNextTollGateID(kToll, 0, 0, 0, 1, true);
    }

    // Plays `frames` frames with a player firing every 10 frames at the
    // newest live fish; returns (shots accepted, coins won).
    // `between` runs before every frame and request (a screen's own draws).
    std::pair<int, int64_t> Play(int frames, const std::function<void()>& between = {}) {
        int shots = 0;
        int64_t won = 0;
        uint16_t bullet = 0;
        for (int frame = 1; frame <= frames; ++frame) {
            if (between) between();
            m_server->Update(0);
            if (frame % 10 != 0) continue;
            CMD_C_Shot shot = Shot(++bullet, m_server->getRealCannon());
            if (between) between();
            if (Request(SUB_C_SHOT, shot) != 1) continue;
            ++shots;
            std::vector<std::pair<int, int>> net;
            const auto& live = m_server->getVCFish();
            for (auto it = live.rbegin(); it != live.rend() && net.size() < 3; ++it) {
                net.emplace_back((*it)->m_iFishID, (*it)->m_iMemberIndex);
            }
            const size_t before = m_view.of(SUB_S_FISH_DEAD).size();
            if (between) between();
            EXPECT_EQ(SendImpact(Impact(bullet, net)), 1);
            const auto dead = m_view.of(SUB_S_FISH_DEAD);
            for (size_t k = before; k < dead.size(); ++k) {
                const CMD_S_FishDead record = Read<CMD_S_FishDead>(dead[k].bytes);
                EXPECT_EQ(dead[k].bytes.size(), CMD_S_FishDead::sizeFor(record.wDeadCount));
                EXPECT_EQ(record.wBulletID, bullet);
                won += record.lWinScore;
            }
        }
        return {shots, won};
    }
};

TEST_F(PlayTest, WholePeriodThroughRequestsEndsInTheStoredRecord) {
    FillLevel();
    SetRecord(100000, 100, 10, 50);
    const int64_t exp0 = m_server->getRealExpression();
    m_view.clear();
    const auto [shots, won] = Play(2400 + 321);

    // 2721 frames give 272 attempts, so up to 71 refusals are tolerated.
    EXPECT_GT(shots, 200);
    EXPECT_GT(won, 0);
    // The 156 single fish alone are enough to pass this bound.
    EXPECT_GT(m_view.created.size(), 150u);
    EXPECT_EQ(m_view.of(SUB_S_SHOT).size(), static_cast<size_t>(shots));
    EXPECT_EQ(m_view.of(SUB_S_TIDE).size(), 2u);
    // Every shot costs the cannon's 10 and adds 10 experience. With 250 shots and 4000 won, the
    // coins would be 100000 - 2500 + 4000 = 101500 and the experience up by 2500.
    EXPECT_EQ(m_server->getRealScore(), 100000 - 10 * shots + won);
    EXPECT_EQ(m_server->getRealExpression(), exp0 + 10 * shots);
    ASSERT_FALSE(m_view.scores.empty());
    EXPECT_EQ(m_view.scores.back().lScore, m_server->getRealScore());
    EXPECT_TRUE(m_server->getVCShot().empty());  // every net retired its shot

    m_server->UserLeavel(0);
    // Parses the line written on leaving, to show that the stored record agrees with the totals
    // held in memory.
    UserScoreStatus stored{};
    ASSERT_TRUE(CharToUserScore(stored, StoredLine().c_str())) << StoredLine();
    EXPECT_EQ(stored.lUserScore, 100000 - 10 * shots + won);
    EXPECT_EQ(stored.lExpression, exp0 + 10 * shots);
    EXPECT_EQ(stored.lUserPearl, 50);
    EXPECT_EQ(stored.wLockCannon, 100);
    EXPECT_EQ(stored.wCannon, 10);
    EXPECT_EQ(m_server->getTollGate(), nullptr);
    EXPECT_TRUE(m_server->getVCFish().empty());
}

TEST_F(PlayTest, SameSeedSameRequestsSameBytes) {
    FillLevel();
    SetRecord(100000, 100, 10, 50);
    ServerSrand48(2024);
    m_view.clear();
    Play(800);
    const auto first = m_view.events;
    const int64_t coins = m_server->getRealScore();

    // The same level again from the same record and seed.
    m_server->UserLeavel(0);
    g_GlobalUnits.m_cbToll = kToll;
    m_server->loadCfg();
    FillLevel();
    SetRecord(100000, 100, 10, 50);
    ServerSrand48(2024);
    m_view.clear();
    Play(800);
    ASSERT_EQ(m_view.events.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(m_view.events[i].sub, first[i].sub) << i;
        ASSERT_EQ(m_view.events[i].bytes, first[i].bytes) << i;
    }
    EXPECT_EQ(m_server->getRealScore(), coins);
}

// The screens draw from the process-wide stream (sparkles, sounds, the freeze
// overlay even reseeds it); none of that may move the rules' outcomes.
TEST_F(PlayTest, ScreenDrawsBetweenRequestsLeaveOutcomesUnchanged) {
    FillLevel();
    SetRecord(100000, 100, 10, 50);
    ServerSrand48(2024);
    m_view.clear();
    Play(800);
    const auto quiet = m_view.events;

    m_server->UserLeavel(0);
    g_GlobalUnits.m_cbToll = kToll;
    m_server->loadCfg();
    FillLevel();
    SetRecord(100000, 100, 10, 50);
    ServerSrand48(2024);
    m_view.clear();
    long screenDraws = 0;
    Play(800, [&screenDraws] {
        screenDraws += lrand48() % 7;
        if (screenDraws % 5 == 0) srand48(screenDraws);
    });
    ASSERT_EQ(m_view.events.size(), quiet.size());
    for (size_t i = 0; i < quiet.size(); ++i) {
        ASSERT_EQ(m_view.events[i].sub, quiet[i].sub) << i;
        ASSERT_EQ(m_view.events[i].bytes, quiet[i].bytes) << i;
    }
}

// A level whose task switches open task 9 (a plain task fish on its own path).
class TaskLevelTest : public ServerTest {
protected:
    // The test below expects the task fish within 40 frames, 1 s, in line with time9=1.
    std::string TaskConf() const override { return "[1]\nopen=9\ntime9=1\nrate9=0\n"; }
};

TEST_F(TaskLevelTest, PlainTaskFishAppearsSwimsAndTimesUp) {
    TaskManage* tasks = m_server->GetTaskManage();
    ASSERT_TRUE(tasks->IsOpen(9));
    // Each task has its own timer, numbered kTimerTaskDue plus the task id.
    EXPECT_NE(m_server->GetTimerLeftTime(kTimerTaskDue + 9), ServerTimer::kNoTimer);
    m_view.clear();
    for (int frame = 0; frame < 40; ++frame) m_server->Update(0);
    const auto appear = m_view.of(SUB_S_TASK_APPEAR);
    ASSERT_EQ(appear.size(), 1u);
    ASSERT_EQ(appear[0].bytes.size(), 52u);
    const CMD_S_TaskAppear record = Read<CMD_S_TaskAppear>(appear[0].bytes);
    EXPECT_EQ(record.cbTaskID, 9);
    EXPECT_TRUE(record.iTrackID == 90 || record.iTrackID == 91) << record.iTrackID;
    EXPECT_TRUE(tasks->CheckTaskFish(9));
    EXPECT_EQ(tasks->CheckHitTask(9, 0), 9);

    // A net on the task fish counts as a hit but the fish never finishes.
    SetRecord(1000, 100, 10);
    CMD_C_Shot shot = Shot(1, 10);
    ASSERT_EQ(Request(SUB_C_SHOT, shot), 1);
    // The net names the task fish by its task id, 9, with member index 0.
    EXPECT_EQ(SendImpact(Impact(1, {{9, 0}})), 1);
    EXPECT_TRUE(m_view.of(SUB_S_TASK_FINISH).empty());
    EXPECT_EQ(m_server->GetShotInfo(0, 1), nullptr);

    // Ten path points later the fish has swum out: time-up, slot free.
    for (int frame = 0; frame < 10; ++frame) m_server->Update(0);
    const auto timeup = m_view.of(SUB_S_TASK_TIMEUP);
    ASSERT_EQ(timeup.size(), 1u);
    // The time-up message is read through the appear record's layout to get at its task id.
    EXPECT_EQ(Read<CMD_S_TaskAppear>(timeup[0].bytes).cbTaskID, 9);
    EXPECT_FALSE(tasks->GetSlot(9).bActive);
    EXPECT_FALSE(tasks->CheckTaskFish(9));
}

TEST_F(TaskLevelTest, LeavingTheLevelClearsTheTasks) {
    for (int frame = 0; frame < 40; ++frame) m_server->Update(0);
    // Makes sure the task really is running; otherwise the checks after leaving would pass without
    // proving anything.
    ASSERT_TRUE(m_server->GetTaskManage()->GetSlot(9).bActive);
    m_server->UserLeavel(0);
    EXPECT_FALSE(m_server->GetTaskManage()->GetSlot(9).bActive);
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerTaskDue + 9), ServerTimer::kNoTimer);
}

}  // namespace
}  // namespace fishtest
