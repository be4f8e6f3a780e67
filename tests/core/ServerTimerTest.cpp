/*
 * Steps a ServerTimer subclass by hand and compares the (id, param) pairs its OnTimerEvent records
 * with the firings that interval, repeat count and table order call for. Time passes only through
 * UpdateTimer, so each case picks its own step lengths and can be traced on paper. Killed and
 * spent entries stay in the table until a later step removes them, and several cases depend on
 * that delay. The hook lets a case set or kill timers from inside a running step.
 */
#include "Classes/core/ServerTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace {

// Records every firing; an optional hook runs inside OnTimerEvent.
class RecordingTimer : public ServerTimer {
public:
    void OnTimerEvent(int iTimerID, int iParam) override {
        // Recorded before the hook runs, so a hook that looks at fired already finds its own
        // firing there.
        fired.emplace_back(iTimerID, iParam);
        if (hook) hook(iTimerID);
    }
    std::vector<std::pair<int, int>> fired;
    std::function<void(int)> hook;
};

using Firings = std::vector<std::pair<int, int>>;

TEST(ServerTimerTest, RepeatCountsAndEndlessTimers) {
    RecordingTimer t;
    t.SetTimer(1, 50, 2, 11);   // twice
    t.SetTimer(2, 25, -1, 22);  // every step
    t.SetTimerOnce(3, 75, 33);
    // Eight steps make 200 units: timer 1 fires at 50 and 100 and is spent, timer 3 fires at 75,
    // timer 2 fires in each step.
    for (int i = 0; i < 8; ++i) t.UpdateTimer(25.0f);
    int ones = 0, twos = 0, threes = 0;
    for (auto& f : t.fired) {
        ones += f.first == 1;
        twos += f.first == 2;
        threes += f.first == 3;
    }
    EXPECT_EQ(ones, 2);
    EXPECT_EQ(twos, 8);
    EXPECT_EQ(threes, 1);
    // After the first 25 units timer 1 still has 25 left and timer 3 has 50, so only timer 2 is
    // due.
    EXPECT_EQ(t.fired.front(), std::make_pair(2, 22));
    // Dead entries are removed at the next step.
    EXPECT_EQ(t.getTimerEvents().size(), 1u);
}

TEST(ServerTimerTest, FiresInCreationOrderWithinAStep) {
    RecordingTimer t;
    t.SetTimer(9, 25, 1, 0);
    t.SetTimer(4, 25, 1, 0);
    t.UpdateTimer(25.0f);
    EXPECT_EQ(t.fired, (Firings{{9, 0}, {4, 0}}));
}

TEST(ServerTimerTest, SetTimerKillsThenAppends) {
    RecordingTimer t;
    t.SetTimer(5, 100, -1, 1);
    t.SetTimer(6, 100, -1, 0);
    t.SetTimer(5, 50, -1, 2);  // moves behind 6
    // Entry 6 reaches exactly 0, which counts as due. The new entry 5 goes 50 - 100 = -50, fires,
    // gains 50, fires again at 0 and ends at 50.
    t.UpdateTimer(100.0f);
    EXPECT_EQ(t.fired, (Firings{{6, 0}, {5, 2}, {5, 2}}));
}

TEST(ServerTimerTest, SetTimerWithRepeatZeroOnlyKills) {
    RecordingTimer t;
    t.SetTimer(7, 1000, -1, 0);
    t.SetTimer(7, 1000, 0, 0);
    EXPECT_EQ(t.GetTimerLeftTime(7), ServerTimer::kNoTimer);
    // Long enough for the 1000-unit timer to fire twice had it survived; the step also clears the
    // dead entry.
    t.UpdateTimer(2000.0f);
    EXPECT_TRUE(t.fired.empty());
    EXPECT_TRUE(t.getTimerEvents().empty());
}

TEST(ServerTimerTest, NonPositiveIntervalLogsAndAddsNothing) {
    for (int interval : {0, -5}) {
        RecordingTimer t;
        t.SetTimer(8, 100, -1, 0);
        // Capture starts after the valid SetTimer, so the count covers the rejected call alone.
        engine::ScopedLogCapture log;
        t.SetTimer(8, interval, -1, 0);
        EXPECT_EQ(log.countContaining("function:SetTimer line:"), 1) << interval;
        EXPECT_EQ(t.GetTimerLeftTime(8), ServerTimer::kNoTimer);  // the old one was killed
    }
}

TEST(ServerTimerTest, LeftTimeOfAbsentOrSpentTimer) {
    RecordingTimer t;
    // The number is written out instead of kNoTimer, so a change of the constant's value shows up
    // here.
    EXPECT_EQ(t.GetTimerLeftTime(42), 268435455);
    t.SetTimerOnce(42, 25, 0);
    t.UpdateTimer(25.0f);  // fires its last time, entry still in the table
    ASSERT_EQ(t.getTimerEvents().size(), 1u);
    // A spent entry reads the same as an absent one although it is still in the table.
    EXPECT_EQ(t.GetTimerLeftTime(42), 268435455);
    t.SetTimer(43, 100, -1, 0);
    t.UpdateTimer(37.5f);
    EXPECT_EQ(t.GetTimerLeftTime(43), 62);  // 62.5 truncated toward zero
}

