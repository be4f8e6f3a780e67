// The command lines of the programs beside the game, run as a user runs
// them: --help on stdout with 0, a refused option on stderr with 2, results
// on stdout.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

// What one child process left behind. rc stays -1 unless the shell ended by a normal exit, and no
// row in the tables expects -1, so such a run fails its check.
struct ProgramRun {
    int rc = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string and raises no error, so a program that
// never started looks like one that printed nothing; the exit code tells the two apart. Binary
// mode keeps the bytes as they were written.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `exe args` in dir (its current folder) and collects both streams.
ProgramRun Start(const fishtest::TempDir& dir, const std::string& exe, const std::string& args) {
    // Both files lie in dir itself, beside whatever the program writes there, which is why the
    // last test has to allow for these two names.
    const std::string out = dir.file("stdout.txt"), err = dir.file("stderr.txt");
    // The cd runs first, so relative file names in args are looked up in dir, and && keeps the
    // program from starting if the folder cannot be entered. exe and the paths stand in single
    // quotes and must contain none themselves. args goes in unquoted, as shell words: --lang ''
    // passes one empty argument, and a path with spaces needs quotes of its own.
    const std::string command =
        "cd '" + dir.path() + "' && '" + exe + "' " + args + " >'" + out + "' 2>'" + err + "'";
    // system() returns after the shell has ended, so both files can be read right below.
    const int status = std::system(command.c_str());
    ProgramRun r;
    // status is in the format of wait(), so an exit code of 2 has to be unpacked with WEXITSTATUS.
    // It belongs to the shell: a program killed by a signal normally shows up as a code above 128,
    // and an exe that is not found as 127.
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    return r;
}

// One command line and what must come of it. The two texts are substrings to look for, so a
// message may grow around them without breaking a row.
struct Case {
    const char* exe;
    std::string args;
    // The tables use 0 for success or help, 1 for a well-formed command line whose work fails, and
    // 2 for a refused command line.
    int rc;
    // An empty string turns the search off; it does not itself demand an empty stream. Where
    // silence is required, the loops derive that from rc.
    const char* inOut;  // expected on stdout ("" for nothing)
    const char* inErr;  // expected on stderr
};

// Runs each case in a fresh folder. Help is the usage alone on stdout; a
// refused command line (exit 2) is one line "program: reason" and the usage
// on stderr, nothing on stdout.
template <std::size_t N>
void RunTable(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        fishtest::TempDir dir;
        const ProgramRun r = Start(dir, c.exe, c.args);
        const std::string what = std::string(c.exe) + " " + c.args;
        // The name expected in the usage and in error lines is the file name of the executable, so
        // renaming a binary without changing its messages fails here.
        const std::string program = std::filesystem::path(c.exe).filename().string();
        EXPECT_EQ(r.rc, c.rc) << what << "\n" << r.out << r.err;
        if (*c.inOut) {
            EXPECT_NE(r.out.find(c.inOut), std::string::npos) << what << ": " << r.out;
        }
        if (*c.inErr) {
            EXPECT_NE(r.err.find(c.inErr), std::string::npos) << what << ": " << r.err;
        }
        // rfind with position 0 tests for a prefix: the usage must be the very start of stdout,
        // while the search above accepts the text at any place.
        if (c.rc == 0 && c.args.find("--help") != std::string::npos) {
            EXPECT_EQ(r.out.rfind("usage: " + program, 0), 0u) << what << ": " << r.out;
            EXPECT_TRUE(r.err.empty()) << what << ": " << r.err;
        }
        if (c.rc == 2) {
            EXPECT_TRUE(r.out.empty()) << what << ": " << r.out;
            EXPECT_EQ(r.err.rfind(program + ": ", 0), 0u) << what << ": " << r.err;
            // If there is no newline, npos + 1 wraps to 0 and the comparison below starts at the
            // reason itself. That begins with the program's name, not with "usage: ", so the check
            // still fails as it should, without an out-of-range position.
            const std::size_t lineEnd = r.err.find('\n');
            // 7 is the length of "usage: ". For "vrxk: unknown command scramble" the newline is at
            // 30, so the 11 characters from 31 on must be "usage: vrxk".
            EXPECT_EQ(r.err.compare(lineEnd + 1, 7 + program.size(), "usage: " + program), 0)
                << what << ": the usage follows the one line: " << r.err;
        }
    }
}

