// Whole runs on the shipped content: byte-identical JSON for the same seed
// (in this process and in forked children), the JSON keys, and the small
// pieces around a run (options, the text form passed between processes).
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <sstream>

#include "Classes/sim/SimOutput.h"
#include "Classes/sim/SimRun.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

namespace fishsim {
namespace {

// Options shared by the tests below: one job, no progress output and a cannon of 10, which is also
// the bet of each shot. Tests change single fields on the returned copy.
SimOptions ShortRun(long seed) {
    SimOptions o;
    o.resources = FISH_RESOURCES_OUT;
    o.minutes = 1.5;
    o.seed = seed;
    o.cannon = 10;
    o.jobs = 1;
    o.progress = false;
    return o;
}

class SimRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so without generated content
        // every test of this fixture is reported as skipped, even those that name a missing
        // directory themselves.
        if (ResolveContentDir(FISH_RESOURCES_OUT).empty())
            GTEST_SKIP() << "no generated content in " << FISH_RESOURCES_OUT;
    }

    // Plays all runs of the options and returns their JSON. It uses EXPECT because gtest's ASSERT
    // macros need a function returning void, so a failed run is recorded and the caller still gets
    // a string.
    static std::string Json(const SimOptions& o) {
        std::vector<SimResult> runs;
        std::string error;
        EXPECT_TRUE(RunAll(o, runs, error)) << error;
        return ToJson(o, runs);
    }
};

TEST_F(SimRunTest, SameSeedSameBytesDifferentSeedDifferentPlay) {
    // Both calls run in the same process, so state left behind by the first run would show up as a
    // difference in the second.
    const std::string a = Json(ShortRun(3));
    const std::string b = Json(ShortRun(3));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Json(ShortRun(4)));
}

TEST_F(SimRunTest, ForkedRunsGiveTheBytesOfRunsInTurn) {
    SimOptions o = ShortRun(7);
    o.minutes = 1.0;
    o.runs = 2;
    const std::string inTurn = Json(o);
    // Only the job count changes between the two calls. The options also go into ToJson, so the
    // output must neither mention the number of jobs nor depend on which run finishes first.
    o.jobs = 2;
    EXPECT_EQ(Json(o), inTurn);
}

TEST_F(SimRunTest, JsonHoldsTheKeysAndTheyAgree) {
    const std::string text = Json(ShortRun(5));
    Json::Value v;
    Json::Reader reader;
    // The checks below read from the parsed value, so a parse failure ends the test and prints the
    // text.
    ASSERT_TRUE(reader.parse(text, v)) << text;
    for (const char* key : {"shots", "bet", "won", "rtp", "frames", "seconds", "rtp_by_class",
                            "rtp_by_task", "slot_ring", "kills_by_type", "per_run"}) {
        EXPECT_TRUE(v.isMember(key)) << key;
    }
    EXPECT_GT(v["shots"].asInt64(), 100);
    // Every shot costs the cannon value, 10 in these options, so the total bet is exactly ten
    // times the shots.
    EXPECT_EQ(v["bet"].asInt64(), v["shots"].asInt64() * 10);
    EXPECT_NEAR(v["rtp"].asDouble(), v["won"].asDouble() / v["bet"].asDouble(), 1e-6);
    // A frame lasts 0.025 s, which is 40 frames a second. The run of 1.5 minutes is 90 s and
    // therefore at least 3600 frames.
    EXPECT_NEAR(v["seconds"].asDouble(), v["frames"].asDouble() * 0.025, 1e-6);
    EXPECT_GE(v["frames"].asInt64(), 3600);  // 1.5 minutes, and the last nets landed
    EXPECT_EQ(v["per_run"].size(), 1u);
}