TEST(ServerTimerTest, AddTimeToAllOrToTheFirstEntryOfAnId) {
    RecordingTimer t;
    t.SetTimer(1, 1000, -1, 0);
    t.SetTimer(17, 4000, -1, 0);
    t.SetTimerOnce(2, 100, 0);
    t.KillTimer(2);
    // Id 0 addresses the whole table: 1000 becomes 6000 and 4000 becomes 9000.
    t.AddTime(5000, 0);
    EXPECT_EQ(t.GetTimerLeftTime(1), 6000);
    EXPECT_EQ(t.GetTimerLeftTime(17), 9000);
    EXPECT_FLOAT_EQ(t.getTimerEvents()[2].fLeft, 5100.0f);  // dead entries too
    t.AddTime(-3000, 17);
    EXPECT_EQ(t.GetTimerLeftTime(1), 6000);
    EXPECT_EQ(t.GetTimerLeftTime(17), 6000);
}

TEST(ServerTimerTest, AddTimeWithAnIdTakesTheFirstEntryEvenWhenDead) {
    // Re-setting a timer leaves the killed entry in front until the next step;
    // AddTime by id lands on that first entry, as the table is defined.
    RecordingTimer t;
    t.SetTimer(17, 100, -1, 0);
    t.SetTimer(17, 400, -1, 0);
    t.AddTime(-3000, 17);
    // The dead entry took the -3000, so the live one keeps its full 400. From there the step
    // leaves 375, and the second AddTime gives 375 - 3000 = -2625.
    EXPECT_EQ(t.GetTimerLeftTime(17), 400);
    t.UpdateTimer(25.0f);  // the dead entry goes; now the live one is first
    t.AddTime(-3000, 17);
    EXPECT_EQ(t.GetTimerLeftTime(17), -2625);
}

TEST(ServerTimerTest, PushedFarBelowZeroFiresSeveralTimesInOneStep) {
    RecordingTimer t;
    t.SetTimer(3, 100, -1, 0);
    t.AddTime(-250, 3);  // left = -150
    t.UpdateTimer(25.0f);
    EXPECT_EQ(t.fired.size(), 2u);  // -175 -> -75 -> 25
    EXPECT_EQ(t.GetTimerLeftTime(3), 25);

    RecordingTimer limited;
    limited.SetTimer(3, 100, 2, 0);
    limited.AddTime(-1000, 3);
    // Left time is -925 after this step; an endless timer would fire ten times on its way up to
    // 75.
    limited.UpdateTimer(25.0f);
    EXPECT_EQ(limited.fired.size(), 2u);  // stops when the repeat count runs out
}

TEST(ServerTimerTest, TimerSetDuringAStepWaitsForTheNextStep) {
    RecordingTimer t;
    t.SetTimer(1, 25, 1, 0);
    t.hook = [&](int id) {
        if (id == 1) t.SetTimer(2, 10, -1, 0);
    };
    t.UpdateTimer(25.0f);
    EXPECT_EQ(t.fired, (Firings{{1, 0}}));
    // Still the full 10, so the running step did not take its 25 from the entry added during it.
    EXPECT_EQ(t.GetTimerLeftTime(2), 10);
    t.hook = nullptr;
    t.UpdateTimer(25.0f);
    EXPECT_EQ(t.fired, (Firings{{1, 0}, {2, 0}, {2, 0}}));  // 10 - 25 -> -15, -5, 5
}

TEST(ServerTimerTest, TimerKilledDuringAStepFiresNoMore) {
    RecordingTimer t;
    t.SetTimer(1, 25, -1, 0);
    t.SetTimer(2, 25, -1, 0);
    t.SetTimer(3, 10, -1, 0);
    // Left time becomes -90 and then -115 in the step, enough for two firings; the kill in the
    // hook must stop the second.
    t.AddTime(-100, 3);
    t.hook = [&](int id) {
        if (id == 1) t.KillTimer(2);
        if (id == 3) t.KillTimer(3);  // kills itself during a multi-fire
    };
    t.UpdateTimer(25.0f);
    // Timer 2 was due in this same step, but timer 1 stands before it in the table and killed it
    // first.
    EXPECT_EQ(t.fired, (Firings{{1, 0}, {3, 0}}));
}

TEST(ServerTimerTest, ResettingItselfInsideTheCallReplacesTheEntry) {
    RecordingTimer t;
    t.SetTimer(4, 25, -1, 0);
    t.hook = [&](int id) {
        // The size check limits the reset to the first firing.
        if (id == 4 && t.fired.size() == 1) t.SetTimer(4, 200, -1, 9);
    };
    // Growing the table inside the call must not invalidate the step.
    for (int k = 0; k < 20; ++k) t.SetTimer(100 + k, 1000, -1, 0);
    t.UpdateTimer(25.0f);
    // The new entry starts at 200 and the step in progress leaves it alone; the old one, though
    // endless, does not fire again.
    EXPECT_EQ(t.fired.size(), 1u);
    EXPECT_EQ(t.GetTimerLeftTime(4), 200);
}

TEST(ServerTimerTest, KillAllTimer) {
    RecordingTimer t;
    t.SetTimer(10000, 60000, -1, 0);
    t.SetTimer(10001, 1000, -1, 0);
    t.KillAllTimer();
    // Longer than both intervals, so a timer that survived the kill would fire here.
    t.UpdateTimer(100000.0f);
    EXPECT_TRUE(t.fired.empty());
    EXPECT_TRUE(t.getTimerEvents().empty());
}

}  // namespace
