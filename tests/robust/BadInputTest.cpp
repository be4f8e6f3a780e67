// Bad input as a player meets it: the shipped content with one broken line,
// or without a mandatory file, loaded by the real loaders and played by the
// real server. A broken line is reported once with its file, line number and
// reason and the game goes on; a missing mandatory file gives one clear
// error and the server still starts (with zero values) instead of crashing.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishWorld.h"
#include "Classes/server/game/FishesManageServer.h"
#include "ShippedContent.h"
#include "apps/playbot/HeadlessGame.h"
#include "apps/playbot/ScriptedPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace robusttest {
namespace {

class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ShippedBuilt()) GTEST_SKIP() << "no generated content in " << ShippedDir();
        m_saved = engine::FileUtils::getInstance().getSearchPaths();
    }
    void TearDown() override {
        m_game.reset();
        engine::FileUtils::getInstance().setSearchPaths(m_saved);
    }

    // Writes a replacement for a shipped file (found before the shipped one).
    void Replace(const std::string& name, const std::string& content) {
        m_over.write(name, content);
    }
    // The shipped file `name` with line `line` (1-based) replaced.
    void BreakLine(const std::string& name, int line, const std::string& text) {
        std::vector<std::string> lines = Lines(ReadText(ShippedDir() + "/" + name));
        ASSERT_GT(static_cast<int>(lines.size()), line) << name;
        lines[static_cast<std::size_t>(line - 1)] = text;
        Replace(name, JoinLines(lines));
    }
    // The first data file a list file names.
    static std::string FirstListed(const std::string& list) {
        return Lines(ReadText(ShippedDir() + "/" + list)).at(0);
    }

    // Starts the game (logging into m_log) and plays `frames` frames.
    void StartAndPlay(const std::string& contentDir, int frames) {
        playbot::HeadlessGameOptions options;
        options.contentDir = contentDir;
        options.overrideDirs = {m_over.path()};
        options.dataDir = m_data.path();
        options.fixedSeed = true;
        options.seed = 7;
        m_log = std::make_unique<engine::ScopedLogCapture>();
        m_game = std::make_unique<playbot::HeadlessGame>(options);
        m_startLines = m_log->lines();
        m_player = std::make_unique<playbot::ScriptedPlayer>(*m_game, 7);
        for (int i = 0; i < frames; ++i) m_player->step();
    }

    // Lines logged at start-up that mention `text`.
    std::vector<std::string> StartLinesWith(const std::string& text) const {
        std::vector<std::string> out;
        for (const auto& l : m_startLines) {
            if (l.text.find(text) != std::string::npos) out.push_back(l.text);
        }
        return out;
    }
    // Every error-level line, start-up and play.
    std::vector<std::string> ErrorTexts() const {
        std::vector<std::string> out;
        for (const auto& l : m_log->lines()) {
            if (l.level == engine::LogLevel::Error) out.push_back(l.text);
        }
        return out;
    }
    int FailedChecks() const { return m_log->countContaining(" function:"); }

    fishtest::TempDir m_over, m_data, m_farm;
    std::unique_ptr<engine::ScopedLogCapture> m_log;
    std::vector<engine::ScopedLogCapture::Line> m_startLines;
    std::unique_ptr<playbot::HeadlessGame> m_game;
    std::unique_ptr<playbot::ScriptedPlayer> m_player;
    std::vector<std::string> m_saved;
};

struct BrokenLine {
    const char* list;  // the list file naming the data file
    int line;          // line of the first listed data file to break
    const char* text;  // what stands there instead
};

void PrintTo(const BrokenLine& p, std::ostream* out) {
    *out << p.list << " line " << p.line << ": " << p.text;
}

class BrokenLineTest : public BadInputTest, public ::testing::WithParamInterface<BrokenLine> {};

TEST_P(BrokenLineTest, IsReportedWithFileLineAndReasonAndTheGameGoesOn) {
    const BrokenLine& p = GetParam();
    const std::string file = FirstListed(p.list);
    BreakLine(file, p.line, p.text);
    StartAndPlay(ShippedDir(), 800);

    const std::vector<std::string> about = StartLinesWith(file + " line ");
    ASSERT_FALSE(about.empty()) << "nothing logged about " << file;
    const std::string first = about.front();
    EXPECT_NE(first.find(file + " line " + std::to_string(p.line) + ":"), std::string::npos)
        << first;
    // A reason follows the place.
    EXPECT_GT(first.size(), file.size() + 12) << first;

    // The rest of the content loaded and the level plays on.
    EXPECT_GT(FishSpace::FishTrack::m_vcTrackID.size(), 100u);
    EXPECT_GT(m_game->view().created, 10);
    EXPECT_GT(m_player->stats().acceptedShots, 50);
    EXPECT_EQ(FailedChecks(), 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedFiles, BrokenLineTest,
                         ::testing::Values(BrokenLine{"trackbig.dat", 3, "(12,abc,90,0)"},
                                           BrokenLine{"trackbig.dat", 4, "(12,40)"},
                                           BrokenLine{"script.dat", 2, "(0,5,x1,1003,0,0)"},
                                           BrokenLine{"randSwatch.dat", 2,
                                                      "(9,11,9q1,0,0,0,0,0,0)"},
                                           BrokenLine{"randSwatch.dat", 3, "(12;23;79)"},
                                           BrokenLine{"LineUp.dat", 1, "{3169-4x29}"},
                                           BrokenLine{"LineUp.dat", 2, "(9,zero)"}),
                         [](const ::testing::TestParamInfo<BrokenLine>& info) {
                             std::string list = info.param.list;
                             return list.substr(0, list.find('.')) + "_line" +
                                    std::to_string(info.param.line);
                         });

TEST_F(BadInputTest, WithoutTheConfigurationAndItsFallbackOneErrorAndTheServerStarts) {
    StartAndPlay(ShippedWithout(m_farm, {"fish_config.ini", "fish_config_temp.ini"}), 1200);

    // One error line, the same each time the configuration is (re)loaded:
    // at start-up and again on entering the level.
    const std::vector<std::string> errors = ErrorTexts();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("fish_config.ini"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("fish_config_temp.ini"), std::string::npos) << errors[0];
    for (const std::string& e : errors) EXPECT_EQ(e, errors[0]);
    EXPECT_EQ(FailedChecks(), 0);
    // The rules run on zeros: a new player starts with nothing and buys.
    EXPECT_EQ(ServerConfig::sharedCfg()->InitScore, 0);
    EXPECT_EQ(ServerConfig::sharedCfg()->SysPump, 0.0f);
    EXPECT_GT(m_player->stats().purchases, 0);
    EXPECT_GT(m_player->stats().acceptedShots, 50);
    EXPECT_GT(m_game->view().created, 10);
}

TEST_F(BadInputTest, WithoutTheLevelTableOneErrorAndTheServerStarts) {
    StartAndPlay(ShippedWithout(m_farm, {"toll.conf"}), 1200);

    const std::vector<std::string> errors = ErrorTexts();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("toll.conf"), std::string::npos) << errors[0];
    for (const std::string& e : errors) EXPECT_EQ(e, errors[0]);
    EXPECT_EQ(FailedChecks(), 0);
    EXPECT_EQ(FishSpace::FishTollGate::FindTollGate(1), nullptr);
    // No level to run: nothing swims, but requests are served.
    EXPECT_EQ(m_game->view().created, 0);
    EXPECT_GT(m_player->stats().acceptedShots, 50);
}

}  // namespace
}  // namespace robusttest
