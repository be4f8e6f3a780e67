// Two simulated minutes of the soak on the shipped content (the hour is
// `soak --hour`): the player really plays, no failed check outside the
// rules' own assertions and no warning is logged, the fish and group
// records never outnumber the most that were alive at once, and (without
// sanitizers, whose quarantine holds freed memory) resident memory stays flat.
#include <gtest/gtest.h>

#include <cstdio>

#include "ShippedContent.h"
#include "apps/soak/SoakRun.h"
#include "support/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

namespace robusttest {
namespace {

TEST(SoakTest, TwoSimulatedMinutesStayClean) {
    if (!ShippedBuilt()) GTEST_SKIP() << "no generated content in " << ShippedDir();
    fishtest::TempDir data;
    soak::SoakOptions options;
    options.contentDir = ShippedDir();
    options.dataDir = data.path();
    options.minutes = 2;
    options.warmupMinutes = 1;
    options.levelMinutes = 1;  // the second minute runs on another level
    options.seed = 3;
    const soak::SoakReport r = soak::RunSoak(options);
    std::printf("%s", soak::FormatSoakTable(r).c_str());

    ASSERT_EQ(r.samples.size(), 2u);
    EXPECT_EQ(r.frames, 4800);
    EXPECT_NE(r.samples[0].toll, r.samples[1].toll);
    const soak::SoakSample& last = r.samples.back();
    EXPECT_GT(last.shots, 300);
    EXPECT_GT(last.kills, 20);

    for (const auto& [site, n] : r.otherChecks) ADD_FAILURE() << site << " x" << n;
    for (const std::string& line : r.errorLines) ADD_FAILURE() << line;
    EXPECT_EQ(r.samplesOverPeak, 0);
    if (!kSanitized) {
        EXPECT_LT(r.rssGrowthKb, 1024) << "resident memory grew after warm-up";
    }
}

}  // namespace
}  // namespace robusttest
