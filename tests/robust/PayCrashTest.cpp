// Purchases under SIGKILL: a short campaign of the purchase crash harness
// (the long one is `paycrash --kills 200`). Every restart must find the
// coins equal to the start plus one pack per confirmed order.
#include <gtest/gtest.h>

#include "ShippedContent.h"
#include "apps/paycrash/PayCrashCampaign.h"
#include "support/TempDir.h"

namespace robusttest {
namespace {

TEST(PayCrashTest, TwentyKillsNeverLoseOrDoubleACredit) {
    if (!ShippedBuilt()) GTEST_SKIP() << "no generated content in " << ShippedDir();
    fishtest::TempDir dir;
    paycrash::CampaignOptions options;
    options.contentDir = ShippedDir();
    options.workDir = dir.path();
    options.kills = 20;
    options.seed = 7;
    options.maxDelayMs = 60;
    const paycrash::CampaignReport r = paycrash::RunPayCrashCampaign(options);
    std::string problems;
    for (const std::string& p : r.problems) problems += p + "\n";
    EXPECT_EQ(r.kills, 20);
    EXPECT_TRUE(r.problems.empty()) << problems;
    EXPECT_GT(r.answersSent, 0);
    EXPECT_GT(r.ordersInLedger, 0);
    EXPECT_EQ(r.endCoins, r.startCoins + r.coinsPerOrder * r.ordersInLedger);
}

}  // namespace
}  // namespace robusttest