TEST(ProgramsCliTest, HelpUnknownOptionsAndResults) {
    // The path is built from the source folder because each run starts in its own temporary
    // folder, where a path relative to the tests would not be found.
    const std::string golden = FISH_SOURCE_DIR "/tests/server/replay/golden/level1.frpl";
    // The rows with code 1 pass the option checks and fail later: level 99 lies within the 1 to
    // 255 that fishsim accepts, but toll.conf has no such level. The match row ties this test to
    // the golden recording, whose length of 1200 frames is part of the expected text.
    const Case cases[] = {
        {FISHREPLAY_EXE, "--help", 0, "usage: fishreplay", ""},
        {FISHREPLAY_EXE, "--frobnicate x.frpl", 2, "", "usage: fishreplay"},
        {FISHREPLAY_EXE, "", 2, "", "which recording?"},
        {FISHREPLAY_EXE, "/nonexistent.frpl", 1, "", "cannot open"},
        {FISHREPLAY_EXE, "'" + golden + "'", 0, ": match after 1200 frames", ""},
        {FISHREPLAY_EXE, "'" + golden + "' --list", 0, "hash of second 30", ""},
        {ENGINE_DEMO_EXE, "--help", 0, "usage: engine_demo", ""},
        {ENGINE_DEMO_EXE, "--frobnicate", 2, "", "unknown option --frobnicate"},
        {ENGINE_DEMO_EXE, "--headless --seconds nan", 2, "", "usage: engine_demo"},
        {FISHSIM_EXE, "--help", 0, "usage: fishsim", ""},
        {FISHSIM_EXE, "--level 99 --quiet", 1, "", "level 99 is not in toll.conf"},
        {FISHSIM_EXE, "--frobnicate", 2, "", "usage: fishsim"},
        {ARTGEN_EXE, "--help", 0, "usage: artgen", ""},
        {ARTGEN_EXE, "--frobnicate", 2, "", "artgen: unknown option --frobnicate"},
        {ARTGEN_EXE, "--source", 2, "", "needs a value"},
        {CONTENTGEN_EXE, "--help", 0, "usage: contentgen", ""},
        {CONTENTGEN_EXE, "--frobnicate", 2, "", "contentgen: unknown option --frobnicate"},
        {CONTENTGEN_EXE, "--out x", 2, "", "--source and --out are needed"},
        {VRXK_EXE, "--help", 0, "usage: vrxk", ""},
        {VRXK_EXE, "scramble a b", 2, "", "vrxk: unknown command scramble"},
        {SAVECRASH_EXE, "--help", 0, "usage: savecrash", ""},
        {SAVECRASH_EXE, "--frobnicate", 2, "", "usage: savecrash"},
        {PAYCRASH_EXE, "--help", 0, "usage: paycrash", ""},
        {PAYCRASH_EXE, "--kills 0", 2, "", "--kills wants a whole number from 1"},
        {SOAK_EXE, "--help", 0, "usage: soak", ""},
        {SOAK_EXE, "--minutes", 2, "", "usage: soak"},
    };
    RunTable(cases);
}

