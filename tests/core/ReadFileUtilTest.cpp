/*
 * Writes small files into a test folder, reads them back through ReadFileUtil and compares the
 * results, covering INI look-ups, number and list conversion, line-by-line reading and lists of
 * files. Look-ups work on the text of the last successful read, so each test loads a file before
 * it asks for values. Output buffers are mostly pre-filled with a marker value, which shows
 * whether a call wrote to them or left them alone. Log captures check which failures are reported
 * and which stay silent.
 */
#include "Classes/core/ReadFileUtil.h"

#include <gtest/gtest.h>

#include <climits>

#include <cstring>
#include <string>

#include "ServerCoreFixture.h"
#include "engine/platform/Log.h"
#include "engine/platform/VrxkCipher.h"

namespace {

// Gives each test a fresh reader and two helpers that belong together: load() replaces the
// reader's text, and value() then looks a key up in it. A failed ASSERT inside load() ends only
// load(), not the test that called it.
class ReadFileUtilTest : public fishtest::SearchPathTest {
protected:
    // Loads an INI text through a file named "t.ini".
    void load(const std::string& text) {
        writeFile("t.ini", text);
        ASSERT_TRUE(m_reader.ReadFileData("t.ini"));
    }
    // The value as GetValueStr leaves it in a buffer pre-filled with "?".
    std::string value(const char* key, const char* section) {
        char out[64] = "?";
        m_reader.GetValueStr(out, key, section);
        return out;
    }

    ReadFileUtil m_reader;
};

// One look-up: the text to load, the section and key to ask for, and the result. The name is
// printed on failure to tell the rows apart.
struct IniCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    const char* expected;  // "?" = output left untouched
};

TEST_F(ReadFileUtilTest, IniLookupTable) {
    // Three rules explain most rows. A section runs from its header to the next "[" wherever that
    // stands, and the line holding the bracket is already outside, so "a=x[y" is not found. The
    // first line with the key decides even when its value is empty: "a=" followed by "a=2" leaves
    // "?". A value ends at a second "=", so "key=b=c" gives "b".
    const IniCase cases[] = {
        {"plain", "[CONFIG]\nSysPump=5\n", "CONFIG", "SysPump", "5"},
        {"spaces and tabs around key and value", "[CONFIG]\n \tSysPump \t=  5 \t\r\n", "CONFIG",
         "SysPump", "5"},
        {"value ends at the next =", "[CONFIG]\nkey=b=c\n", "CONFIG", "key", "b"},
        {"key in another section only", "[HOUSE]\nSysPump=5\n[CONFIG]\nOther=1\n", "CONFIG",
         "SysPump", "?"},
        {"same key in two sections", "[HOUSE]\nInit=1\n[CONFIG]\nInit=2\n", "CONFIG", "Init", "2"},
        {"first matching line wins", "[CONFIG]\na=1\na=2\n", "CONFIG", "a", "1"},
        {"empty value leaves out untouched", "[CONFIG]\na=\na=2\n", "CONFIG", "a", "?"},
        {"blank value leaves out untouched", "[CONFIG]\na=  \t\n", "CONFIG", "a", "?"},
        {"header with trailing characters matches", "[CONFIG]junk\na=1\n", "CONFIG", "a", "1"},
        {"longer section name does not match", "[CONFIGX]\na=1\n", "CONFIG", "a", "?"},
        {"prefix of section does not match", "[CONF]\na=1\n", "CONFIG", "a", "?"},
        {"bracket inside a value ends the section", "[CONFIG]\nb=x[y\na=1\n", "CONFIG", "a", "?"},
        {"line with the bracket is out too", "[CONFIG]\na=x[y\n", "CONFIG", "a", "?"},
        {"no comment syntax", "[CONFIG]\n;a=1\n#b=2\n", "CONFIG", ";a", "1"},
        {"line without = never matches", "[CONFIG]\na\na=3\n", "CONFIG", "a", "3"},
        {"last line without newline", "[CONFIG]\na=7", "CONFIG", "a", "7"},
        {"key is compared whole", "[CONFIG]\nSysPumpX=5\n", "CONFIG", "SysPump", "?"},
        {"key compare is case sensitive", "[CONFIG]\nsyspump=5\n", "CONFIG", "SysPump", "?"},
        {"header truncated at end of data", "[CONF", "CONFIG", "a", "?"},
        {"numeric section", "[1]\nopen=1,2\n[2]\nopen=3\n", "2", "open", "3"},
    };
    for (const auto& c : cases) {
        // The same reader is loaded again for each row, so a value surviving from the row before
        // would show up as a wrong result.
        load(c.text);
        EXPECT_EQ(value(c.key, c.section), c.expected) << c.name;
    }
}

