/*
 * Runs argument lists through engine::ProgramOptions and checks the values taken, the words, the
 * refusals and the exit codes. Parse builds a new parser for each list and ties it to the fields
 * of a Parsed, so each case starts from the same defaults. The last test calls parseOrStop
 * instead, which also prints, and so captures both output streams.
 */
#include "engine/platform/ProgramOptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One program's options: a flag, a text, two whole numbers of different
// types, a real number and the words.
struct Parsed {
    // The initial values act as the program's defaults: an option that is not given leaves its
    // field as it was.
    bool quiet = false;
    std::string out = "default";
    int count = 1;
    std::uint32_t seed = 9;
    double rate = 0.5;
    // Tells a rate given as 0.5 apart from the default 0.5.
    bool rateGiven = false;
    std::vector<std::string> words;
    bool ok = false;
    bool help = false;
    std::string error;
};

Parsed Parse(const std::vector<std::string>& args, bool takesWords = true) {
    Parsed p;
    engine::ProgramOptions cli("prog", "usage: prog [--quiet] [--out DIR] [--count N]\n");
    // Each call ties one option to a field of p, which parse then writes through. The limits
    // themselves are allowed values: a seed of 4294967295 is taken and 4294967296 is refused.
    cli.flag("--quiet", p.quiet)
        .text("--out", p.out)
        .whole("--count", 1, 10, p.count)
        .whole("--seed", -5, 99999999999LL, p.seed)  // held to what a uint32_t holds
        .real("--rate", 0.0, 1.0, p.rate, &p.rateGiven);
    // Without this call the parser has nowhere to put a plain word and refuses it.
    if (takesWords) cli.words(p.words);
    p.ok = cli.parse(args, p.error);
    p.help = cli.helpAsked();
    return p;
}

TEST(ProgramOptionsTest, ValuesAreTakenTheWayEveryProgramTakesThem) {
    {
        const Parsed p = Parse({});
        EXPECT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.count, 1);
        EXPECT_EQ(p.out, "default");
        EXPECT_FALSE(p.rateGiven);
    }
    {
        // Given again, the last one counts; "=" gives the value in the same word.
        const Parsed p = Parse({"--count", "3", "--count=7", "--quiet", "--rate", "0.25"});
        EXPECT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.count, 7);
        EXPECT_TRUE(p.quiet);
        EXPECT_DOUBLE_EQ(p.rate, 0.25);
        EXPECT_TRUE(p.rateGiven);
    }
    {
        // A value is the next argument, whatever it looks like.
        const Parsed p = Parse({"--out", "--quiet", "--seed", "4294967295"});
        EXPECT_TRUE(p.ok) << p.error;
        // "--out" used up "--quiet" as its value, so the flag itself was never seen.
        EXPECT_EQ(p.out, "--quiet");
        EXPECT_FALSE(p.quiet);
        EXPECT_EQ(p.seed, 4294967295u);
    }
    {
        // "--out" takes "-dir" in spite of its dash. "a.txt" and the lone "-" are words. "--" ends
        // the options and is itself dropped, so the three arguments after it are words too, and
        // count keeps its default of 1.
        const Parsed p = Parse({"--out", "-dir", "a.txt", "-", "--", "-x", "--count", "--help"});
        EXPECT_TRUE(p.ok) << p.error;
        EXPECT_FALSE(p.help);  // after "--" it is a file name
        EXPECT_EQ(p.out, "-dir");
        EXPECT_EQ(p.count, 1);
        EXPECT_EQ(p.words, (std::vector<std::string>{"a.txt", "-", "-x", "--count", "--help"}));
    }
}

TEST(ProgramOptionsTest, TheFirstBadArgumentIsRefusedInOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The expected text is looked for anywhere in the message, so some rows give only its telling
    // part. Control characters from an argument are shown as "?", so "1\n2" is reported as '1?2'.
    const Case cases[] = {
        {{"--count"}, "--count needs a value"},
        {{"--quiet", "--out"}, "--out needs a value"},
        {{"--count", "ten"}, "--count wants a whole number from 1 to 10, not 'ten'"},
        {{"--count", "0"}, "--count wants a whole number from 1 to 10, not '0'"},
        {{"--count", "11"}, "not '11'"},
        {{"--count", "3", "--count", "x"}, "not 'x'"},  // each one given is checked
        {{"--count="}, "--count wants a whole number from 1 to 10, not ''"},
        {{"--count", "2.5"}, "--count wants a whole number"},
        {{"--seed", "4294967296"}, "--seed wants a whole number from 0 to 4294967295"},
        {{"--seed", "-1"}, "--seed wants a whole number from 0 to 4294967295, not '-1'"},
        {{"--rate", "nan"}, "--rate wants a number from 0 to 1, not 'nan'"},
        {{"--rate", "1.5"}, "--rate wants a number from 0 to 1"},
        {{"--rate", "0.5x"}, "not '0.5x'"},
        {{"--out", ""}, "--out wants a value, not an empty text"},
        {{"--out="}, "--out wants a value, not an empty text"},
        {{"--quiet=yes"}, "--quiet takes no value"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--frobnicate=1"}, "unknown option --frobnicate=1"},
        {{"-q"}, "unknown option -q"},
        {{"--count", "0", "--frobnicate"}, "--count wants"},  // the first one is reported
        {{"--bad\x01\nname"}, "unknown option --bad??name"},
        {{"--out", "a", "--count", "1\n2"}, "not '1?2'"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        EXPECT_FALSE(p.ok) << c.args[0];
        EXPECT_NE(p.error.find(c.error), std::string::npos) << c.args[0] << ": " << p.error;
        // A line break copied from an argument would split the report over two lines.
        EXPECT_EQ(p.error.find('\n'), std::string::npos) << p.error;
        EXPECT_FALSE(p.help);
    }
    // A program that takes no words refuses one.
    const Parsed p = Parse({"--quiet", "stray"}, false);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.error, "unexpected argument 'stray'");
}

// Parsing cannot simply stop at the first bad argument: in "--count 0 -h" the 0 is refused, but
// the "-h" behind it still has to be noticed.
TEST(ProgramOptionsTest, HelpAnywhereWinsOverARefusal) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"--frobnicate", "--help"}, {"--count", "0", "-h"}}) {
        EXPECT_TRUE(Parse(args).help) << args[0];
    }
}

TEST(ProgramOptionsTest, ParseOrStopPrintsTheUsageWhereTheConventionPutsIt) {
    // One parser serves all three calls, so nothing may carry over between them: the second call
    // must report its error although the first one had asked for help.
    engine::ProgramOptions cli("prog", "usage: prog [--count N]\n");
    int count = 0;
    cli.whole("--count", 1, 10, count);

    // Fetching the captured text also ends the capture, so each call needs a new pair.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The return value is an exit code or nothing: 0 after help, 2 after a bad argument, and an
    // empty optional when the program should go on. Usage that was asked for goes to stdout; after
    // a refusal it goes to stderr, behind the error.
    EXPECT_EQ(cli.parseOrStop({"--count", "0", "--help"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "usage: prog [--count N]\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(cli.parseOrStop({"--count", "0"}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "prog: --count wants a whole number from 1 to 10, not '0'\n"
              "usage: prog [--count N]\n");

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // argv[0] has to be skipped: this parser takes no words, so "prog" would be refused as a stray
    // one.
    const char* argv[] = {"prog", "--count", "4"};
    EXPECT_EQ(cli.parseOrStop(3, argv), std::nullopt);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
