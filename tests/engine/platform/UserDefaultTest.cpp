/*
 * Tests UserDefault, a key and value store in an SQLite file, through reopening, damage, refusal,
 * transactions and repeated writes. Two outcomes are kept apart: a damaged file is renamed with
 * ".corrupt-" in its name and a fresh store starts, while a locked, read-only or full one stays
 * where it is and the write returns false. Several tests close the store at the end of a block
 * before they alter or reopen its file. Where a second process is needed the test forks, and the
 * child reports by exit code or pipe.
 */
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/SqliteMemory.h"
#include "support/TempDir.h"

using engine::UserDefault;

TEST(UserDefaultTest, WritesSurviveReopening) {
    fishtest::TempDir dir;
    std::string path = dir.file("ud.sqlite");
    {
        // The block closes this store, so the reads below come from the file and not from anything
        // held in memory.
        UserDefault ud(path);
        EXPECT_TRUE(ud.setStringForKey("__DATA_KEY_X__", "a|b|c"));
        EXPECT_TRUE(ud.setBoolForKey("flag", true));
        EXPECT_TRUE(ud.setFloatForKey("vol", 0.949999988f));
        // The same key again: the second write replaces the first value.
        EXPECT_TRUE(ud.setStringForKey("__DATA_KEY_X__", "replaced"));
    }
    UserDefault ud(path);
    EXPECT_EQ(ud.getStringForKey("__DATA_KEY_X__"), "replaced");
    EXPECT_TRUE(ud.getBoolForKey("flag", false));
    // The fallback is far from the stored number, so a failed read could not pass for a good one.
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
    // Pasted into an SQL text, the quote would end the literal early and the rest would run as a
    // statement. Used as both key and value, it has to come back unchanged, and the later write
    // shows that the table is still there.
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
    // The lengths are passed because a string built from a plain literal would stop at its first
    // zero byte. The second row has SQLite's 16-byte signature but ends after 19 bytes, well short
    // of the 100-byte header; the third has a page's worth of bytes and no signature.
    const Case cases[] = {
        {"garbage", std::string("this is not a database at all, just some text\n", 47)},
        {"truncated header", std::string("SQLite format 3\0\x10\0", 19)},
        {"empty zero page", std::string(4096, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fishtest::TempDir dir;
        std::string path = dir.write("ud.sqlite", c.content);
        // The file is checked while the store is being constructed, so the capture has to come
        // first.
        engine::ScopedLogCapture capture;
        UserDefault ud(path);
        EXPECT_TRUE(capture.contains("moved aside")) << c.name;
        EXPECT_TRUE(ud.setStringForKey("k", "v"));
        EXPECT_EQ(ud.getStringForKey("k"), "v");
        int asideCount = 0;
        for (auto& e : std::filesystem::directory_iterator(dir.path())) {
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++asideCount;
        }
        // Exactly one file is set aside: the fresh store must not be taken for damaged in its
        // turn.
        EXPECT_EQ(asideCount, 1);
    }
}

TEST(UserDefaultTest, TruncatedRealDatabaseIsRecovered) {
    fishtest::TempDir dir;
    std::string path = dir.file("ud.sqlite");
    {
        UserDefault ud(path);
        // The values alone come to 20000 bytes, so the file spans several pages, and cutting it in
        // half removes pages that the rest still refers to.
        for (int i = 0; i < 200; ++i) {
            ud.setStringForKey("key" + std::to_string(i), std::string(100, 'x'));
        }
    }
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    engine::ScopedLogCapture capture;
    UserDefault ud(path);
    // Only a working store is asked for here; which of the old keys are still there is left open.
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
        // Written in place, so the store's open handle sees the junk. It covers the database
        // header, which lies in the first 100 bytes.
        const std::string junk(8192, 'J');
        std::fwrite(junk.data(), 1, junk.size(), f);
        std::fclose(f);
    }
    engine::ScopedLogCapture capture;
    // The write that meets the damage still succeeds: the file is moved aside and the value lands
    // in the fresh store. That is why "after" can be read and "before" is gone.
    EXPECT_TRUE(ud.setStringForKey("after", "2"));
    EXPECT_TRUE(capture.contains("damaged while writing"));
    EXPECT_EQ(ud.getStringForKey("after"), "2");
    EXPECT_EQ(ud.getStringForKey("before", "gone"), "gone");  // a fresh store
}

namespace {

// Counts the files in dir that a store has set aside as damaged, by the mark in their names.
int CountAside(const std::string& dir) {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
    }
    return n;
}

// Runs body in a child process that may not write into dir or its files
// (the tests may run as root, who ignores permissions: the child then drops
// to an unprivileged user). Returns the child's exit code.
int InReadOnlyChild(const std::string& dir, const std::function<int()>& body) {
    namespace fs = std::filesystem;
    // Done before the fork, because the child gives up root and could then no longer change these
    // files.
    if (::geteuid() == 0) {
        // Everyone may read the folder and its files; only root may write.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        for (auto& e : fs::directory_iterator(dir)) {
            fs::permissions(e.path(), fs::perms::group_read | fs::perms::others_read,
                            fs::perm_options::add);
        }
    }
    // Text still waiting in the stdio buffers would be copied into the child and could be printed
    // twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    // The child has to leave through _exit. Returning would carry on with the copied test run, and
    // its destructors would remove the folder that the parent still uses.
    if (pid == 0) {
        if (::geteuid() == 0) {
            // The group goes first, since a process that has given up root may no longer change
            // it. Code 90 marks a failed setup and lies clear of the numbers the checks return.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
        } else {
            for (auto& e : fs::directory_iterator(dir)) {
                fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::remove);
            }
            fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The child's permission changes are on disk and outlive it. Write permission is given back so
    // that the parent can go on to use the folder and remove it.
    if (::geteuid() != 0) {
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
        for (auto& e : fs::directory_iterator(dir)) {
            fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
        }
    }
    // Death by a signal gives 100 plus its number, for example 111 for signal 11, so it is not
    // mistaken for a check that failed.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// The checks a child makes on a store that must be refused but kept: the
// store is closed, one line says why, nothing says "damaged", a write is
// refused. Returns 0 when all hold, else the number of the first that fails.
int CheckRefusedAndKept(const std::string& path, const char* reason) {
    // Runs in a child, where a failed GoogleTest check would not count in the parent, so each
    // check has its own return number. The log is captured before the store opens, because the
    // refusal is reported during construction.
    engine::ScopedLogCapture log;
    UserDefault ud(path, 50);
    if (ud.isOpen()) return 1;
    if (log.lines().size() != 1) return 2;
    if (log.lines()[0].text.find(reason) == std::string::npos) {
        // The number alone would not show which message came instead, so the line found is
        // printed.
        std::fprintf(stderr, "%s\n", log.lines()[0].text.c_str());
        return 3;
    }
    if (log.contains("damaged") || log.contains("moved aside")) return 4;
    if (ud.setStringForKey("k", "v")) return 5;
    if (ud.getStringForKey("__DATA_KEY_X__", "none") != "none") return 6;
    return 0;
}

}  // namespace

TEST(UserDefaultTest, ABusyStoreIsLeftAloneAndThisRunSavesNothing) {
    fishtest::TempDir dir;
    const std::string path = dir.file("ud.sqlite");
    {
        UserDefault ud(path);
        ASSERT_TRUE(ud.setStringForKey("__DATA_KEY_X__", "5790|10984|1|10"));
    }
    // A plain SQLite connection plays the other program. It takes SQLite's own lock and not the
    // store's lock file, so the refusal is "database is locked" and not the one for a second copy
    // of the game.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::ScopedLogCapture log;
        UserDefault ud(path, 50);
        EXPECT_FALSE(ud.isOpen());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("cannot be used (database is locked)"),
                  std::string::npos)
            << log.lines()[0].text;
        // These zeros are what a run without its saved data might write. The last check of this
        // test shows that the older values were not replaced by them.
        EXPECT_FALSE(ud.setStringForKey("__DATA_KEY_X__", "0|0|0|0"));
        EXPECT_FALSE(ud.setStringForKey("other", "x"));
        EXPECT_EQ(log.countContaining("not saved"), 1);  // refused writes are told once
    }
    // The lock has to be gone before the store is opened again below, or that opening would be
    // refused as well.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(CountAside(dir.path()), 0);
    UserDefault ud(path);
    EXPECT_EQ(ud.getStringForKey("__DATA_KEY_X__"), "5790|10984|1|10");
}