TEST_F(ReadFileUtilTest, NumericReaders) {
    load("[CONFIG]\n SysPump = 5 \nBig=-9000000000\nn=42abc\nneg=-7\n");
    // readFloat takes the file's number as a percentage: 5 becomes 0.05.
    EXPECT_FLOAT_EQ(m_reader.readFloat("SysPump", "CONFIG"), 0.05f);
    // Digits are read up to the first other character, so "42abc" gives 42.
    EXPECT_EQ(m_reader.GetValueInt("n", "CONFIG"), 42);
    EXPECT_EQ(m_reader.GetValueInt("neg", "CONFIG"), -7);
    // An absent key gives 0, just like a key set to 0. A caller that must tell them apart needs
    // GetValueStr's return value or GetValueInRange.
    EXPECT_EQ(m_reader.GetValueInt("missing", "CONFIG"), 0);
    // The value lies below the 32-bit minimum of -2147483648, so a reader going through int would
    // change it.
    EXPECT_EQ(m_reader.readLongLong("Big", "CONFIG"), -9000000000LL);
    EXPECT_EQ(m_reader.readLongLong("missing", "CONFIG"), 0);
    EXPECT_FLOAT_EQ(m_reader.readFloat("missing", "CONFIG"), 0.0f);
}

TEST_F(ReadFileUtilTest, ReaderWithoutDataAnswersAbsent) {
    // Never given a file: look-ups must report the key as absent and leave the caller's buffers as
    // they were.
    ReadFileUtil empty;
    char out[8] = "keep";
    EXPECT_FALSE(empty.GetValueStr(out, "a", "CONFIG"));
    EXPECT_STREQ(out, "keep");
    EXPECT_EQ(empty.GetValueInt("a", "CONFIG"), 0);
    int32_t list[2] = {5, 5};
    EXPECT_EQ(empty.readSplit("a", "CONFIG", list), 0);
    EXPECT_EQ(list[0], 5);
}

TEST_F(ReadFileUtilTest, TextOutputIsCutToTheBuffer) {
    load("[CONFIG]\nkf_qq=0123456789\n");
    char out[5];
    // Filled without a terminator, so the match with "0123" also shows that the reader ended the
    // text itself: four characters and the zero fill the five bytes.
    std::memset(out, 'x', sizeof out);
    EXPECT_TRUE(m_reader.GetValueStr(out, "kf_qq", "CONFIG"));
    EXPECT_STREQ(out, "0123");
}

TEST_F(ReadFileUtilTest, ListReadersFillFromTheFirstAndDropOverflow) {
    load("[CONFIG]\nGold=100,200\nMany=1,2,3,4,5\nWide=70000,-1,300\nBig=1,9000000000\n");
    int32_t gold[12] = {};
    // The result is the number of pieces read, not the capacity; the slots after them keep their
    // old values.
    EXPECT_EQ(m_reader.readSplitInt("Gold", "CONFIG", gold, 12), 2);
    EXPECT_EQ(gold[0], 100);
    EXPECT_EQ(gold[1], 200);
    EXPECT_EQ(gold[2], 0);

    // Capacity 3 with a guard element after it: the 4th and 5th piece are dropped.
    int32_t many[4] = {0, 0, 0, -99};
    EXPECT_EQ(m_reader.readSplitLong("Many", "CONFIG", many, 3), 3);
    EXPECT_EQ(many[2], 3);
    EXPECT_EQ(many[3], -99);

    uint16_t words[3] = {};
    EXPECT_EQ(m_reader.readSplit("Wide", "CONFIG", words), 3);
    // Pieces too large for the element type wrap instead of being held at the limit: 70000 - 65536
    // = 4464 here, -1 becomes 65535, and in the byte list 300 - 256 = 44.
    EXPECT_EQ(words[0], static_cast<uint16_t>(70000));
    EXPECT_EQ(words[1], 0xFFFF);
    uint8_t bytes[3] = {};
    EXPECT_EQ(m_reader.readSplitBYTE("Wide", "CONFIG", bytes, 3), 3);
    EXPECT_EQ(bytes[2], static_cast<uint8_t>(300));

    int64_t big[2] = {};
    EXPECT_EQ(m_reader.readSplitLongLong("Big", "CONFIG", big, 2), 2);
    EXPECT_EQ(big[1], 9000000000LL);
}

