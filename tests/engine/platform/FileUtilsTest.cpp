/*
 * Checks how FileUtils turns names into paths, reads and replaces files, and decides whether a
 * path lies inside a folder. FileUtils is one shared instance, so the fixture puts back the search
 * paths and the resource root after each of its tests. The writable path is not part of that, so
 * the test that changes it restores it itself. The folder comparison is a static function and runs
 * without the fixture.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

using engine::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FileUtils::getInstance().getSearchPaths();
        savedRoot_ = FileUtils::getInstance().getResourceRoot();
        // Cleared only after the old root is saved, so that a root set elsewhere does not take
        // part in a test that sets none.
        FileUtils::getInstance().setResourceRoot("");
    }
    // GoogleTest runs this after a failed assertion too, so a failing test does not pass its paths
    // on to the next one.
    void TearDown() override {
        FileUtils::getInstance().setSearchPaths(saved_);
        FileUtils::getInstance().setResourceRoot(savedRoot_);
    }
    std::vector<std::string> saved_;
    std::string savedRoot_;
};

TEST_F(FileUtilsTest, SearchPathOrderDecidesAndFrontInsertTakesEffectAtOnce) {
    fishtest::TempDir a, b;
    a.write("same.txt", "from a");
    b.write("same.txt", "from b");
    b.write("only_b.txt", "b only");
    auto& fu = FileUtils::getInstance();
    // "same.txt" is in both folders and comes from a, the first path; "only_b.txt" is missing
    // there and is found by going on to b.
    fu.setSearchPaths({a.path(), b.path()});
    EXPECT_EQ(fu.getStringFromFile("same.txt"), "from a");
    EXPECT_EQ(fu.getStringFromFile("only_b.txt"), "b only");

    // b is already second in the list, and adding it at the front has to move the lookup to it. A
    // result remembered from the read above would still give "from a".
    fu.addSearchPath(b.path(), true);
    EXPECT_EQ(fu.getStringFromFile("same.txt"), "from b");
    EXPECT_EQ(fu.fullPathForFilename("same.txt"), b.file("same.txt"));
}

TEST_F(FileUtilsTest, NotFoundReturnsTheNameItself) {
    fishtest::TempDir a;
    a.write("sub/dir.txt", "x");
    auto& fu = FileUtils::getInstance();
    fu.setSearchPaths({a.path()});
    // The name comes back unchanged when nothing is found, so a caller has to ask isFileExist to
    // learn whether it was resolved.
    EXPECT_EQ(fu.fullPathForFilename("missing.conf"), "missing.conf");
    EXPECT_FALSE(fu.isFileExist("missing.conf"));
    // A directory is not a file.
    EXPECT_EQ(fu.fullPathForFilename("sub"), "sub");
    EXPECT_TRUE(fu.isFileExist("sub/dir.txt"));
    // Starts with text in it to show that a failed read empties the output.
    std::string out = "stale";
    EXPECT_FALSE(fu.readFile("missing.conf", out));
    EXPECT_TRUE(out.empty());
}

TEST_F(FileUtilsTest, RelativeSearchPathsHangOffTheResourceRoot) {
    fishtest::TempDir root;
    root.write("HD/pic.txt", "hd");
    auto& fu = FileUtils::getInstance();
    fu.setResourceRoot(root.path());
    fu.setSearchPaths({"HD", ""});
    EXPECT_EQ(fu.fullPathForFilename("pic.txt"), root.path() + "/HD/pic.txt");
}

TEST_F(FileUtilsTest, BinaryReadKeepsEveryByteAndAtomicWriteReplaces) {
    fishtest::TempDir a;
    // Zero bytes at both ends, a 255 and a line break would be lost or changed by code that treats
    // the content as a C string or as text.
    const unsigned char bytes[] = {0, 1, 255, '\n', 0};
    std::string path = a.file("blob.bin");
    auto& fu = FileUtils::getInstance();
    ASSERT_TRUE(fu.writeFileAtomic(path, bytes, sizeof bytes));
    EXPECT_EQ(fu.getDataFromFile(path), std::vector<unsigned char>(bytes, bytes + sizeof bytes));
    // Three bytes replace five, so a write that did not drop the old content would leave two old
    // bytes at the end.
    ASSERT_TRUE(fu.writeFileAtomic(path, "new", 3));
    EXPECT_EQ(fu.getStringFromFile(path), "new");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(fu.removeFile(path));
    EXPECT_FALSE(fu.isFileExist(path));
}

TEST_F(FileUtilsTest, WritablePathCanBeOverriddenAndIsCreated) {
    fishtest::TempDir a;
    auto& fu = FileUtils::getInstance();
    std::string before = fu.getWritablePath();
    fu.setWritablePath(a.path() + "/nested/data");
    // A slash is added at the end, so callers can append a file name directly.
    EXPECT_EQ(fu.getWritablePath(), a.path() + "/nested/data/");
    EXPECT_TRUE(std::filesystem::is_directory(a.path() + "/nested/data"));
    fu.setWritablePath(before);
}

TEST(FileUtilsPathsTest, InsideFolderComparesCanonicalPathsComponentByComponent) {
    fishtest::TempDir dir;
    const std::string t = dir.path();
    dir.write("data/x.png", "x");
    dir.write("Resources/EHD/x.png", "x");
    // Dots are resolved before comparing, so data/../Resources is not in data. Whole components
    // are compared, so datax is not in data either. A folder is not inside itself, and an empty
    // path or folder gives false. The folder data/new is never created, yet its ".." parts still
    // count.
    struct Case {
        std::string path, folder;
        bool inside;
    } cases[] = {
        {t + "/data/x.png", t + "/data", true},
        {t + "/data/x.png", t + "/data/", true},
        {t + "/data/./x.png", t + "/./data", true},
        {t + "/data/../Resources/EHD/x.png", t + "/data", false},
        {t + "/data/../data/x.png", t + "/data", true},
        {t + "/Resources/EHD/x.png", t + "/data/../Resources", true},
        {t + "/Resources/EHD/../../data/x.png", t + "/Resources", false},
        {t + "/data/new/../../Resources/x.png", t + "/data", false},  // not existing yet
        {t + "/data/new/y.png", t + "/data", true},
        {t + "/datax/y.png", t + "/data", false},
        {t + "/data", t + "/data", false},
        {t + "/data/..", t + "/data", false},
        {"", t + "/data", false},
        {t + "/data/x.png", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileUtils::isInsideFolder(c.path, c.folder), c.inside)
            << c.path << " in " << c.folder;
    }
}
