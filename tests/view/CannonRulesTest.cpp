// The automatic cannon change after a shot.
#include <gtest/gtest.h>

#include "Classes/view/level/CannonRules.h"

namespace {
// Feeds chooseAutoCannon a table of coin counts and cannon limits and compares the kind of choice
// it returns, then checks the chosen cannon for two more coin counts.
TEST(CannonRulesTest, ChoosesTheCannonTheCoinsAllow) {
    using K = AutoCannonChoice;
    struct Case {
        long long coins;
        uint16_t current, lowest, highest;
        bool superOrDouble;
        K::Kind kind;
        uint16_t cannon;
        const char* why;
    };
    // The columns are coins, current, lowest, highest and superOrDouble, then the expected kind
    // and cannon. In the first row 150 coins are less than the current 200, so the choice falls to
    // 100. In the fifth the same coins would allow 100 too, but the highest of 50 caps it.
    const Case cases[] = {
        {150, 200, 10, 1000, false, K::Change, 100, "coins 150 -> 100"},
        {50, 200, 10, 1000, false, K::Change, 10, "coins 50 -> 10"},
        {5, 200, 0, 1000, false, K::Change, 1, "coins 5 with no lowest -> 1"},
        {5, 200, 1, 1000, false, K::Change, 1, "coins 5 -> the lowest"},
        {150, 200, 10, 50, false, K::Change, 50, "never above the highest unlocked"},
        {150, 200, 300, 1000, false, K::Shop, 0, "below the level's lowest: the shop"},
        {-3, 10, 0, 1000, false, K::Shop, 0, "negative coins: the shop"},
        {150, 200, 10, 1000, true, K::Tip, 0, "super or double cannon: only the tip"},
        {200, 200, 10, 1000, false, K::Keep, 0, "enough coins: keep"},
        {0, 5, 0, 1000, false, K::Keep, 0, "no coins, no lowest: nothing"},
    };
    for (const Case& c : cases) {
        const AutoCannonChoice out =
            chooseAutoCannon(c.coins, c.current, c.lowest, c.highest, c.superOrDouble);
        EXPECT_EQ(out.kind, c.kind) << c.why;
        // The other kinds carry a placeholder 0 in the cannon column, which is not compared.
        if (c.kind == K::Change) {
            EXPECT_EQ(out.cannon, c.cannon) << c.why;
        }
    }
}

TEST(CannonRulesTest, CurrentAtOrBelowTargetStays) {
    // 120 coins would allow 100; a current 150 is above it, a current 60 is not.
    EXPECT_EQ(chooseAutoCannon(120, 150, 10, 1000, false).cannon, 100);
    // Coins 40 with current 60: the target 10 is below, so 10.
    EXPECT_EQ(chooseAutoCannon(40, 60, 10, 1000, false).cannon, 10);
}
}  // namespace
