// The built game started as a player (or a script) starts it, in a child
// process with a private data directory.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "apps/fishgame/Options.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

namespace {

struct GameRun {
    int rc = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs fishgame headless with args (a shell word list) from dir; tag names
// its output files, so runs may go at once.
GameRun RunGame(const fishtest::TempDir& dir, const std::string& args,
                const std::string& tag = "run") {
    const std::string out = dir.file(tag + "-stdout.txt");
    const std::string err = dir.file(tag + "-stderr.txt");
    const std::string command = std::string("'") + FISHGAME_EXE + "' --headless " + args + " >'" +
                                out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    GameRun run;
    run.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
}

int CountLines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// The summary line without the wall-clock frame timings.
std::string GameSummary(const std::string& out) {
    const std::size_t at = out.find("summary: ");
    if (at == std::string::npos) return "";
    std::istringstream words(out.substr(at, out.find('\n', at) - at));
    std::string word, kept;
    while (words >> word) {
        if (word.rfind("frame_ms_", 0) == 0) continue;
        kept += word + " ";
    }
    return kept;
}

// The reason is one line; the usage follows it.
TEST(GameRunTest, ARefusedOptionIsOneLineAndExitCodeTwo) {
    fishtest::TempDir dir;
    for (const char* args : {"--seconds inf", "--screenshot-every nan", "--data-dir ''",
                             "--seed 99999999999999999999"}) {
        const GameRun run = RunGame(dir, args);
        EXPECT_EQ(run.rc, 2) << args;
        const std::size_t reasonEnd = run.err.find('\n');
        ASSERT_NE(reasonEnd, std::string::npos) << args << ": " << run.err;
        EXPECT_EQ(run.err.substr(reasonEnd + 1), usageText()) << args << ": " << run.err;
        EXPECT_EQ(run.err.rfind("fishgame: --", 0), 0u) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST(GameRunTest, MissingResourcesStopTheGameBeforeAnythingIsWritten) {
    fishtest::TempDir dir;
    const std::string data = dir.file("fresh");
    for (const std::string& resources : {dir.file("nonexistent"), dir.path()}) {
        const GameRun run = RunGame(dir, "--autoplay --seconds 2 --resources '" + resources +
                                             "' --data-dir '" + data + "'");
        EXPECT_EQ(run.rc, 1) << resources;
        EXPECT_EQ(CountLines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find("the resource folder " + resources), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(data)) << "written before the check";
    }
}

TEST(GameRunTest, ASecondCopyOnOneDataDirectoryStopsWithOneLine) {
    fishtest::TempDir dir;
    const std::string data = dir.file("data");
    std::filesystem::create_directories(data);
    // This process plays the first copy: it holds the store.
    engine::UserDefault first(data + "/UserDefault.sqlite");
    ASSERT_TRUE(first.setStringForKey("owner", "first"));
    const GameRun run = RunGame(dir, "--autoplay --seconds 2 --data-dir '" + data + "'");
    EXPECT_EQ(run.rc, 1);
    EXPECT_EQ(CountLines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("another copy of the game"), std::string::npos) << run.err;
    EXPECT_EQ(first.getStringForKey("owner"), "first");
}

TEST(GameRunTest, OneSeedPlaysTheSameGameTwice) {
    // Long enough for the start screen's chores, the lucky wheel's draw among
    // them; both copies play at once.
    fishtest::TempDir dir;
    GameRun runs[2];
    std::thread second([&] {
        runs[1] = RunGame(
            dir, "--autoplay --seconds 20 --seed 5 --data-dir '" + dir.file("b") + "'", "b");
    });
    runs[0] =
        RunGame(dir, "--autoplay --seconds 20 --seed 5 --data-dir '" + dir.file("a") + "'", "a");
    second.join();
    std::string summaries[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(runs[i].rc, 0) << runs[i].err;
        summaries[i] = GameSummary(runs[i].out);
        ASSERT_NE(summaries[i].find("screens=logo,start"), std::string::npos) << summaries[i];
    }
    EXPECT_EQ(summaries[0], summaries[1]);
}

}  // namespace