TEST(UserDefaultTest, AReadOnlyStoreOrDirectoryIsNeitherDamagedNorRenamed) {
    // The rows fail at different points. SQLite opens a write-protected file for reading only, so
    // the store has to notice that itself, while in a read-only folder the file cannot be created
    // at all.
    struct Case {
        const char* name;
        bool existing;
        const char* reason;
    } cases[] = {
        {"read-only store", true, "cannot be used (the file is read-only)"},
        {"read-only fresh directory", false, "cannot be used (unable to open database file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fishtest::TempDir dir;
        const std::string path = dir.file("ud.sqlite");
        if (c.existing) {
            UserDefault ud(path);
            ASSERT_TRUE(ud.setStringForKey("kept", "yes"));
        }
        // 0 means that every check in the child held; other numbers name the one that failed.
        EXPECT_EQ(InReadOnlyChild(dir.path(), [&] { return CheckRefusedAndKept(path, c.reason); }),
                  0);
        EXPECT_EQ(CountAside(dir.path()), 0);
        // The existing store is still under its own name, and the refused fresh one left no file
        // behind.
        EXPECT_EQ(std::filesystem::exists(path), c.existing);
        if (c.existing) {
            EXPECT_EQ(UserDefault(path).getStringForKey("kept"), "yes");
        }
    }
}

TEST(UserDefaultTest, AFullDiskRefusesTheWriteAndKeepsTheStore) {
    fishtest::TempDir dir;
    const std::string path = dir.file("ud.sqlite");
    {
        UserDefault ud(path);
        ASSERT_TRUE(ud.setStringForKey("kept", "yes"));
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Files may not grow past their size now: the next page is "disk full".
        ::signal(SIGXFSZ, SIG_IGN);
        // With the signal ignored, a write past the limit returns an error; by default it would
        // end the process.
        struct rlimit limit = {};
        // The limit is the file's present size, so the store still opens, but the 64 KB value
        // below needs new pages and cannot be written.
        limit.rlim_cur = limit.rlim_max = std::filesystem::file_size(path);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(90);
        engine::ScopedLogCapture log;
        UserDefault ud(path);
        if (!ud.isOpen()) ::_exit(1);
        if (ud.setStringForKey("big", std::string(64 * 1024, 'x'))) ::_exit(2);
        if (log.contains("damaged") || log.contains("moved aside")) ::_exit(3);
        if (!log.contains("write of big failed")) ::_exit(4);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Checked first, because the exit status means nothing if a signal ended the child.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(CountAside(dir.path()), 0);
    // The refused write left the earlier value in place.
    EXPECT_EQ(UserDefault(path).getStringForKey("kept"), "yes");
}

TEST(UserDefaultTest, ASecondCopyOfTheGameIsKeptOutOfAStoreInUse) {
    fishtest::TempDir dir;
    const std::string path = dir.file("ud.sqlite");
    // One pipe tells the parent that the child holds the store, and the other tells the child to
    // let go. Without them the second opening could come before the first.
    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        UserDefault ud(path);
        // 'y' is sent only when the store is open and has taken a write, so the parent knows that
        // it is really held.
        char c = ud.isOpen() && ud.setStringForKey("owner", "first") ? 'y' : 'n';
        (void)!::write(toParent[1], &c, 1);
        (void)!::read(toChild[0], &c, 1);  // holds the store until told
        ::_exit(0);
    }
    char ready = 0;
    // Blocks until the child has answered.
    ASSERT_EQ(::read(toParent[0], &ready, 1), 1);
    ASSERT_EQ(ready, 'y');
    {
        engine::ScopedLogCapture log;
        UserDefault second(path);
        EXPECT_TRUE(second.inUseByAnotherCopy());
        // The process number must be the child's own, since the message shows it to the user.
        EXPECT_EQ(second.heldBy(), static_cast<long>(pid));
        EXPECT_FALSE(second.isOpen());
        EXPECT_FALSE(second.setStringForKey("owner", "second"));
        EXPECT_TRUE(log.contains("in use by another copy of the game (process " +
                                 std::to_string(pid) + ")"));
    }
    // In one process the store may be opened twice: that is not a second copy.
    char go = 'g';
    (void)!::write(toChild[1], &go, 1);
    // Waits until the child has ended and its hold on the store is gone, so the two openings below
    // meet only each other.
    int status = 0;
    ::waitpid(pid, &status, 0);
    UserDefault first(path);
    UserDefault again(path);
    EXPECT_TRUE(first.isOpen());
    EXPECT_TRUE(again.isOpen());
    EXPECT_EQ(again.getStringForKey("owner"), "first");
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) ::close(fd);
}

