// Recording and replay of whole sessions on the shipped content: the golden
// session, a fresh round trip, and what a replay says when the rules moved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/server/replay/SessionLog.h"
#include "Classes/server/replay/SessionReplayer.h"
#include "ScriptedSession.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;
using namespace FishSpace;

namespace fishtest {
namespace {

class SessionReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_content = ShippedContentDir();
        if (m_content.empty()) GTEST_SKIP() << "no generated content in " << FISH_RESOURCES_OUT;
        m_dir = fs::temp_directory_path() /
                ("replay-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        SessionReplayer::ResetProcessState();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    std::string Record(int frames = 1200) {
        ScriptedSession s;
        s.content = m_content;
        s.store = (m_dir / "record-store").string();
        s.frames = frames;
        const std::string path = (m_dir / "session.frpl").string();
        std::string error;
        EXPECT_TRUE(PlayScriptedSession(s, path, error)) << error;
        return path;
    }

    // Replays `path` on `searchPaths` (the content first unless given).
    ReplayResult Replay(const std::string& path, const std::string& content = "") {
        SessionLog log;
        std::string error;
        EXPECT_TRUE(ReadSessionFile(path, log, error)) << error;
        PrepareReplay(content.empty() ? m_content : content, (m_dir / "replay-store").string());
        engine::ScopedTestClock restore;
        SessionReplayer replayer(log);
        return replayer.run();
    }

    std::string m_content;
    fs::path m_dir;
};

// The pinned outcome of the rules. When a change of the rules' results is
// intended, re-record it (tests/server/replay/README.md).
TEST_F(SessionReplayTest, GoldenSessionReplaysToAMatch) {
    const std::string golden = FISH_SOURCE_DIR "/tests/server/replay/golden/level1.frpl";
    const ReplayResult r = Replay(golden);
    EXPECT_TRUE(r.match) << r.report << r.content;
    EXPECT_EQ(r.frames, 1200);
    EXPECT_GT(r.requests, 300);
    EXPECT_EQ(r.seconds, 30);
}

TEST_F(SessionReplayTest, FreshRecordingReplaysToAMatch) {
    const std::string path = Record();
    SessionLog log;
    std::string error;
    ASSERT_TRUE(ReadSessionFile(path, log, error)) << error;
    bool nested = false, kill = false;
    for (const SessionEvent& e : log.events) {
        nested = nested || (e.tag == SessionTag::Request && e.nested);
        kill = kill || (e.tag == SessionTag::Notify && e.sub == 100);
    }
    EXPECT_TRUE(nested) << "the sink's cannon answer is recorded as nested";
    EXPECT_TRUE(kill);

    const ReplayResult r = Replay(path);
    EXPECT_TRUE(r.match) << r.report;
    EXPECT_EQ(r.frames, 1200);
    EXPECT_TRUE(r.content.empty()) << r.content;
}

// A higher pump lowers every kill threshold: the first kill that no longer
// happens is named with its frame and both sides' fields, and the changed
// file is reported.
TEST_F(SessionReplayTest, ChangedKillThresholdNamesTheFirstDifferingFrame) {
    const std::string path = Record();
    const fs::path changed = m_dir / "changed";
    fs::create_directories(changed);
    std::ifstream in(fs::path(m_content) / "fish_config.ini");
    ASSERT_TRUE(in) << "the content is enciphered; this test reads the plain file";
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find("SysPump=2");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 9, "SysPump=9");
    std::ofstream(changed / "fish_config.ini") << text;
    // The changed file first, everything else from the shipped content.
    const ReplayResult r = [&] {
        SessionLog log;
        std::string error;
        EXPECT_TRUE(ReadSessionFile(path, log, error)) << error;
        PrepareReplay(m_content, (m_dir / "replay-store").string());
        engine::FileUtils::getInstance().setSearchPaths({changed.string(), m_content});
        SessionReplayer::ResetProcessState();
        engine::ScopedTestClock restore;
        SessionReplayer replayer(log);
        return replayer.run();
    }();
    EXPECT_FALSE(r.match);
    EXPECT_NE(r.report.find("first difference at frame "), std::string::npos) << r.report;
    EXPECT_NE(r.report.find("recorded"), std::string::npos) << r.report;
    EXPECT_NE(r.content.find("fish_config.ini"), std::string::npos) << r.content << r.report;
    EXPECT_LT(r.frames, 1200);
}

TEST_F(SessionReplayTest, AlteredNotificationIsReportedFieldByField) {
    const std::string path = Record(400);
    SessionLog log;
    std::string error;
    ASSERT_TRUE(ReadSessionFile(path, log, error)) << error;
    // Claim the second shot echo carried another bullet number.
    int shots = 0;
    for (SessionEvent& e : log.events) {
        if (e.tag == SessionTag::Notify && e.sub == 102 && ++shots == 2) e.bytes[2] ^= 0x7F;
    }
    ASSERT_GE(shots, 2);
    PrepareReplay(m_content, (m_dir / "replay-store").string());
    engine::ScopedTestClock restore;
    SessionReplayer replayer(log);
    const ReplayResult r = replayer.run();
    EXPECT_FALSE(r.match);
    EXPECT_NE(r.report.find("first difference at frame 12 "), std::string::npos) << r.report;
    EXPECT_NE(r.report.find("* wBulletID"), std::string::npos) << r.report;
    EXPECT_NE(r.report.find("  fAngle"), std::string::npos) << r.report;
}

}  // namespace
}  // namespace fishtest
