// contentgen draws everything from fixed seeds: two runs write the same bytes.
#include <cstdlib>

#include "ContentTest.h"
#include "support/TempDir.h"

namespace contenttest {
namespace {

int runGenerator(const std::string& out, const std::string& manifest = "") {
    std::string src = std::string(FISH_SOURCE_DIR) + "/Resources";
    std::string cmd = std::string("\"") + CONTENTGEN_EXE + "\" --source \"" + src +
                      "/source\" --ehd \"" + src + "/EHD\" --out \"" + out + "\"";
    if (!manifest.empty()) cmd += " --manifest \"" + manifest + "\"";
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
    // A level file of an earlier run, enciphered, that this run does not write;
    // and a file of another generator that it must leave alone.
    a.write("EHD/toll9_fish.conf.vrxk", "stale");
    a.write("EHD/imgs/fish_01.png", "art");
    a.write("files.txt", "toll9_fish.conf\ntoll.conf\n");
    ASSERT_EQ(runGenerator(out, a.file("files.txt")), 0);
    std::string text;
    EXPECT_FALSE(readFrom(out, "track/big/49999.dat", text));
    EXPECT_FALSE(readFrom(out, "toll9_fish.conf", text));
    EXPECT_TRUE(readFrom(out, "imgs/fish_01.png", text));
    // A plain file must not stay shadowed by an old enciphered twin.
    EXPECT_TRUE(readFrom(out, "toll.conf", text));
    EXPECT_EQ(text.compare(0, 4, "[1]\n"), 0);
}

}  // namespace
}  // namespace contenttest
