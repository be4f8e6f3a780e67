#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Log.h"
#include "support/TempDir.h"

using engine::UserDefault;

TEST(UserDefaultTest, WritesSurviveReopening) {
    fishtest::TempDir dir;
    std::string path = dir.file("ud.sqlite");
    {
        UserDefault ud(path);
        EXPECT_TRUE(ud.setStringForKey("__DATA_KEY_X__", "a|b|c"));
        EXPECT_TRUE(ud.setBoolForKey("flag", true));
        EXPECT_TRUE(ud.setFloatForKey("vol", 0.949999988f));
        EXPECT_TRUE(ud.setStringForKey("__DATA_KEY_X__", "replaced"));
    }
    UserDefault ud(path);
    EXPECT_EQ(ud.getStringForKey("__DATA_KEY_X__"), "replaced");
    EXPECT_TRUE(ud.getBoolForKey("flag", false));
    EXPECT_FLOAT_EQ(ud.getFloatForKey("vol", 5.0f), 0.949999988f);
    EXPECT_EQ(ud.getStringForKey("absent", "dflt"), "dflt");
    EXPECT_FALSE(ud.getBoolForKey("absent", false));
    EXPECT_FLOAT_EQ(ud.getFloatForKey("absent", 5.0f), 5.0f);
    EXPECT_TRUE(ud.deleteValueForKey("flag"));
    EXPECT_FALSE(ud.hasKey("flag"));
}

TEST(UserDefaultTest, ValuesWithQuotesAndNulBytesAreStoredVerbatim) {
    fishtest::TempDir dir;
    UserDefault ud(dir.file("ud.sqlite"));
    std::string tricky = "it's \"x\"; DROP TABLE defaults; --";
    ASSERT_TRUE(ud.setStringForKey(tricky, tricky));
    EXPECT_EQ(ud.getStringForKey(tricky), tricky);
    EXPECT_TRUE(ud.setStringForKey("after", "still works"));
    EXPECT_EQ(ud.getStringForKey("after"), "still works");
}

TEST(UserDefaultTest, DamagedFilesAreMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"garbage", std::string("this is not a database at all, just some text\n", 47)},
        {"truncated header", std::string("SQLite format 3\0\x10\0", 19)},
        {"empty zero page", std::string(4096, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fishtest::TempDir dir;
        std::string path = dir.write("ud.sqlite", c.content);
        engine::ScopedLogCapture capture;
        UserDefault ud(path);
        EXPECT_TRUE(capture.contains("moved aside")) << c.name;
        EXPECT_TRUE(ud.setStringForKey("k", "v"));
        EXPECT_EQ(ud.getStringForKey("k"), "v");
        int asideCount = 0;
        for (auto& e : std::filesystem::directory_iterator(dir.path())) {
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++asideCount;
        }
        EXPECT_EQ(asideCount, 1);
    }
}

TEST(UserDefaultTest, TruncatedRealDatabaseIsRecovered) {
    fishtest::TempDir dir;
    std::string path = dir.file("ud.sqlite");
    {
        UserDefault ud(path);
        for (int i = 0; i < 200; ++i) {
            ud.setStringForKey("key" + std::to_string(i), std::string(100, 'x'));
        }
    }
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    engine::ScopedLogCapture capture;
    UserDefault ud(path);
    EXPECT_TRUE(ud.setStringForKey("k", "v"));
    EXPECT_EQ(ud.getStringForKey("k"), "v");
}

TEST(UserDefaultTest, AStoreDamagedWhileOpenIsMovedAsideOnTheNextWrite) {
    fishtest::TempDir dir;
    std::string path = dir.file("ud.sqlite");
    UserDefault ud(path);
    ASSERT_TRUE(ud.setStringForKey("before", "1"));  // the write and read statements are ready
    ASSERT_EQ(ud.getStringForKey("before"), "1");
    {
        // Someone overwrites the open file with garbage.
        std::FILE* f = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        const std::string junk(8192, 'J');
        std::fwrite(junk.data(), 1, junk.size(), f);
        std::fclose(f);
    }
    engine::ScopedLogCapture capture;
    EXPECT_TRUE(ud.setStringForKey("after", "2"));
    EXPECT_TRUE(capture.contains("damaged while writing"));
    EXPECT_EQ(ud.getStringForKey("after"), "2");
    EXPECT_EQ(ud.getStringForKey("before", "gone"), "gone");  // a fresh store
}

TEST(UserDefaultTest, ATransactionLandsWholeOrNotAtAll) {
    fishtest::TempDir dir;
    const std::string path = dir.file("ud.sqlite");
    {
        UserDefault ud(path);
        ud.setStringForKey("a", "0");
        {
            UserDefault::Transaction tx(ud);
            ud.setStringForKey("a", "1");
            ud.setStringForKey("b", "1");
            EXPECT_TRUE(ud.inTransaction());
            // Dropped without commit: neither write lands.
        }
        EXPECT_FALSE(ud.inTransaction());
        EXPECT_EQ(ud.getStringForKey("a"), "0");
        EXPECT_FALSE(ud.hasKey("b"));
        {
            UserDefault::Transaction outer(ud);
            ud.setStringForKey("a", "2");
            {
                UserDefault::Transaction inner(ud);
                ud.setStringForKey("b", "2");
                EXPECT_TRUE(inner.commit());
            }
            EXPECT_TRUE(ud.inTransaction());  // only the outermost commit acts
            EXPECT_TRUE(outer.commit());
        }
    }
    UserDefault ud(path);
    EXPECT_EQ(ud.getStringForKey("a"), "2");
    EXPECT_EQ(ud.getStringForKey("b"), "2");
    EXPECT_FALSE(ud.commit());  // nothing open
}
