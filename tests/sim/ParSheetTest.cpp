// The PAR sheet's figures from known runs, and the files a small sheet writes.
#include "Classes/sim/ParSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "Classes/sim/SimRun.h"

namespace fs = std::filesystem;

namespace fishsim {
namespace {

SimResult RunOf(long long bet, long long won) {
    SimResult r;
    r.bet = bet;
    r.won = won;
    return r;
}

TEST(ParSheetTest, IntervalIsStudentTOverTheRunsReturns) {
    EXPECT_DOUBLE_EQ(StudentT95(1), 12.706);
    EXPECT_DOUBLE_EQ(StudentT95(7), 2.365);
    EXPECT_DOUBLE_EQ(StudentT95(200), 1.96);
    EXPECT_DOUBLE_EQ(StudentT95(0), 0.0);

    struct Case {
        std::vector<SimResult> runs;
        double rtp, half;
        bool inside;
    };
    const Case cases[] = {
        // Returns 0.9 and 1.1: sd 0.1414, half-width 12.706 * 0.1414 / sqrt 2 = 1.2706.
        {{RunOf(1000, 900), RunOf(1000, 1100)}, 1.0, 1.2706, true},
        // Identical runs: no spread, the design 0.975 is outside a zero-width interval.
        {{RunOf(1000, 950), RunOf(1000, 950), RunOf(1000, 950)}, 0.95, 0.0, false},
        // One run: no interval at all.
        {{RunOf(1000, 975)}, 0.975, 0.0, false},
        // The pooled return weights runs by their bets (3700 / 4000); the
        // interval is over the runs' own returns 1.0 and 0.9.
        {{RunOf(1000, 1000), RunOf(3000, 2700)}, 0.925, 0.6353, true},
    };
    for (const Case& c : cases) {
        const ParFigures f = Figures(c.runs, 0.975);
        EXPECT_NEAR(f.rtp, c.rtp, 1e-9);
        EXPECT_NEAR(f.halfWidth, c.half, 1e-3);
        EXPECT_EQ(f.designInside, c.inside) << c.rtp;
    }
}

TEST(ParSheetTest, SessionsAreConsecutiveWindowsOfTheSamples) {
    SimResult r;
    // A sample every minute: 100 coins bet a minute; won alternates 50 / 150.
    for (int m = 1; m <= 20; ++m) {
        SimSample s;
        s.seconds = 60.0 * m;
        s.bet = 100LL * m;
        s.won = 100LL * m + (m % 2 == 1 ? -50 : 0);
        r.series.push_back(s);
    }
    const SessionSpread one = SessionVolatility({r}, 1.0);
    EXPECT_EQ(one.sessions, 20);
    EXPECT_NEAR(one.sd, 0.5130, 1e-3);  // -0.5, +0.5, -0.5 ... over 20 sessions
    const SessionSpread two = SessionVolatility({r}, 2.0);
    EXPECT_EQ(two.sessions, 10);
    EXPECT_NEAR(two.sd, 0.0, 1e-12);  // every two minutes the player is even
    EXPECT_EQ(SessionVolatility({r}, 30.0).sessions, 0);
}

TEST(ParSheetTest, TaskKindsHaveNames) {
    EXPECT_EQ(TaskKindName(0), "scope bomb");
    EXPECT_EQ(TaskKindName(24), "slot-ring fish");
    EXPECT_EQ(TaskKindName(40), "task 40");
}

TEST(ParSheetTest, SmallSheetWritesHtmlAndACsvPerTable) {
    if (ResolveContentDir(FISH_RESOURCES_OUT).empty())
        GTEST_SKIP() << "no generated content in " << FISH_RESOURCES_OUT;
    SimOptions o;
    o.resources = FISH_RESOURCES_OUT;
    o.jobs = 1;
    o.progress = false;
    ParPlan plan;
    plan.levels = {1};
    plan.cannons = {10};
    plan.runs = 2;
    plan.minutes = 1.0;
    const fs::path dir = fs::temp_directory_path() / "par-sheet-test";
    fs::remove_all(dir);
    std::string error;
    ASSERT_TRUE(WriteParSheet(o, plan, dir.string(), nullptr, error)) << error;
    for (const char* name : {"index.html", "summary.csv", "L1_C10_volatility.csv",
                             "L1_C10_classes.csv", "L1_C10_tasks.csv", "L1_C10_bonus.csv"})
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    std::ifstream in(dir / "summary.csv");
    std::string head, row;
    std::getline(in, head);
    std::getline(in, row);
    EXPECT_EQ(head.rfind("level,cannon,designed RTP,measured RTP", 0), 0u) << head;
    EXPECT_EQ(row.rfind("1,10,0.9750,", 0), 0u) << row;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fishsim
