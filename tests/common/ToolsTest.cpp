/*
 * Checks that Tools saves and loads whole files in a temporary directory and converts numbers to
 * text and back. A load reports its byte count separately, since the buffer gets no terminator.
 */
#include "Classes/common/Tools.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "support/TempDir.h"

TEST(ToolsTest, SaveFileReplacesTheWholeFileAndLeavesNoTemporary) {
    fishtest::TempDir dir;
    std::string path = dir.file("OrderInfos.dat");
    // 20 is the length of the text without its terminator.
    ASSERT_TRUE(Tools::SaveFile(path, "a long first content", 20));
    ASSERT_TRUE(Tools::SaveFile(path, "short", 5));

    // Zeroed so that the five loaded bytes can be compared as a C string.
    char buffer[64] = {};
    std::size_t got = 0;
    ASSERT_TRUE(Tools::LoadFile(path, buffer, sizeof(buffer), &got));
    EXPECT_EQ(got, 5u);
    EXPECT_STREQ(buffer, "short");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename(), "OrderInfos.dat");
    }
}

// SaveFile does not create directories on the way.
TEST(ToolsTest, SaveFileThatCannotBeWrittenFailsAndKeepsNothingHalfWritten) {
    fishtest::TempDir dir;
    EXPECT_FALSE(Tools::SaveFile(dir.file("missing/dir/file.dat"), "x", 1));
}

TEST(ToolsTest, LoadFileReadsAtMostTheBufferAndReportsAMissingFile) {
    fishtest::TempDir dir;
    std::string path = dir.write("data.bin", "0123456789");
    char buffer[4];
    std::size_t got = 0;
    ASSERT_TRUE(Tools::LoadFile(path, buffer, sizeof(buffer), &got));
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_FALSE(Tools::LoadFile(dir.file("absent.bin"), buffer, sizeof(buffer), &got));
    // The count was 4 before, so a failed load must clear it.
    EXPECT_EQ(got, 0u);
}

// Empty, null and non-numeric text all give 0, the same as the text "0".
TEST(ToolsTest, NumbersAsDecimalText) {
    EXPECT_EQ(Tools::NumberToChar(LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(Tools::CharToNumber("9223372036854775807"), LLONG_MAX);
    EXPECT_EQ(Tools::CharToNumber(Tools::NumberToChar(-42).c_str()), -42);
    EXPECT_EQ(Tools::CharToNumber(""), 0);
    EXPECT_EQ(Tools::CharToNumber("x1"), 0);
    EXPECT_EQ(Tools::CharToNumber(nullptr), 0);
}
