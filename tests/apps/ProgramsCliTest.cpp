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

struct ProgramRun {
    int rc = -1;
    std::string out, err;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `exe args` in dir (its current folder) and collects both streams.
ProgramRun Start(const fishtest::TempDir& dir, const std::string& exe, const std::string& args) {
    const std::string out = dir.file("stdout.txt"), err = dir.file("stderr.txt");
    const std::string command =
        "cd '" + dir.path() + "' && '" + exe + "' " + args + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    ProgramRun r;
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    return r;
}

TEST(ProgramsCliTest, HelpUnknownOptionsAndResults) {
    const std::string golden = FISH_SOURCE_DIR "/tests/server/replay/golden/level1.frpl";
    struct Case {
        const char* exe;
        std::string args;
        int rc;
        const char* inOut;  // expected on stdout ("" for nothing)
        const char* inErr;  // expected on stderr
    };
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
        {PAYCRASH_EXE, "--kills 0", 2, "", "--kills must be 1 or more"},
        {SOAK_EXE, "--help", 0, "usage: soak", ""},
        {SOAK_EXE, "--minutes", 2, "", "usage: soak"},
    };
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
        if (c.rc == 2) {
            EXPECT_TRUE(r.out.empty()) << what << ": " << r.out;
        }
    }
}

// A headless demo without --out leaves the current folder as it was.
TEST(ProgramsCliTest, EngineDemoWritesNothingIntoTheCurrentFolder) {
    fishtest::TempDir dir;
    const ProgramRun r = Start(dir, ENGINE_DEMO_EXE, "--headless --seconds 0.5");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.out.find("screenshots=0"), std::string::npos) << r.out;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "stdout.txt" || name == "stderr.txt") << name;
    }
}

}  // namespace
