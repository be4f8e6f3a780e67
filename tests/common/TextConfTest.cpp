/*
 * Checks how display texts are loaded from "name=text" files and looked up by name. The first
 * lookup after a reset loads an English table and one for the current language; a name is then
 * searched in the language's table first and in the English one after it. The fixture writes small
 * files into a temporary folder and makes it the only search path. Because tables, file reader and
 * language are shared by the whole process, a test that changes the language must do so before its
 * first lookup, or call reset.
 */
#include "Classes/common/TextConf.h"

#include <gtest/gtest.h>

#include "Classes/common/CommonSettings.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/VrxkCipher.h"
#include "support/TempDir.h"

namespace {

// Each line stands for one rule of the format, and the tests count on the exact set: adding a line
// here changes the table size that ParsesTheLineFormat expects.
const char* kEnglish =
    "# English texts\n"
    "opt_title = Settings\n"
    "opt_music=\tMusic \r\n"
    "only_en=English only\n"
    "this line has no equals sign\n"
    "two_eq=first=second\n"
    " #spaced=not a comment\n"
    "#hidden=comment\n"
    "dup=one\n"
    "dup=two\n"
    "toll_name[0]=Coral Bay\n"
    "toll_name[1]=Sunken Ship\n"
    "toll_name[2]=Ice Sea\n"
    "toll_name[4]=after a gap\n"
    "last=no newline";

// Only two names are translated, one of them from the middle of an array, so that a test can see
// Thai and English texts mixed.
const char* kThai =
    "opt_title=Thai settings\n"
    "toll_name[1]=Thai ship\n";

class TextConfTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old paths are kept so that TearDown can hand them back to whatever runs next in this
        // process.
        m_oldPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({m_dir.path()});
        m_dir.write("text_en.conf", kEnglish);
        m_dir.write("text_taiguo.conf", kThai);
        TextConf::reset();
        setLanguage("en");
    }
    void TearDown() override {
        // Tables loaded from this test's folder must be dropped, since they would otherwise answer
        // the lookups of a later test.
        TextConf::reset();
        TextConf::setFileReader(nullptr);
        setLanguage("en");
        engine::FileUtils::getInstance().setSearchPaths(m_oldPaths);
    }
    // This changes the setting alone; tables that are already loaded keep their language until
    // TextConf::reset.
    static void setLanguage(const char* code) { builtinCommonSettings().m_strLanguage = code; }
    static std::string text(const char* name) {
        // A missing text is a null pointer, which must not be used to build a std::string, so it
        // is turned into a visible marker.
        const char* t = TextConf::GetText(name);
        return t != nullptr ? t : "<null>";
    }

    fishtest::TempDir m_dir;
    std::vector<std::string> m_oldPaths;
};

}  // namespace

TEST(TextConfFileTest, LanguageCodesChooseTheirFiles) {
    EXPECT_STREQ(TextConf::fileForLanguage("en"), "text_en.conf");
    EXPECT_STREQ(TextConf::fileForLanguage("in"), "text_yinni.conf");
    EXPECT_STREQ(TextConf::fileForLanguage("th"), "text_taiguo.conf");
    EXPECT_STREQ(TextConf::fileForLanguage("vi"), "text_yuenan.conf");
    // An unknown code and an empty one both lead to the English file.
    EXPECT_STREQ(TextConf::fileForLanguage("fr"), "text_en.conf");
    EXPECT_STREQ(TextConf::fileForLanguage(""), "text_en.conf");
}

TEST_F(TextConfTest, ParsesTheLineFormat) {
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"opt_title", "Settings"},     // blanks around both parts are trimmed
        {"opt_music", "Music"},        // tabs and CR too
        {"two_eq", "first"},           // the text stops at a second "="
        {"#spaced", "not a comment"},  // only "#" in the first column is a comment
        {"dup", "one"},                // the first of duplicates wins
        {"last", "no newline"},        // the last line needs no line feed
    };
    for (const Case& c : cases) EXPECT_EQ(text(c.name), c.expected) << c.name;
    // Twelve of the fifteen lines become entries. Both "dup" lines are among them: the later one
    // is stored too, but a lookup stops at the first.
    EXPECT_EQ(TextConf::englishTable().size(), 12u);  // comment and "=" -less lines skipped
}

TEST_F(TextConfTest, EnglishFillsBothTablesAndLocalIsSearchedFirst) {
    EXPECT_EQ(text("only_en"), "English only");
    // When the language is English, the same entries go into both tables, so neither is empty.
    EXPECT_EQ(TextConf::localTable().size(), TextConf::englishTable().size());

    TextConf::reset();
    setLanguage("th");
    EXPECT_EQ(text("opt_title"), "Thai settings");
    EXPECT_EQ(text("only_en"), "English only");  // falls back to English
    EXPECT_EQ(TextConf::localTable().size(), 2u);

    // The language of the run is the one at the first lookup.
    setLanguage("en");
    EXPECT_EQ(text("opt_title"), "Thai settings");
}

