// Saves under SIGKILL: a short campaign of the save-crash harness on the
// shipped content (the long one is `savecrash --long`), and the write journal
// the killed game keeps.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "Classes/common/Base64.h"
#include "ShippedContent.h"
#include "apps/savecrash/CrashCampaign.h"
#include "apps/savecrash/SaveJournal.h"
#include "apps/savecrash/StoreVerifier.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

namespace robusttest {
namespace {

TEST(SaveCrashTest, ThirtyKillsLeaveNoDamagedOrLostSave) {
    if (!ShippedBuilt()) GTEST_SKIP() << "no generated content in " << ShippedDir();
    fishtest::TempDir dir;
    savecrash::CampaignOptions options;
    options.contentDir = ShippedDir();
    options.workDir = dir.path();
    options.kills = 30;
    options.seed = 11;
    options.maxDelayMs = 30;
    const savecrash::CampaignReport r = savecrash::RunCrashCampaign(options);

    std::string problems;
    for (const std::string& p : r.problems) problems += p + "\n";
    EXPECT_EQ(r.kills, 30);
    EXPECT_EQ(r.failedRounds, 0) << problems;
    EXPECT_TRUE(r.problems.empty()) << problems;
    // The children really played and saved: many writes, a record that moved.
    EXPECT_GT(r.writes, r.kills);
    EXPECT_NE(r.firstRecord, r.lastRecord);
    std::printf(
        "kills %d (%d during start-up), writes %lld, writes caught in flight %d, "
        "start-up %.0f ms, last record %s\n",
        r.kills, r.earlyKills, r.writes, r.writesInFlight, r.meanStartMs, r.lastRecord.c_str());
}

// The journal of a process: what it writes and deletes, in order, each line
// on disk before the store is touched. Run in a child so that the hooks stay
// out of the test process.
TEST(SaveJournalTest, JournalsEveryWriteAndDeleteBeforeTheStoreSeesIt) {
    fishtest::TempDir dir;
    const std::string journal = dir.file("journal.log");
    const std::string store = dir.file("UserDefault.sqlite");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (!savecrash::InstallSaveJournal(journal)) ::_exit(2);
        engine::UserDefault ud(store);
        ud.setStringForKey("__DATA_KEY_A__", Base64::encode("1|2|3"));
        ud.setStringForKey("__DATA_KEY_B__", "it's");
        ud.deleteValueForKey("__DATA_KEY_A__");
        engine::logLine(engine::LogLevel::Warn, "something odd");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const std::vector<savecrash::JournalEntry> e = savecrash::ReadJournal(journal);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].kind, 'W');
    EXPECT_EQ(e[0].key, "__DATA_KEY_A__");
    EXPECT_EQ(e[0].value, Base64::encode("1|2|3"));
    EXPECT_EQ(e[1].kind, 'W');
    EXPECT_EQ(e[1].value, "it's");  // SQL quoting undone
    EXPECT_EQ(e[2].kind, 'D');
    EXPECT_EQ(e[2].key, "__DATA_KEY_A__");
    EXPECT_EQ(e[3].kind, 'E');
    EXPECT_NE(e[3].value.find("something odd"), std::string::npos);
}

}  // namespace
}  // namespace robusttest