// Every program refuses each kind of bad command line the same way: a value
// missing at the end, a value that is not a number, a number outside its
// range, an empty text, an option it does not know, a word it takes none of.
TEST(ProgramsCliTest, EveryProgramRefusesEachKindOfBadCommandLine) {
    // Numeric rows sit just past a limit where they can: level 21 of 20, 256 of 255, seed
    // 4294967296 where the largest 32-bit value is 4294967295. An interval of 110 is refused
    // because it leaves 10 over after four steps of 25.
    const Case cases[] = {
        {FISHGAME_EXE, "--help", 0, "usage: fishgame", ""},
        {FISHGAME_EXE, "--frobnicate --headless", 2, "", "fishgame: unknown option --frobnicate"},
        {FISHGAME_EXE, "--headless --seconds", 2, "", "fishgame: --seconds needs a value"},
        {FISHGAME_EXE, "--seed ten", 2, "", "--seed wants a whole number"},
        {FISHGAME_EXE, "--start-level 21", 2, "",
         "--start-level wants a whole number from 1 to 20"},
        {FISHGAME_EXE, "--bankroll 5,x", 2, "", "--bankroll's pearls wants a whole number"},
        {FISHGAME_EXE, "--windowed 10x10", 2, "", "--windowed wants WxH"},
        {FISHGAME_EXE, "--lang ''", 2, "", "--lang wants a value, not an empty text"},
        {FISHGAME_EXE, "--headless=yes", 2, "", "--headless takes no value"},
        {FISHGAME_EXE, "autoplay", 2, "", "unexpected argument 'autoplay'"},
        {FISHGAME_EXE, "--frobnicate --help", 0, "usage: fishgame", ""},  // help wins
        {FISHSIM_EXE, "--runs", 2, "", "fishsim: --runs needs a value"},
        {FISHSIM_EXE, "--cannon big", 2, "", "--cannon wants a whole number from 1 to 10000"},
        {FISHSIM_EXE, "--level 256", 2, "", "--level wants a whole number from 1 to 255"},
        {FISHSIM_EXE, "--bonus-share 1.5", 2, "", "--bonus-share wants a number from 0 to 1"},
        {FISHSIM_EXE, "--interval-ms 110", 2, "", "--interval-ms wants a multiple of 25"},
        {FISHSIM_EXE, "--report ''", 2, "", "--report wants a value"},
        {FISHSIM_EXE, "--shots 10 --minutes 5", 2, "", "--minutes and --shots exclude each other"},
        {FISHREPLAY_EXE, "x.frpl --resources", 2, "", "fishreplay: --resources needs a value"},
        {FISHREPLAY_EXE, "a.frpl b.frpl", 2, "", "one recording at a time, not also b.frpl"},
        {FISHREPLAY_EXE, "--quiet=1 x.frpl", 2, "", "--quiet takes no value"},
        {FISHREPLAY_EXE, "-- /nonexistent.frpl", 1, "", "cannot open"},  // a file after --
        {ENGINE_DEMO_EXE, "--headless --seconds", 2, "", "engine_demo: --seconds needs a value"},
        {ENGINE_DEMO_EXE, "--seconds 5s", 2, "", "--seconds wants a number from 0.001 to 86400"},
        {ENGINE_DEMO_EXE, "--seconds 90000", 2, "", "--seconds wants a number"},
        {ENGINE_DEMO_EXE, "--out ''", 2, "", "--out wants a value"},
        {ARTGEN_EXE, "--jobs many", 2, "", "artgen: --jobs wants a whole number from 1 to 256"},
        {ARTGEN_EXE, "--jobs 0", 2, "", "--jobs wants a whole number"},
        {ARTGEN_EXE, "--source s --out", 2, "", "--out needs a value"},
        {ARTGEN_EXE, "--out o", 2, "", "--source and --out are needed"},
        {CONTENTGEN_EXE, "--source", 2, "", "contentgen: --source needs a value"},
        {CONTENTGEN_EXE, "--report=yes", 2, "", "--report takes no value"},
        {CONTENTGEN_EXE, "--source s --out o stray", 2, "", "unexpected argument 'stray'"},
        {CONTENTGEN_EXE, "--source ''", 2, "", "--source wants a value"},
        {VRXK_EXE, "--frobnicate a b c", 2, "", "vrxk: unknown option --frobnicate"},
        {VRXK_EXE, "encipher a", 2, "", "expected a command, IN and OUT"},
        {VRXK_EXE, "encipher a a", 2, "", "vrxk: a: input and output must differ"},
        {VRXK_EXE, "decipher /nonexistent out", 1, "", "cannot open for reading"},
        {SAVECRASH_EXE, "--kills", 2, "", "savecrash: --kills needs a value"},
        {SAVECRASH_EXE, "--kills ten", 2, "", "--kills wants a whole number"},
        {SAVECRASH_EXE, "--seed -1", 2, "", "--seed wants a whole number from 0 to 4294967295"},
        {SAVECRASH_EXE, "--max-delay-ms -1", 2, "", "--max-delay-ms wants a whole number from 0"},
        {SAVECRASH_EXE, "--work ''", 2, "", "--work wants a value"},
        {PAYCRASH_EXE, "--frobnicate", 2, "", "paycrash: unknown option --frobnicate"},
        {PAYCRASH_EXE, "--seed 4294967296", 2, "", "--seed wants a whole number from 0"},
        {PAYCRASH_EXE, "--kills ten", 2, "", "--kills wants a whole number"},
        {PAYCRASH_EXE, "--max-delay-ms", 2, "", "--max-delay-ms needs a value"},
        {SOAK_EXE, "--frobnicate", 2, "", "soak: unknown option --frobnicate"},
        {SOAK_EXE, "--minutes 0", 2, "", "--minutes wants a whole number from 1"},
        {SOAK_EXE, "--warmup x", 2, "", "--warmup wants a whole number"},
        {SOAK_EXE, "--content ''", 2, "", "--content wants a value"},
        {SCREENWALK_EXE, "--help", 0, "usage: screenwalk", ""},
        {SCREENWALK_EXE, "--frobnicate", 2, "", "screenwalk: unknown option --frobnicate"},
        {SCREENWALK_EXE, "--lang", 2, "", "screenwalk: --lang needs a value"},
        {SCREENWALK_EXE, "--out ''", 2, "", "--out wants a value"},
    };
    // This loop asks less than RunTable: it does not check that stderr starts with the program's
    // name or that the usage follows the reason. A row that cares about the name spells it out in
    // its expected text.
    for (const Case& c : cases) {
        fishtest::TempDir dir;
        const ProgramRun r = Start(dir, c.exe, c.args);
        const std::string what = std::string(c.exe) + " " + c.args;
        EXPECT_EQ(r.rc, c.rc) << what << "\n" << r.out << r.err;
        if (*c.inOut) {
            EXPECT_NE(r.out.find(c.inOut), std::string::npos) << what << ": " << r.out;
        }
        if (*c.inErr) {
            EXPECT_NE(r.err.find(c.inErr), std::string::npos) << what << ": " << r.err;
        }
        // A refusal must leave stdout empty, so a script reading results gets none from a command
        // line that was not run. Rows with code 0 or 1 have no such check here.
        if (c.rc == 2) {
            EXPECT_TRUE(r.out.empty()) << what << ": " << r.out;
        }
    }
}

// A headless demo without --out leaves the current folder as it was.
TEST(ProgramsCliTest, EngineDemoWritesNothingIntoTheCurrentFolder) {
    fishtest::TempDir dir;
    // With no --out given, the run has to report zero screenshots as well as leave no file.
    const ProgramRun r = Start(dir, ENGINE_DEMO_EXE, "--headless --seconds 0.5");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.out.find("screenshots=0"), std::string::npos) << r.out;
    // The listing is not recursive, but a new subfolder is an entry too and fails by its name. The
    // two allowed files come from the redirection in Start, not from the demo.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "stdout.txt" || name == "stderr.txt") << name;
    }
}

}  // namespace