// The golden toad is offered after big win displays; the player takes every
// offer with share 1 and none with share 0, and the games' signed coins are
// part of the coins won.
TEST_F(SimRunTest, TakesTheBonusOffersInItsShare) {
    // Shares 0 and 1 leave nothing to chance in the choice, so the number of offers taken is known
    // exactly.
    for (double share : {0.0, 1.0}) {
        SimOptions o = ShortRun(5);
        o.minutes = 6.0;
        o.bonusShare = share;
        SimResult r;
        std::string error;
        ASSERT_TRUE(RunOne(o, 5, r, error)) << error;
        const BonusStat& toad = r.bonus["jinchan"];
        // Without at least one offer the equalities below would hold trivially as zero equals
        // zero.
        EXPECT_GT(toad.offers, 0) << share;
        EXPECT_EQ(toad.taken, share > 0 ? toad.offers : 0) << share;
        EXPECT_EQ(toad.games, toad.taken) << share;
        // Each game stakes the chips times the cannon value, so the total must be a whole number
        // of such stakes.
        EXPECT_EQ(toad.staked, toad.games * o.jinchanChips * o.cannon) << share;
        // Only without games is the result known. With share 1 the games' coins are signed and may
        // come out on either side of zero.
        if (share == 0.0) {
            EXPECT_EQ(toad.won, 0);
        }
    }
}

TEST_F(SimRunTest, LeavesTheStoreInEffectBeforeTheRunAlone) {
    // Whatever store the process would use stands in for the player's own.
    fishtest::TempDir real;
    // The writable path belongs to a process-wide singleton, so it is set before RunOne, which has
    // to put its own store elsewhere while it plays.
    engine::FileUtils::getInstance().setWritablePath(real.path());
    SimResult r;
    std::string error;
    ASSERT_TRUE(RunOne(ShortRun(2), 2, r, error)) << error;
    // A run that did nothing would leave the directory empty as well, so shots are required first.
    EXPECT_GT(r.shots, 0);
    EXPECT_TRUE(std::filesystem::is_empty(real.path()));
}

TEST_F(SimRunTest, MissingContentIsReported) {
    SimOptions o = ShortRun(1);
    o.resources = "/nonexistent-fishsim-content";
    SimResult r;
    std::string error;
    EXPECT_FALSE(RunOne(o, 1, r, error));
    // Only the fixed part of the message is matched, which leaves the wording around it free to
    // change.
    EXPECT_NE(error.find("no game content"), std::string::npos);
}

TEST_F(SimRunTest, LevelMissingFromTheContentIsRefused) {
    SimOptions o = ShortRun(1);
    // RunOne gets the options directly, without ParseOptions, so it has to check the level against
    // the content itself.
    o.toll = 99;
    SimResult r;
    std::string error;
    EXPECT_FALSE(RunOne(o, 1, r, error));
    EXPECT_NE(error.find("level 99 is not in toll.conf"), std::string::npos) << error;
}

TEST_F(SimRunTest, MissingContentEndsEveryWayOfRunningWithTheCause) {
    // With a progress bar the one-job loop waited for frames a failed run
    // never plays.
    for (int jobs : {1, 2}) {
        // Two runs with one job and with two cover playing in turn as well as forked children, and
        // the cause has to reach the caller's error string from both.
        SimOptions o = ShortRun(2);
        o.jobs = jobs;
        o.resources = "/nonexistent-fishsim-content";
        std::vector<SimResult> runs;
        std::string error;
        // The callback does nothing, but passing one stands in for the progress bar.
        EXPECT_FALSE(RunAll(o, runs, error, [](long long, long long) {})) << jobs;
        EXPECT_NE(error.find("no game content"), std::string::npos) << jobs << ": " << error;
    }
}