TEST(UserDefaultTest, AStoreInMemoryTakesNoLockFile) {
    {
        UserDefault ud(":memory:");
        EXPECT_TRUE(ud.isOpen());
        EXPECT_TRUE(ud.setStringForKey("k", "v"));
        EXPECT_FALSE(ud.inUseByAnotherCopy());
    }
    // A store in memory cannot be shared with another process, so a lock file would guard nothing
    // and only be left on disk.
    EXPECT_FALSE(std::filesystem::exists(UserDefault::lockPath(":memory:")));
}

TEST(UserDefaultTest, ATransactionLandsWholeOrNotAtAll) {
    fishtest::TempDir dir;
    const std::string path = dir.file("ud.sqlite");
    {
        UserDefault ud(path);
        ud.setStringForKey("a", "0");
        {
            // Both writes belong to tx, whose destructor undoes them when the block ends without a
            // commit: "a" goes back to "0" and "b" never comes to exist.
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
                // The inner commit returns true but leaves the transaction open, so code with a
                // transaction of its own can be called inside another without ending it early.
                UserDefault::Transaction inner(ud);
                ud.setStringForKey("b", "2");
                EXPECT_TRUE(inner.commit());
            }
            EXPECT_TRUE(ud.inTransaction());  // only the outermost commit acts
            EXPECT_TRUE(outer.commit());
        }
    }
    // Reading through a new store shows that the outer commit reached the file.
    UserDefault ud(path);
    EXPECT_EQ(ud.getStringForKey("a"), "2");
    EXPECT_EQ(ud.getStringForKey("b"), "2");
    EXPECT_FALSE(ud.commit());  // nothing open
}

