// The session file: written through the pre-sized buffer, read back whole,
// and refused with a reason when it is not a session or is cut short.
#include "Classes/server/replay/SessionLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace FishSpace;

namespace {

// A file of this test's own (the cases of this suite may run at once).
std::string TestPath(const std::string& name) {
    return (fs::temp_directory_path() /
            (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             name))
        .string();
}

std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = TestPath(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A header (seed -5, clock 1000) and the records after it.
std::string Session(const std::string& records, std::size_t capacity = 4) {
    const std::string path = TestPath("session.frpl");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    {
        SessionWriter w(f, capacity);  // smaller than a record: it must still fit
        w.raw(kSessionMagic, 4);
        w.byte(kSessionVersion);
        w.svarint(-5);
        w.svarint(1000);
        w.raw(records.data(), records.size());
    }
    std::fclose(f);
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SessionLogTest, RecordsReadBackWithSignedValuesAndClockSteps) {
    std::string records;
    records += '\x01';
    records += std::string("\x28\x00", 2);  // Frames: 40 frames, backlog 0
    records += '\x06';
    records += '\x05';  // Clock: -3 seconds (zigzag 5)
    records += '\x02';
    records += std::string("\x01\x65\x02\xAB\xCD", 5);  // nested request 101, two bytes
    records += '\x08';                                  // End
    SessionLog log;
    std::string error;
    ASSERT_TRUE(ReadSessionFile(Write("log-a.frpl", Session(records)), log, error)) << error;
    EXPECT_EQ(log.seed, -5);
    EXPECT_EQ(log.clockStart, 1000);
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.events[0].count, 40);
    EXPECT_EQ(log.events[1].value, 997);  // absolute after the step
    EXPECT_TRUE(log.events[2].nested);
    EXPECT_EQ(log.events[2].sub, 101);
    EXPECT_EQ(log.events[2].bytes, std::string("\xAB\xCD", 2));
}

TEST(SessionLogTest, BadFilesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const std::string header = Session("");
    const Case cases[] = {
        {"empty", "", "not a recorded session"},
        {"other magic", "PNG\x0d\x01", "not a recorded session"},
        {"newer version", std::string("FRPL\x09", 5), "unknown version"},
        {"header cut", std::string("FRPL\x01", 5), "bad header"},
        {"unknown record", header + "\x2A", "unknown record"},
        {"request cut", header + std::string("\x02\x00\x65\x09\x01", 5), "record cut short"},
        {"zero frames", header + std::string("\x01\x00\x00", 3), "record cut short"},
    };
    for (const Case& c : cases) {
        SessionLog log;
        std::string error;
        EXPECT_FALSE(ReadSessionFile(Write("log-bad.frpl", c.bytes), log, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    SessionLog log;
    std::string error;
    EXPECT_FALSE(ReadSessionFile("/nonexistent/x.frpl", log, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

// A game killed between two saves leaves whole records without End: readable.
TEST(SessionLogTest, FileWithoutEndReadsUpToTheLastRecord) {
    SessionLog log;
    std::string error;
    ASSERT_TRUE(
        ReadSessionFile(Write("log-cut.frpl", Session(std::string("\x01\x03\x02", 3))), log, error))
        << error;
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].value, 1);  // backlog 1 (zigzag 2)
}

TEST(SessionLogTest, HashCoversOrderAndKindOfOutputs) {
    SessionHash a, b, c;
    a.notify(100, "xy", 2);
    a.fish(1, 256, 0, 3);
    b.fish(1, 256, 0, 3);
    b.notify(100, "xy", 2);
    c.notify(100, "xy", 2);
    c.fish(1, 256, 0, 3);
    EXPECT_NE(a.value(), b.value());
    EXPECT_EQ(a.value(), c.value());
    EXPECT_EQ(a.outputs(), 2);
}

}  // namespace