TEST(SimResultText, SurvivesTheTripBetweenProcesses) {
    SimResult r;
    r.seed = 9;
    r.frames = 1234;
    r.shots = 50;
    r.bet = 500;
    r.won = 470;
    // One third has no finite decimal form, so it only comes back equal if Write prints enough
    // digits for a double.
    r.classes[kClassBig].bet = 1.0 / 3.0;
    r.tasks[17].won = 99;
    r.mary = {2, 21, 1, 4321};
    r.killsByType[4] = {3, 30};
    r.killsByMulity[40] = {1, 400};
    // The last value is negative because bonus coins are signed, and the text form must keep the
    // sign.
    r.bonus["compare"] = {3, 2, 2, 5, 1000, -250};
    SimSample s;
    s.seconds = 60;
    s.pools = {1, 2, 3, 4};
    r.AddSample(s);
    r.last = s;
    std::stringstream text;
    r.Write(text);
    SimResult back;
    ASSERT_TRUE(back.Read(text));
    std::ostringstream again;
    back.Write(again);
    // Writing the copy again compares everything that Write puts out at once. A field that Write
    // leaves out would go unnoticed here, so a new field needs its own check like those below.
    EXPECT_EQ(again.str(), text.str());
    EXPECT_DOUBLE_EQ(back.classes[kClassBig].bet, 1.0 / 3.0);
    EXPECT_EQ(back.mary.rounds, 21);
    EXPECT_EQ(back.mary.won, 4321);
    // This text is not a complete result, and Read must say so instead of accepting a partly
    // filled one.
    std::istringstream cut("run 1 2 3\nclass 9 0 0 0 0\n");
    EXPECT_FALSE(back.Read(cut));
}

// Thinning must keep the ends of the series: after 5000 samples the first is still second 0 and
// the last is second 4999.
TEST(SimResultSeries, ThinsItselfToStayBounded) {
    SimResult r;
    for (int i = 0; i < 5000; ++i) {
        SimSample s;
        s.seconds = i;
        r.AddSample(s);
    }
    EXPECT_LE(r.series.size(), SimResult::kMaxSamples);
    EXPECT_EQ(r.series.front().seconds, 0.0);
    EXPECT_EQ(r.series.back().seconds, 4999.0);
}

// The arguments without the program name, which the loop puts in front, and whether the parser
// should accept them.
struct OptionCase {
    std::vector<const char*> args;
    bool ok;
};

TEST(SimOptionsParse, AcceptsTheDocumentedFormsAndRefusesTheRest) {
    // Several rows come in pairs around a limit. An interval of 100 ms is four frames of 25 ms and
    // passes, while 110 ms is no whole number of frames and is refused.
    const OptionCase cases[] = {
        {{"--level", "3", "--minutes", "5", "--cannon", "100", "--seed", "9"}, true},
        {{"--shots", "1000", "--runs", "4", "--jobs", "2", "--json", "--report", "out"}, true},
        {{"--interval-ms", "100"}, true},
        {{"--bonus-share", "0.25", "--jinchan-chips", "6"}, true},
        {{"--bonus-share", "1.5"}, false},
        {{"--compare-wins", "2"}, true},
        {{"--compare-wins", "7"}, false},
        {{"--jinchan-chips", "-1"}, false},
        {{"--interval-ms", "110"}, false},
        {{"--level", "0"}, false},
        {{"--minutes", "-1"}, false},
        {{"--shots", "10", "--minutes", "5"}, false},
        {{"--cannon"}, false},
        {{"--runs", "abc"}, false},
        {{"--frobnicate"}, false},
        {{"--record", "run.frpl"}, true},
        {{"--record", "run.frpl", "--runs", "2"}, false},  // one run, one recording
        {{"--record", ""}, false},
        {{"--level", "256"}, false},
    };
    for (const OptionCase& c : cases) {
        std::vector<const char*> argv = {"fishsim"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // Fresh options for each case keep values parsed in one row out of the next.
        SimOptions o;
        std::string error;
        bool help = false;
        EXPECT_EQ(ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error, help), c.ok)
            << c.args.front() << " " << error;
    }
    SimOptions o;
    std::string error;
    bool help = false;
    const char* argv[] = {"fishsim", "--level", "3", "--shots", "1000", "--interval-ms", "100"};
    // The count of 7 includes the program name.
    ASSERT_TRUE(ParseOptions(7, argv, o, error, help));
    EXPECT_EQ(o.toll, 3);
    EXPECT_EQ(o.shots, 1000);
    EXPECT_EQ(o.fireFrames, 4);
}

}  // namespace
}  // namespace fishsim