// The save every few seconds hands the store texts it holds in stack
// buffers: only the bytes in view are stored, byte for byte what the
// std::string form stores, and the one prepared write serves every call.
TEST(UserDefaultTest, TextsPutFromViewsAreStoredAsTheStringFormStoresThem) {
    fishtest::TempDir dir;
    // The key is the first 14 characters and the value the next 6, "|1|2|3". Neither view ends in
    // a zero byte, so code that read them as C strings would run on into the tail.
    const char buffer[] = "__DATA_KEY_A__|1|2|3;tail not part of the value";
    const std::string_view key(buffer, 14);
    const std::string_view value(buffer + 14, 6);
    std::vector<std::pair<std::string, std::string>> viaViews, viaStrings;
    {
        UserDefault ud(dir.file("views.sqlite"));
        // The same key three times, so the prepared write has to be ready again after each use,
        // and only one entry may result.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(ud.putText(key, value));
        ASSERT_TRUE(ud.putText("nul", std::string_view("a\0b", 3)));
        // A default view has a null pointer. SQLite binds a null text pointer as NULL and not as
        // an empty text, so this has to be handled to match the string form below.
        ASSERT_TRUE(ud.putText("empty", std::string_view()));
        viaViews = ud.entries();
    }
    {
        UserDefault ud(dir.file("strings.sqlite"));
        ASSERT_TRUE(ud.setStringForKey(std::string(key), std::string(value)));
        ASSERT_TRUE(ud.setStringForKey("nul", std::string("a\0b", 3)));
        ASSERT_TRUE(ud.setStringForKey("empty", ""));
        viaStrings = ud.entries();
    }
    // Compares whole lists, so a key too many, a cut value or a different order would show.
    EXPECT_EQ(viaViews, viaStrings);
    UserDefault again(dir.file("views.sqlite"));
    EXPECT_EQ(again.getStringForKey("__DATA_KEY_A__"), "|1|2|3");
    EXPECT_EQ(again.getStringForKey("nul"), std::string("a\0b", 3));
}

// After the first few writes SQLite's memory comes back from its pools: the
// same write repeated takes no new block from the heap.
TEST(UserDefaultTest, ARepeatedWriteTakesNoNewMemoryOnceWarm) {
    // SQLite takes a new allocator only before it is initialised. If something started it earlier
    // the pools are not in use, and the test is skipped instead of failing.
    if (!engine::installSqliteMemory()) GTEST_SKIP() << "SQLite was started before the store";
    fishtest::TempDir dir;
    UserDefault ud(dir.file("ud.sqlite"));
    const std::string line(180, 'x');
    // The first rounds may still take heap blocks for pages and statements. Each round writes the
    // same keys with the same length, so later ones need no more than these did.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(ud.putText("__DATA_KEY_USERSCORESTATUS__", line));
        ASSERT_TRUE(ud.putText("__DATA_KEY_ACCUMULATE__", line));
    }
    // Taken after the warm-up, so the blocks used for opening the store and the first writes are
    // already counted.
    const std::size_t warm = engine::sqliteMemoryHeapBlocks();
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(ud.putText("__DATA_KEY_USERSCORESTATUS__", line));
        ASSERT_TRUE(ud.putText("__DATA_KEY_ACCUMULATE__", line));
    }
    // The count has to be equal and not just close: a single new block in a hundred writes would
    // fail here.
    EXPECT_EQ(engine::sqliteMemoryHeapBlocks(), warm);
    EXPECT_EQ(ud.getStringForKey("__DATA_KEY_ACCUMULATE__"), line);
}