TEST_F(ReadFileUtilTest, PrefersTheEncipheredForm) {
    writeFile("cfg.ini", "[A]\nv=plain\n");
    std::string hidden = "[A]\nv=hidden\n";
    // Enciphers the text in place. The two files hold different values, so the result shows which
    // one was read.
    engine::vrxkApply(hidden.data(), hidden.size());
    writeFile("cfg.ini.vrxk", hidden);
    ASSERT_TRUE(m_reader.ReadFileData("cfg.ini"));
    EXPECT_EQ(value("v", "A"), "hidden");
}

TEST_F(ReadFileUtilTest, MissingOrEmptyFileFailsWithLogLine) {
    // A file that exists but has no bytes counts as a failed read, just like a missing one.
    writeFile("empty.ini", "");
    engine::ScopedLogCapture log;
    EXPECT_FALSE(m_reader.ReadFileData("nothere.ini"));
    EXPECT_TRUE(log.contains("read [nothere.ini] failt"));
    EXPECT_FALSE(m_reader.ReadFileData("empty.ini"));
    EXPECT_TRUE(log.contains("read [empty.ini] failt"));
    EXPECT_EQ(m_reader.getLength(), 0u);
}

TEST_F(ReadFileUtilTest, GetNextLineWalksLinesThenRewinds) {
    load("one\n\nthree\r\nlast");
    // Blank lines are returned as empty strings, "\r" is kept, and the last line comes even
    // without "\n".
    const char* expected[] = {"one", "", "three\r", "last"};
    for (const char* line : expected) {
        char out[32] = {};
        ASSERT_TRUE(m_reader.GetNextLine(out, false));
        EXPECT_STREQ(out, line);
    }
    char out[32] = {};
    EXPECT_FALSE(m_reader.GetNextLine(out, false));
    // Rewound, data kept: the first line comes again.
    ASSERT_TRUE(m_reader.GetNextLine(out, false));
    EXPECT_STREQ(out, "one");
    // With true as second argument the text is dropped at the end instead of rewound, which is why
    // the length is 0 afterwards.
    while (m_reader.GetNextLine(out, true)) {
    }
    EXPECT_EQ(m_reader.getLength(), 0u);
}

TEST_F(ReadFileUtilTest, GetNextLineCutsLongLinesToTheBuffer) {
    load("abcdefgh\nxy\n");
    char out[4] = {};
    ASSERT_TRUE(m_reader.GetNextLine(out, false));
    EXPECT_STREQ(out, "abc");
    // The cut-off rest "defgh" is skipped, not returned as a line of its own.
    ASSERT_TRUE(m_reader.GetNextLine(out, false));
    EXPECT_STREQ(out, "xy");
}

