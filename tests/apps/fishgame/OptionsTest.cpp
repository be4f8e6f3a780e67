/*
 * Checks how the game's command line is turned into GameOptions, by calling parseOptions directly
 * instead of starting the game. The tests go through Parse, which builds an argument vector and
 * hands back the verdict, the filled options and the error text. Refusals must give a single line
 * of error that points at the problem; accepted values are read back from the options. Table rows
 * start from a fresh GameOptions, so nothing carries over between them. The clock test also
 * changes the time zone of the whole test process and does not restore it.
 */
#include "apps/fishgame/Options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace {

// args is taken by value because argv needs writable characters. The program name goes in before
// any pointer is taken, since the insertion moves the strings. The pointers die on return, and no
// null entry ends argv, so the count is the only bound.
bool Parse(std::vector<std::string> args, GameOptions& out, std::string& error) {
    args.insert(args.begin(), "fishgame");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), out, error);
}

// The rows go past plain bad numbers: 1e400 overflows a double, 1e-300 is positive yet still too
// small, the 20-digit seeds do not fit 64 bits, and " 7" has a leading space that strtol would
// skip. A line break in an argument must come back as a question mark.
TEST(FishgameOptionsTest, ValuesOutsideTheirRangeAreRefusedWithOneLineNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {{"--seconds", "inf"}, "--seconds wants a number from"},
        {{"--seconds", "1e-300"}, "--seconds wants a number from"},
        {{"--seconds", "1e400"}, "--seconds wants a number from"},
        {{"--seconds", "nan"}, "--seconds wants a number from"},
        {{"--seconds", "0"}, "--seconds wants a number from"},
        {{"--seconds", "-5"}, "--seconds wants a number from"},
        {{"--seconds", "10s"}, "not '10s'"},
        {{"--seconds", ""}, "--seconds wants a number from"},
        {{"--screenshot-every", "nan"}, "--screenshot-every wants a number from 0"},
        {{"--screenshot-every", "-1"}, "--screenshot-every wants a number from 0"},
        {{"--screenshot-every", "inf"}, "--screenshot-every wants a number from 0"},
        {{"--seed", "99999999999999999999"}, "--seed wants a whole number"},
        {{"--seed", "-99999999999999999999"}, "--seed wants a whole number"},
        {{"--seed", "12x"}, "--seed wants a whole number"},
        {{"--seed", "1.5"}, "--seed wants a whole number"},
        {{"--seed", " 7"}, "--seed wants a whole number"},
        {{"--data-dir", ""}, "--data-dir wants a value, not an empty text"},
        {{"--resources", ""}, "--resources wants a value"},
        {{"--out", ""}, "--out wants a value"},
        {{"--lang", ""}, "--lang wants a value"},
        {{"--lang", "xx"}, "--lang wants en, th, vi or in"},
        {{"--lang", "thai"}, "not 'thai'"},
        {{"--lang", "t"}, "--lang wants en, th, vi or in"},
        {{"--lang", "fr_FR"}, "--lang wants en, th, vi or in"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--windowed", "10x10"}, "--windowed wants WxH"},
        {{"--seed", "1\n2"}, "not '1?2'"},  // the line stays one line
        {{"--a\nb"}, "unknown option --a?b"},
    };
    for (const Case& c : cases) {
        GameOptions o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << c.args[0];
        // Just a fragment is compared, so the rest of the wording may change.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.args[0] << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(FishgameOptionsTest, ValuesInsideTheirRangeAreTaken) {
    GameOptions o;
    std::string error;
    // These include edge values: 0 is valid for --screenshot-every though not for --seconds, and
    // the seed is the lowest 64-bit number. The comparison with the limits of long needs a 64-bit
    // long.
    ASSERT_TRUE(Parse({"--seconds", "0.5", "--screenshot-every", "0", "--seed",
                       "-9223372036854775808", "--data-dir", "d", "--resources", "r", "--out", "o",
                       "--lang", "th", "--headless", "--autoplay"},
                      o, error))
        << error;
    EXPECT_DOUBLE_EQ(o.seconds, 0.5);
    EXPECT_TRUE(o.secondsGiven);
    EXPECT_EQ(*o.seed, std::numeric_limits<long>::min());
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.resources, "r");
    // The second parse goes into the same o, so its seed must replace the first one. 2592000
    // seconds are 30 days of 86400.
    ASSERT_TRUE(
        Parse({"--seconds", "2592000", "--seed", "9223372036854775807", "--help"}, o, error));
    EXPECT_EQ(*o.seed, std::numeric_limits<long>::max());
    EXPECT_TRUE(o.help);
}

// Case, region and encoding suffixes are accepted, and id passes although the refusal text lists
// in.
TEST(FishgameOptionsTest, LanguagesAreTakenByTheirCodeOrALocaleOfTheirs) {
    for (const char* lang : {"en", "th", "vi", "in", "id", "TH", "vi_VN", "id_ID.UTF-8", "en-US"}) {
        GameOptions o;
        std::string error;
        EXPECT_TRUE(Parse({"--lang", lang}, o, error)) << lang << ": " << error;
        // The option keeps the text as typed: id_ID.UTF-8 is not shortened to a code here.
        EXPECT_EQ(o.language, lang);
    }
}

// Coins run from 1 to 2000000000, pearls may be 0, and a comma must be followed by a pearl count,
// so "100," is refused. Levels end at 20.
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
        // The row with --bankroll alone has no second argument to show.
        const std::string shown = c.args.size() > 1 ? c.args[0] + " " + c.args[1] : c.args[0];
        EXPECT_EQ(Parse(c.args, o, error), c.ok) << shown;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << shown;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            // After a refusal the option fields are not looked at, so their state is left open.
            continue;
        }
        EXPECT_EQ(o.bankroll.value_or(-1), c.coins) << shown;
        EXPECT_EQ(o.bankrollPearls.value_or(-1), c.pearls) << shown;
        EXPECT_EQ(o.startLevel.value_or(0), c.level) << shown;
    }
}

TEST(FishgameOptionsTest, TheClockStartIsALocalTimeOfARealDay) {
    // The clock text is read as local time, so the zone is fixed before any parse; tzset makes the
    // C library take up the new TZ.
    setenv("TZ", "UTC", 1);
    tzset();
    struct Case {
        const char* text;
        long start;  // -1: refused
    };
    // In UTC, 2027-01-03 is day 20821 since 1970: 20821 * 86400 + 71400 seconds for 19:50 gives
    // 1799005800.
    const Case cases[] = {
        {"2027-01-03 19:50", 1799005800},
        {"2027-01-03 19:50:30", 1799005830},
        {"2024-02-29 00:00", 1709164800},  // a leap day
        {"2027-02-29 10:00", -1},          // not a leap year
        {"2027-04-31 10:00", -1},
        {"2027-01-03", -1},
        {"2027-01-03 24:00", -1},
        {"2027-01-03 19:60", -1},
        {"2027-13-01 10:00", -1},
        {"1999-01-01 10:00", -1},
        {"2027-01-03 19:50:30x", -1},
        {"tomorrow", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        GameOptions o;
        std::string error;
        const bool ok = Parse({"--clock", c.text}, o, error);
        EXPECT_EQ(ok, c.start >= 0) << c.text;
        if (ok) {
            // A parse that succeeds without setting clockStart yields 0 and fails, as no row
            // expects 0.
            EXPECT_EQ(o.clockStart.value_or(0), c.start) << c.text;
        } else {
            EXPECT_NE(error.find("--clock"), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
}

}  // namespace
