// The checker of the save-crash campaign must itself catch what it looks for:
// a lost write, a half-written value, a damaged store, a record the next run
// did not load. Stores are made with the game's own store class.
#include <gtest/gtest.h>

#include <fstream>

#include "Classes/common/Base64.h"
#include "Classes/common/StoreKeys.h"
#include "apps/savecrash/StoreVerifier.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

namespace robusttest {
namespace {

using savecrash::JournalEntry;

// Builds one journal write. The text goes through the same Base64 encoding as in Store(), so
// journal and store hold equal strings for equal text: "1" becomes "MQ==" on both sides.
JournalEntry W(const std::string& key, const std::string& text) {
    return {'W', key, Base64::encode(text)};
}

// Each test gets its own folder, store path and verifier. Store() puts on disk what survived the
// kill, and the test then hands verify() the journal that led up to it. The verifier keeps what it
// learned in one round for the next, so a second verify() on the same object stands for the next
// run of the game.
class StoreVerifierTest : public ::testing::Test {
protected:
    // The store after the kill, as key -> decoded text.
    void Store(const std::vector<std::pair<std::string, std::string>>& values) {
        // The store object lives only for this call, so it is gone before the verifier opens the
        // same path.
        engine::UserDefault store(m_path);
        for (const auto& [key, text] : values) store.setStringForKey(key, Base64::encode(text));
    }
    std::string Problems(const savecrash::RoundCheck& c) const {
        std::string s;
        for (const std::string& p : c.problems) s += p + "\n";
        return s;
    }

    fishtest::TempDir m_dir;
    // Built from m_dir, so it has to stay declared after it: members are initialised in
    // declaration order.
    std::string m_path = m_dir.file("UserDefault.sqlite");
    savecrash::StoreVerifier m_verifier;
};

TEST_F(StoreVerifierTest, StoreHoldingEveryCompletedWriteIsAccepted) {
    Store({{"__A__", "2"}, {"__B__", "1"}});
    // __A__ is written twice, and only the newer "2" has to be in the store; the "1" was
    // overwritten in the normal way.
    const auto c = m_verifier.verify({W("__A__", "1"), W("__A__", "2"), W("__B__", "1")}, m_path);
    EXPECT_TRUE(c.problems.empty()) << Problems(c);
    EXPECT_TRUE(c.lastWriteCommitted);
    EXPECT_EQ(c.writes, 3);
}

TEST_F(StoreVerifierTest, LastWriteMayBeRolledBackButNoOther) {
    Store({{"__A__", "1"}, {"__B__", "1"}});
    // The last entry sets __B__ to "2" while the store still holds "1", the value journalled just
    // before it. The kill may fall between the journal line and the commit, so this counts as a
    // rollback and not as a loss.
    auto c = m_verifier.verify({W("__A__", "1"), W("__B__", "1"), W("__B__", "2")}, m_path);
    EXPECT_TRUE(c.problems.empty()) << Problems(c);
    EXPECT_TRUE(c.lastWriteRolledBack);

    // The same store state when the older write is the one missing: lost.
    savecrash::StoreVerifier fresh;
    // Here the missing write is __A__ = "2", and a later write to __B__ follows it. The game had
    // moved on, so that write must have been finished. A new verifier is used so that the round
    // above has no influence.
    c = fresh.verify({W("__A__", "1"), W("__A__", "2"), W("__B__", "1")}, m_path);
    ASSERT_EQ(c.problems.size(), 1u) << Problems(c);
    EXPECT_NE(c.problems[0].find("__A__"), std::string::npos) << c.problems[0];
}

TEST_F(StoreVerifierTest, ValueThatIsNeitherTheNewNorTheOldOneIsReported) {
    // "3" appears nowhere in the journal: it is neither the last write "2" nor the "1" before it.
    Store({{"__A__", "3"}});
    const auto c = m_verifier.verify({W("__A__", "1"), W("__A__", "2")}, m_path);
    EXPECT_EQ(c.problems.size(), 1u) << Problems(c);
}

TEST_F(StoreVerifierTest, MalformedRecordLineIsReported) {
    // Journal and store agree on these three fields, so the one problem expected comes from the
    // shape of the record and not from a lost write.
    Store({{StoreKeys::kUserScoreStatus, "1000|0|10"}});
    const auto c = m_verifier.verify({W(StoreKeys::kUserScoreStatus, "1000|0|10")}, m_path);
    ASSERT_EQ(c.problems.size(), 1u) << Problems(c);
    EXPECT_NE(c.problems[0].find("8 integer fields"), std::string::npos);
}

TEST_F(StoreVerifierTest, DamagedStoreFileIsReported) {
    {
        // 4096 bytes of 'x' lack the header of an SQLite database. The inner block closes the
        // stream, so the bytes are on disk before verify() opens the file.
        std::ofstream out(m_path, std::ios::binary);
        out << std::string(4096, 'x');
    }
    const auto c = m_verifier.verify({W("__A__", "1")}, m_path);
    EXPECT_FALSE(c.problems.empty());
    EXPECT_NE(Problems(c).find("moved aside"), std::string::npos) << Problems(c);
}

TEST_F(StoreVerifierTest, NextRunMustLoadTheVerifiedRecord) {
    const std::string line = "5000|20|10|2|2|0|0|0";
    Store({{StoreKeys::kUserScoreStatus, line}});
    // First round: the 'L' entry carries an empty record because nothing was saved yet, then the
    // record is written. The verifier must keep it, as record() shows.
    auto c = m_verifier.verify({{'L', "", ""}, W(StoreKeys::kUserScoreStatus, line)}, m_path);
    EXPECT_TRUE(c.problems.empty()) << Problems(c);
    EXPECT_EQ(m_verifier.record(), line);

    // Second round: the run loads exactly the kept record and writes nothing, which is in order.
    c = m_verifier.verify({{'L', "", line}}, m_path);
    EXPECT_TRUE(c.problems.empty()) << Problems(c);
    // This record has a valid shape but is not the one verified before, so the comparison with the
    // kept record is what reports it.
    c = m_verifier.verify({{'L', "", "1000|0|10|1|1|0|0|0"}}, m_path);
    EXPECT_EQ(c.problems.size(), 1u) << Problems(c);
}

TEST(ReadJournalTest, LineCutByTheKillIsNoEntry) {
    fishtest::TempDir dir;
    // Only a newline completes an entry. The last line stops at "Mg", the start of "Mg==", and
    // must be dropped instead of being read as a short value, which leaves three entries.
    dir.write("j.log", "W __A__ MQ==\nL 1|2\nE a warning line\nW __B__ Mg");
    const auto e = savecrash::ReadJournal(dir.file("j.log"));
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].key, "__A__");
    EXPECT_EQ(e[1].value, "1|2");
    EXPECT_EQ(e[2].value, "a warning line");
}

