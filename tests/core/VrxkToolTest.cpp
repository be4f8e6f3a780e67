/*
 * Runs the encipher and decipher commands on real files in the temporary search folder, and checks
 * that ReadFileUtil reads the enciphered result as if it were plain. Failures are told apart by
 * return code: kUsage for wrong arguments, kIoError for files that cannot be read or written.
 */
#include "tools/vrxk/VrxkTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Classes/core/ReadFileUtil.h"
#include "ServerCoreFixture.h"

namespace {

class VrxkToolTest : public fishtest::SearchPathTest {
protected:
    std::string slurp(const std::string& path) {
        // Binary mode keeps line ends as they are, so sizes and contents compare byte for byte.
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(VrxkToolTest, EncipheredFileIsReadBackByTheGameAndDecipheredByTheTool) {
    const std::string plainText = "[CONFIG]\nInitScore=1000\n";
    // The plain file goes into src/, outside the search folder itself, so the reader asked for
    // fish_config.ini has only the .vrxk file beside it to find.
    const std::string source = m_dir.write("src/fish_config.ini", plainText);
    const std::string hidden = m_dir.file("fish_config.ini.vrxk");
    ASSERT_EQ(vrxk::runTool({"encipher", source, hidden}), vrxk::kOk);
    EXPECT_NE(slurp(hidden), plainText);
    EXPECT_EQ(slurp(hidden).size(), plainText.size());

    ReadFileUtil reader;
    ASSERT_TRUE(reader.ReadFileData("fish_config.ini"));
    EXPECT_EQ(reader.GetValueInt("InitScore", "CONFIG"), 1000);

    const std::string back = m_dir.file("back.ini");
    ASSERT_EQ(vrxk::runTool({"decipher", hidden, back}), vrxk::kOk);
    EXPECT_EQ(slurp(back), plainText);
}

TEST_F(VrxkToolTest, BadArgumentsAndMissingInput) {
    const std::string in = m_dir.write("a.txt", "x");
    EXPECT_EQ(vrxk::runTool({}), vrxk::kUsage);
    EXPECT_EQ(vrxk::runTool({"scramble", in, m_dir.file("b")}), vrxk::kUsage);
    EXPECT_EQ(vrxk::runTool({"encipher", in}), vrxk::kUsage);
    // Input and output must differ; the same path twice is refused as wrong usage.
    EXPECT_EQ(vrxk::runTool({"encipher", in, in}), vrxk::kUsage);
    EXPECT_EQ(vrxk::runTool({"encipher", m_dir.file("none"), m_dir.file("b")}), vrxk::kIoError);
    EXPECT_EQ(vrxk::runTool({"encipher", in, m_dir.file("no/such/dir/b")}), vrxk::kIoError);
}

}  // namespace
