// The level gate: "toll.conf", backgrounds, the period and the switch timing.
#include <algorithm>

#include "Classes/core/ServerRand.h"
#include "FishWorldTestSupport.h"

using namespace FishSpace;

namespace {

// The tests load levels from "toll.conf" into the static table m_mapTollGate and then drive one
// gate, either by direct calls or through the manager's Update. SetNowTollGateInfo starts a
// period; from then on each update moves the gate through running, switching and running again.
// The view records what is sent and the manager records the spawn steps, and the timing tests read
// both records to find on which update something happened.
class TollGateTest : public fishtest::FishWorldTest {
protected:
    void SetUp() override {
        FishWorldTest::SetUp();
        // One recording view fills both roles, so whatever the manager sends to either lands in
        // the same event list.
        m_manage.Init(&m_view, &m_view);
        m_gate = m_manage.CreateTollGate();
    }
    void TearDown() override {
        m_manage.releaseAll();
        FishWorldTest::TearDown();
    }
    // Declared before m_manage and so destroyed after it, which keeps the pointers handed to Init
    // valid for the manager's whole life.
    fishtest::RecordingView m_view;
    fishtest::TestManage m_manage;
    FishTollGate* m_gate = nullptr;
};

TEST_F(TollGateTest, LoadsLevelsAndRejectsWhatDoesNotFit) {
    m_dir.write("toll.conf",
                "[0]\nTOLL_GATE_BACKGROUND=9\nTOLL_GATE_CON_TIME=10\n"
                "[1]\nTOLL_GATE_BACKGROUND=1,2,3\nTOLL_GATE_CON_TIME=60\n"
                "[2]\nTOLL_GATE_BACKGROUND=1,2,3,4,5,6,7,8,9,10,11,12\nTOLL_GATE_CON_TIME=300\n"
                "[3]\nTOLL_GATE_BACKGROUND=4,300,-1,5\nTOLL_GATE_CON_TIME=30\n"
                "[4]\nTOLL_GATE_BACKGROUND=1,2\n"
                "[5]\nTOLL_GATE_BACKGROUND=1,2\nTOLL_GATE_CON_TIME=-5\n"
                "[256]\nTOLL_GATE_BACKGROUND=1,2\nTOLL_GATE_CON_TIME=60\n");
    engine::ScopedLogCapture log;
    FishTollGate::LoadAllTollGateData();
    // Level 0 counts as a real level. Section 4 has no time, section 5 has a negative one, and
    // section 256 is refused although both of its values are well formed.
    EXPECT_EQ(FishTollGate::m_mapTollGate.size(), 4u);  // 0, 1, 2, 3

    int ids[kMaxTollBackgrounds] = {0};
    int count = -1;
    FishTollGate::GetTollGateBackID(2, ids, count);
    // Twelve ids are listed and the first ten are kept in file order, so the last slot holds 10.
    EXPECT_EQ(count, 10);
    EXPECT_EQ(ids[9], 10);
    EXPECT_TRUE(
        log.contains("toll.conf [2] TOLL_GATE_BACKGROUND: more than 10 ids, id 11 dropped"));
    FishTollGate::GetTollGateBackID(3, ids, count);
    // The ids 300 and -1 are dropped and the rest close up, so 5 moves from the fourth place to
    // the second.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ids[1], 5);
    EXPECT_TRUE(log.contains("toll.conf [3] TOLL_GATE_BACKGROUND: id 300 outside 0..255"));
    EXPECT_TRUE(log.contains("toll.conf [5] TOLL_GATE_CON_TIME: -5"));
    // An unknown level leaves the output untouched.
    count = 77;
    FishTollGate::GetTollGateBackID(4, ids, count);
    EXPECT_EQ(count, 77);
}

TEST_F(TollGateTest, AFileThatDefinesNoLevelIsAnErrorLine) {
    // Three ways to end up with no level: a section without a time, text without a section, and a
    // time with far too many digits for an int.
    for (const char* text : {"[1]\nTOLL_GATE_BACKGROUND=1\n", "just some text\n",
                             "[1]\nTOLL_GATE_CON_TIME=99999999999999999999\n"}) {
        SCOPED_TRACE(text);
        // The table is static and outlives a pass of the loop, so it is emptied to make each text
        // start from nothing.
        FishTollGate::m_mapTollGate.clear();
        m_dir.write("toll.conf", text);
        engine::ScopedLogCapture log;
        FishTollGate::LoadAllTollGateData();
        EXPECT_TRUE(FishTollGate::m_mapTollGate.empty());
        EXPECT_EQ(log.countContaining("toll.conf defines no level"), 1);
    }
}

TEST_F(TollGateTest, BackgroundSwitchNeverRepeatsTheCurrentOne) {
    m_dir.write("toll.conf",
                "[1]\nTOLL_GATE_BACKGROUND=1,2,3\nTOLL_GATE_CON_TIME=60\n"
                "[2]\nTOLL_GATE_BACKGROUND=7\nTOLL_GATE_CON_TIME=60\n");
    FishTollGate::LoadAllTollGateData();
    ServerSrand48(3);
    // The gate starts on background 0, which is not in the list, so the first draw may pick any of
    // the three.
    int previous = m_gate->GetNowTollGateBackID();
    EXPECT_EQ(previous, 0);
    std::vector<int> seen;
    for (int i = 0; i < 100; ++i) {
        const int bg = m_gate->RandBGID(1);
        EXPECT_NE(bg, previous);
        EXPECT_TRUE(bg >= 1 && bg <= 3);
        EXPECT_EQ(m_gate->GetNowTollGateBackID(), bg);
        seen.push_back(bg);
        previous = bg;
    }
    // std::unique only folds equal neighbours, so the list is sorted first. The distance is then
    // the number of different backgrounds, and 3 means that none was left out.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()) - seen.begin(), 3);
    // A single background: the first choice takes it, later switches keep it.
    EXPECT_EQ(m_gate->RandBGID(2), 7);
    EXPECT_EQ(m_gate->RandBGID(2), 7);
    EXPECT_EQ(m_gate->RandBGID(42), 7);  // unknown level: nothing changes
}

// A 60-s level: spawn steps on frames 1..2400, switching from 2401, tide
// warning 120 frames later, the tide 80 frames after that, the next period
// 320 frames after switching began and its first spawn step one frame later.
TEST_F(TollGateTest, SixtySecondPeriodAndSwitchTiming) {
    m_dir.write("toll.conf", "[1]\nTOLL_GATE_BACKGROUND=1,2,3\nTOLL_GATE_CON_TIME=60\n");
    FishTollGate::LoadAllTollGateData();
    SetRunningToll(1);
    m_gate->RandBGID(1);
    const int firstBackground = m_gate->GetNowTollGateBackID();
    engine::ScopedLogCapture log;
    m_gate->SetNowTollGateInfo(1, 0, 0, 255, 0, 0);
    EXPECT_TRUE(log.contains("-----------Switch Swatch[1][1][0][255][0][0]--------------"));
    // 60 s at 40 frames a second, or 25 ms each, gives 2400.
    EXPECT_EQ(m_gate->GetMaxFrame(), 2400);

    std::vector<int> tideFrames;
    int switchStartedAt = 0, nextPeriodAt = 0;
    // The new period begins on update 2721, so running to 2725 leaves four updates in it. That is
    // where the frame count of 4 checked at the end comes from.
    for (int update = 1; update <= 2725; ++update) {
        const size_t eventsBefore = m_view.events.size();
        const size_t stepsBefore = m_manage.steps.size();
        m_manage.Update(0, false);
        const bool stepped = m_manage.steps.size() > stepsBefore;
        // Updates 2401 to 2721 make no spawn step. The update that returns the gate to running is
        // still one of these.
        if (update <= 2400 || update >= 2722) {
            ASSERT_TRUE(stepped) << update;
        } else {
            ASSERT_FALSE(stepped) << update;
        }
        if (stepped) {
            // The frame number starts over with the new period: update 2722 is gate frame 2722 -
            // 2721 = 1.
            EXPECT_EQ(m_manage.steps.back().gateFrame, update <= 2400 ? update : update - 2721);
        }
        // The test for 0 keeps the first update on which the state was seen; later updates in the
        // same state do not overwrite it.
        if (switchStartedAt == 0 && m_gate->GetState() == TOLL_STATE_SWITCH)
            switchStartedAt = update;
        if (nextPeriodAt == 0 && switchStartedAt != 0 && m_gate->GetState() == TOLL_STATE_RUN) {
            nextPeriodAt = update;
        }
        if (m_view.events.size() > eventsBefore) {
            tideFrames.push_back(update);
            const auto& e = m_view.events.back();
            EXPECT_EQ(e.sub, SUB_S_TIDE);
            ASSERT_EQ(e.bytes.size(), 2u);
            // The first of the two messages, on 2401 + 120 = 2521, carries 1 and the new
            // background, which has therefore been chosen by then. The second, 80 frames later,
            // carries two zeros.
            if (update == 2521) {
                EXPECT_EQ(e.bytes[0], 1);
                EXPECT_NE(e.bytes[1], firstBackground);
                EXPECT_EQ(e.bytes[1], m_gate->GetNowTollGateBackID());
            } else {
                EXPECT_EQ(e.bytes[0], 0);
                EXPECT_EQ(e.bytes[1], 0);
            }
        }
    }
    EXPECT_EQ(switchStartedAt, 2401);
    EXPECT_EQ(tideFrames, (std::vector<int>{2521, 2601}));
    EXPECT_EQ(nextPeriodAt, 2721);
    EXPECT_EQ(m_gate->GetCurrentFrame(), 4);
    EXPECT_EQ(m_gate->GetFishMaxID(), 255);  // nothing was loaded to spawn
}

TEST_F(TollGateTest, UnknownLevelSwitchesEveryPeriodAndNeverSpawns) {
    m_gate->SetNowTollGateInfo(7, 0, 0, 255, 0, 0);
    // Level 7 is not in the table, so its period has length 0 and is over at once.
    EXPECT_EQ(m_gate->GetMaxFrame(), 0);
    // A switch takes 320 frames, so 1000 updates cover about three rounds and would reveal a spawn
    // step in the short gaps between them.
    for (int i = 0; i < 1000; ++i) m_manage.Update(0, false);
    EXPECT_TRUE(m_manage.steps.empty());
    EXPECT_EQ(m_gate->GetState(), TOLL_STATE_SWITCH);
}

TEST_F(TollGateTest, FrozenFrameStopsTheClocksButNotTheTimers) {
    struct Timed : fishtest::TestManage {
        int fired = 0;
        void OnTimerEvent(int, int) override { ++fired; }
    } manage;
    FishTollGate* gate = manage.CreateTollGate();
    gate->SetNowTollGateInfo(1, 0, 0, 255, 0, 0);
    manage.SetTimer(1, 50, -1, 0);
    // Four frozen updates of 25 ms make 100 ms, which is two rounds of the 50 ms timer.
    for (int i = 0; i < 4; ++i) manage.Update(0, true);
    EXPECT_EQ(gate->GetCurrentFrame(), 0);
    EXPECT_EQ(manage.fired, 2);
    manage.Update(0, false);
    // The frozen updates are not made up for: the first free one takes the gate from 0 to 1.
    EXPECT_EQ(gate->GetCurrentFrame(), 1);
}

TEST_F(TollGateTest, FishIdWarningBelowTheSpawnRange) {
    engine::ScopedLogCapture log;
    m_gate->SetNowTollGateInfo(1, 0, 0, 100, 0, 0);
    EXPECT_TRUE(log.contains("function:SetNowTollGateInfo"));
    // The low starting id is only reported, not raised: the next id is 100 + 1.
    EXPECT_EQ(m_gate->AddNowTollGateFishMaxID(), 101);
}

}  // namespace