TEST(CheckStoredValueTest, KnownKeysMustHaveTheirShape) {
    struct Case {
        const char* key;
        std::string text;
        bool ok;
    };
    // Negative numbers are valid fields. An empty last field, a trailing letter as in "1x" and a
    // wrong number of fields are not. A key without a known shape accepts any text.
    const Case cases[] = {
        {StoreKeys::kUserScoreStatus, "1000|0|10|1|1|0|0|0", true},
        {StoreKeys::kUserScoreStatus, "-5|0|-3|10|20|0|0|0", true},
        {StoreKeys::kUserScoreStatus, "1000|0|10|1|1|0|0|", false},
        {StoreKeys::kUserScoreStatus, "1000|0|1x|1|1|0|0|0", false},
        {StoreKeys::kUserScoreStatus, "", false},
        {StoreKeys::kAccumulate, "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17", true},
        {StoreKeys::kAccumulate, "1|2|3", false},
        {StoreKeys::kBigParams, "1700000000|1|6000", true},
        {StoreKeys::kSetUp, "1|1|1", true},
        {"__DATA_KEY_NEWS__", "any text at all", true},
    };
    for (const Case& c : cases) {
        // CheckStoredValue returns the description of the problem, so an empty result means the
        // value is accepted.
        EXPECT_EQ(savecrash::CheckStoredValue(c.key, Base64::encode(c.text)).empty(), c.ok)
            << c.key << " " << c.text;
    }
    // Even a key with free text must hold valid Base64; here a character follows the padding sign.
    EXPECT_FALSE(savecrash::CheckStoredValue("__DATA_KEY_NEWS__", "MQ=x").empty());
}

}  // namespace
}  // namespace robusttest
