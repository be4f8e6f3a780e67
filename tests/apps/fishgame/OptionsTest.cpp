// The starting-player options of fishgame: what they take and what they refuse.
#include "apps/fishgame/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool parse(std::vector<std::string> args, GameOptions& out, std::string& error) {
    std::vector<char*> argv;
    static char name[] = "fishgame";
    argv.push_back(name);
    for (std::string& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(FishgameOptionsTest, TheStartingPurseAndLevelAreTakenWithinTheirRanges) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        long coins, pearls;  // -1: not given
        int level;           // 0: not given
    };
    const Case cases[] = {
        {{"--bankroll", "5000000"}, true, 5000000, -1, 0},
        {{"--bankroll", "5000000,100"}, true, 5000000, 100, 0},
        {{"--bankroll", "1,0"}, true, 1, 0, 0},
        {{"--bankroll", "2000000000"}, true, 2000000000, -1, 0},
        {{"--start-level", "12"}, true, -1, -1, 12},
        {{"--start-level", "20"}, true, -1, -1, 20},
        {{"--bankroll", "0"}, false, -1, -1, 0},
        {{"--bankroll", "-5"}, false, -1, -1, 0},
        {{"--bankroll", "2000000001"}, false, -1, -1, 0},
        {{"--bankroll", "100,-1"}, false, -1, -1, 0},
        {{"--bankroll", "100,"}, false, -1, -1, 0},
        {{"--bankroll", "lots"}, false, -1, -1, 0},
        {{"--bankroll"}, false, -1, -1, 0},
        {{"--start-level", "0"}, false, -1, -1, 0},
        {{"--start-level", "21"}, false, -1, -1, 0},
        {{"--start-level", "5x"}, false, -1, -1, 0},
    };
    for (const Case& c : cases) {
        GameOptions o;
        std::string error;
        const std::string shown = c.args.size() > 1 ? c.args[0] + " " + c.args[1] : c.args[0];
        EXPECT_EQ(parse(c.args, o, error), c.ok) << shown;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << shown;
            continue;
        }
        EXPECT_EQ(o.bankroll.value_or(-1), c.coins) << shown;
        EXPECT_EQ(o.bankrollPearls.value_or(-1), c.pearls) << shown;
        EXPECT_EQ(o.startLevel.value_or(0), c.level) << shown;
    }
}

}  // namespace
