// contentgen draws everything from fixed seeds: two runs write the same bytes.
#include <cstdlib>

#include "ContentTest.h"
#include "support/TempDir.h"

namespace contenttest {
namespace {

int runGenerator(const std::string& out) {
    std::string src = std::string(FISH_SOURCE_DIR) + "/Resources";
    std::string cmd = std::string("\"") + CONTENTGEN_EXE + "\" --source \"" + src +
                      "/source\" --ehd \"" + src + "/EHD\" --out \"" + out + "\"";
    return std::system(cmd.c_str());
}

TEST(DeterminismTest, TwoRunsWriteTheSameBytes) {
    fishtest::TempDir a, b;
    ASSERT_EQ(runGenerator(a.path() + "/EHD"), 0);
    ASSERT_EQ(runGenerator(b.path() + "/EHD"), 0);
    std::vector<std::string> filesA = listTree(a.path() + "/EHD");
    std::vector<std::string> filesB = listTree(b.path() + "/EHD");
    ASSERT_EQ(filesA, filesB);
    ASSERT_GT(filesA.size(), 300u);
    for (const std::string& rel : filesA) {
        std::string x, y;
        ASSERT_TRUE(readFrom(a.path() + "/EHD", rel, x));
        ASSERT_TRUE(readFrom(b.path() + "/EHD", rel, y));
        ASSERT_EQ(x, y) << rel << " differs between runs";
    }
}

TEST(DeterminismTest, ARunOverOldOutputLeavesNoStaleFiles) {
    fishtest::TempDir a;
    std::string out = a.path() + "/EHD";
    a.write("EHD/track/big/49999.dat", "stale\n");
    a.write("EHD/toll.conf.vrxk", "stale");
    ASSERT_EQ(runGenerator(out), 0);
    std::string text;
    EXPECT_FALSE(readFrom(out, "track/big/49999.dat", text));
    // A plain file must not stay shadowed by an old enciphered twin.
    EXPECT_TRUE(readFrom(out, "toll.conf", text));
    EXPECT_EQ(text.compare(0, 4, "[1]\n"), 0);
}

}  // namespace
}  // namespace contenttest
