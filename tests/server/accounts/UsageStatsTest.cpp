/*
 * Checks the collector that records player events as one JSON object per line. The environment
 * setting decides whether the file collector is installed, and events then go through the shared
 * usageStats() object, partly from real game requests. The tests read the file back and compare
 * the events in order. Because collector and setting are shared by the whole process, each test
 * has to leave both cleared.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AccountsFixture.h"
#include "Classes/core/CMD_Fish.h"
#include "Classes/server/accounts/CannonRequests.h"
#include "Classes/server/accounts/UsageStats.h"
#include "engine/platform/Log.h"

using namespace accounts_test;

namespace {

class UsageStatsTest : public AccountsTest {
protected:
    void TearDown() override {
        setUsageStats(nullptr);
        unsetenv("FISH_USAGE_STATS");
    }
    // Parses each line on its own, so an event spread over two lines or a badly escaped string
    // fails here, with the line shown.
    std::vector<Json::Value> lines(const std::string& path) const {
        std::vector<Json::Value> out;
        std::ifstream in(path);
        std::string line;
        Json::CharReaderBuilder builder;
        while (std::getline(in, line)) {
            Json::Value v;
            std::string errors;
            std::istringstream one(line);
            EXPECT_TRUE(Json::parseFromStream(builder, one, &v, &errors)) << line;
            out.push_back(v);
        }
        return out;
    }
};

TEST_F(UsageStatsTest, OffByDefault) {
    EXPECT_FALSE(installUsageStatsFromSetting());
    usageStats().logSkillUse(3, 10);  // the no-op collector
    // The value "0" counts as off, just like an unset variable.
    setenv("FISH_USAGE_STATS", "0", 1);
    EXPECT_FALSE(installUsageStatsFromSetting());
    EXPECT_EQ(dynamic_cast<JsonLineUsageStats*>(&usageStats()), nullptr);
}

TEST_F(UsageStatsTest, SettingWritesOneJsonLinePerEvent) {
    setenv("FISH_USAGE_STATS", "1", 1);
    ASSERT_TRUE(installUsageStatsFromSetting());
    auto* collector = dynamic_cast<JsonLineUsageStats*>(&usageStats());
    ASSERT_NE(collector, nullptr);
    EXPECT_EQ(collector->path(), m_dir.file("usage_stats.jsonl"));

    UserScoreStatus status{};
    // This differs from the host's 5000 on purpose: the 4321 expected in the unlock event shows
    // that the score is taken from the record handed to the collector.
    status.lUserScore = 4321;
    UsageBaseInfo base;
    // The quotes inside the version check that text is escaped when written and comes back
    // unchanged.
    base.strVersion = "1.0 \"test\"";
    base.strLanguage = "en";
    base.iToll = 2;
    usageStats().setRecords(&status, nullptr, nullptr);
    usageStats().setBaseInfo(base);

    // A real unlock reports itself.
    FakeHost host;
    host.m_status.lUserScore = 5000;
    host.m_status.lExpression = 2001;
    host.m_status.wLockCannon = 10;
    CMD_C_UnlockCannon request{};
    request.wCannon = 20;
    request.lScore = 1000;
    ASSERT_EQ(CannonRequests::OnUnLockCannon(host, &request, sizeof(request)), 1);
    usageStats().logReliefPayment(1, 300, 0);

    const std::vector<Json::Value> got = lines(collector->path());
    // One line each for the configuration, the unlock and the relief payment.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0]["event"].asString(), "config");
    EXPECT_EQ(got[0]["version"].asString(), "1.0 \"test\"");
    EXPECT_EQ(got[1]["event"].asString(), "cannon_unlock");
    EXPECT_EQ(got[1]["cannon"].asInt(), 20);
    EXPECT_EQ(got[1]["score"].asInt(), 1000);
    EXPECT_EQ(got[1]["toll"].asInt(), 2);
    EXPECT_EQ(got[1]["user_score"].asInt(), 4321);
    EXPECT_EQ(got[1]["time"].asInt64(), kNoon);
    EXPECT_EQ(got[2]["event"].asString(), "relief");
    EXPECT_EQ(got[2]["kind"].asInt(), 1);
}

// The parent directories do not exist, so the file cannot be opened. Two events must still give a
// single log entry.
TEST_F(UsageStatsTest, UnwritableFileStopsQuietly) {
    setUsageStats(std::make_unique<JsonLineUsageStats>(m_dir.file("missing/dir/stats.jsonl")));
    engine::ScopedLogCapture log;
    usageStats().logSkillUse(1, 10);
    usageStats().logSkillUse(1, 10);
    EXPECT_EQ(log.countContaining("usage statistics: cannot open"), 1);
}

}  // namespace