TEST_F(TextConfTest, AMissingLanguageFileFallsBackToEnglish) {
    // No file was written for this language, so its table stays empty and the English one answers.
    setLanguage("vi");
    EXPECT_EQ(text("opt_title"), "Settings");
    EXPECT_TRUE(TextConf::localTable().empty());
}

TEST_F(TextConfTest, ArraysAreEntriesNamedWithAnIndex) {
    setLanguage("th");
    // Each element is looked up on its own: index 0 is only in the English table, while index 1 is
    // found in the Thai one first.
    EXPECT_EQ(std::string(TextConf::GetArrayText("toll_name", 0)), "Coral Bay");
    EXPECT_EQ(std::string(TextConf::GetArrayText("toll_name", 1)), "Thai ship");
    // Counting asks for index 0, 1, 2 and so on until one is in neither table. Index 3 is missing,
    // so the count is 3 although "toll_name[4]" exists.
    EXPECT_EQ(TextConf::getArrayTextCount("toll_name"), 3);  // stops at the gap
    EXPECT_EQ(TextConf::getArrayTextCount("no_such_array"), 0);
}

TEST_F(TextConfTest, AMissingNameGivesNullAndTwoLogLines) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(TextConf::GetText("no_such_text"), nullptr);
    EXPECT_EQ(TextConf::GetArrayText("toll_name", 9), nullptr);
    EXPECT_TRUE(log.contains("Text not found [no_such_text]"));
    EXPECT_TRUE(log.contains("Text not found [toll_name[9]]"));
    // Two failed lookups give two such lines, and both name GetText, the array lookup included.
    EXPECT_EQ(log.countContaining("TextConf function:GetText line:"), 2);
    // Counting array elements is a quiet probe.
    log.clear();
    TextConf::getArrayTextCount("toll_name");
    EXPECT_FALSE(log.contains("Text not found"));
}

TEST_F(TextConfTest, OverlongEntriesAreCutAndReportedWithFileAndLine) {
    std::string longText(1500, 'x');
    // This replaces the fixture's English file before anything is loaded. The long entry is on the
    // second line, the number expected in the log.
    m_dir.write("text_en.conf", "a=b\nlong=" + longText + "\n");
    engine::ScopedLogCapture log;
    EXPECT_EQ(text("long"), std::string(1023, 'x'));
    EXPECT_TRUE(log.contains("text_en.conf:2: text longer than 1023 bytes, cut"));
}

TEST_F(TextConfTest, WithoutAnyFileEveryLookupIsNull) {
    engine::FileUtils::getInstance().setSearchPaths({m_dir.file("empty")});
    engine::ScopedLogCapture log;
    EXPECT_EQ(TextConf::GetText("opt_title"), nullptr);
    // The second call shows that a lookup after a failed load also answers null.
    EXPECT_EQ(TextConf::GetText("opt_title"), nullptr);
    EXPECT_TRUE(TextConf::localTable().empty());
}

TEST_F(TextConfTest, TheFileReaderCanBeReplaced) {
    std::vector<std::string> asked;
    // The reader gets the bare file name, fills the text and returns true for success. It holds
    // the local list by reference, so it must not be called once the test body has ended; TearDown
    // removes it.
    TextConf::setFileReader([&](const std::string& name, std::string& out) {
        asked.push_back(name);
        out = "opt_title=from the reader\n";
        return true;
    });
    setLanguage("in");
    EXPECT_EQ(text("opt_title"), "from the reader");
    // The English file is asked for first and the language's own second, once each.
    EXPECT_EQ(asked, (std::vector<std::string>{"text_en.conf", "text_yinni.conf"}));
}

// An enciphered build ships "text_*.conf.vrxk" without the plain twin; when
// both are present the enciphered one is the one read.
TEST_F(TextConfTest, EncipheredTablesAreReadAndWinOverPlainOnes) {
    const auto encipher = [](std::string text) {
        // The cipher works in place and keeps the length; the lambda takes its text by value, so
        // the caller's string is not touched.
        engine::vrxkApply(text.data(), text.size());
        return text;
    };
    // The plain Thai file from SetUp is still there and would give "Thai settings" if it were
    // chosen.
    m_dir.write("text_taiguo.conf.vrxk", encipher("opt_title=enciphered Thai\n"));
    setLanguage("th");
    EXPECT_EQ(text("opt_title"), "enciphered Thai");
    // The choice is made file by file: English has no enciphered twin yet, so its plain file is
    // read beside the enciphered Thai one.
    EXPECT_EQ(text("only_en"), "English only");

    // Without the reset the loaded tables would go on answering and the new English file would not
    // be read.
    TextConf::reset();
    m_dir.write("text_en.conf.vrxk", encipher("only_en=enciphered English\n"));
    EXPECT_EQ(text("only_en"), "enciphered English");
}