TEST_F(ReadFileUtilTest, ListFileAndFileIds) {
    writeFile("paths/12.dat", "a\n");
    writeFile("paths/7.dat", "b\n");
    // Six lines: two usable paths, a blank, a path to a file that does not exist, one of 128
    // characters, and a last one without "\n". The missing file stays in the list, because files
    // are only opened by GetNextFileBuffer.
    writeFile("list.txt", "paths/12.dat\n\npaths/missing.dat\npaths/7.dat\n" +
                              std::string(128, 'x') + "\npaths/tail.dat");
    engine::ScopedLogCapture log;
    ASSERT_TRUE(m_reader.ReadDirectFile("list.txt"));
    ASSERT_EQ(m_reader.getFileList().size(), 3u);  // blank, over-long and unterminated dropped
    // The number in the message counts blank lines too: the over-long entry is the fifth line of
    // the file though only three entries precede it.
    EXPECT_EQ(log.countContaining("list.txt line 5"), 1);
    EXPECT_EQ(m_reader.GetFileID(), 0);

    ASSERT_TRUE(m_reader.GetNextFileBuffer());
    EXPECT_EQ(m_reader.GetFileID(), 12);
    EXPECT_FALSE(m_reader.GetNextFileBuffer());  // missing file: fails, index moves on
    ASSERT_TRUE(m_reader.GetNextFileBuffer());
    EXPECT_EQ(m_reader.GetFileID(), 7);
    char out[8] = {};
    ASSERT_TRUE(m_reader.GetNextLine(out, false));
    EXPECT_STREQ(out, "b");
    // The list is used up, so the call fails without a file being missing.
    EXPECT_FALSE(m_reader.GetNextFileBuffer());

    m_reader.Reset();
    EXPECT_TRUE(m_reader.getFileList().empty());
    EXPECT_EQ(m_reader.getLength(), 0u);
}

// The id is the number before the first ".dat" of the path, even when that is a folder:
// "3.dat/5.dat" gives 3, not 5.
TEST_F(ReadFileUtilTest, FileIdTakesTheFirstDatPart) {
    writeFile("3.dat/5.dat", "x\n");
    writeFile("list.txt", "3.dat/5.dat\n");
    ASSERT_TRUE(m_reader.ReadDirectFile("list.txt"));
    ASSERT_TRUE(m_reader.GetNextFileBuffer());
    EXPECT_EQ(m_reader.GetFileID(), 3);
}

}  // namespace

TEST_F(ReadFileUtilTest, NumbersBeyondTheirTypeAreHeldOrRefusedNeverUndefined) {
    writeFile("n.ini",
              "[S]\nbig=99999999999999999999\nneg=-99999999999999999999\nok=42\nlead=12abc\n"
              "list=1,99999999999999999999,x,3\n");
    ReadFileUtil r;
    ASSERT_TRUE(r.ReadFileData("n.ini"));
    // A single number too large for its type is held at the type's limit, unlike list pieces for
    // narrow types, which wrap.
    EXPECT_EQ(r.GetValueInt("big", "S"), INT_MAX);
    EXPECT_EQ(r.GetValueInt("neg", "S"), INT_MIN);
    EXPECT_EQ(r.GetValueInt("lead", "S"), 12);
    EXPECT_EQ(r.readLongLong("big", "S"), LLONG_MAX);
    int64_t list[4] = {7, 7, 7, 7};
    // The refused "x" still counts and keeps its place: four pieces are reported, and the 3 after
    // it does not move up into list[2].
    EXPECT_EQ(r.readSplitLongLong("list", "S", list, 4), 4);
    EXPECT_EQ(list[1], LLONG_MAX);
    EXPECT_EQ(list[2], 7);  // not a number: left as it was

    engine::ScopedLogCapture log;
    EXPECT_EQ(r.GetValueInRange("ok", "S", 0, 100, 5), 42);
    // The last argument answers for an absent key and is separate from the 5 used for a bad value.
    // Absence is not logged.
    EXPECT_EQ(r.GetValueInRange("absent", "S", 0, 100, 5, 9), 9);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(r.GetValueInRange("ok", "S", 0, 10, 5), 5);
    // Stricter than GetValueInt, which reads 12 from the same "12abc": here the whole text must be
    // a number.
    EXPECT_EQ(r.GetValueInRange("lead", "S", 0, 100, 5), 5);
    // Refused although the range reaches up to LLONG_MAX: a number too large for 64 bits is not
    // first held at the limit and then accepted.
    EXPECT_EQ(r.GetValueInRange("big", "S", 0, LLONG_MAX, 5), 5);
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].text, "n.ini [S] ok=42: not a whole number from 0 to 10, 5 used");
}
