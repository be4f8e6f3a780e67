// The local notifications: the timetable's announced hours posted once a day,
// nothing without a network time, the times kept across a restart.
#include "Classes/platform/push/PushHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Classes/common/DateUtil.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/platform/JniSink.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

namespace {

// 2024-03-07 20:00:05 UTC.
constexpr long kEvening = 1709841605;
constexpr long kDay = 86400;

struct Recorder : PlatformBackend {
    std::vector<std::string> pushes;
    void command(int command, const std::string& argument) override {
        if (command == JniSink::CMD_LOCAL_PUSH) pushes.push_back(argument);
    }
    bool commandStr(int, const std::string&, std::string&) override { return false; }
};

class PushHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        engine::UserDefault::resetInstance(m_dir.file("store.sqlite"));
        JniSink::setBackend(m_backend);
        PushHelper::get().reset();
        PushHelper::get().setAnnounceSource([this] { return m_hour; });
        DateUtil::setWebTime(kEvening);
    }
    void TearDown() override {
        PushHelper::get().reset();
        JniSink::setBackend(nullptr);
        DateUtil::resetWebTime();
    }

    fishtest::TempDir m_dir;
    engine::ScopedTestClock m_clock{kEvening};
    std::shared_ptr<Recorder> m_backend = std::make_shared<Recorder>();
    int m_hour = -1;
};

TEST_F(PushHelperTest, OnlyTheAnnouncedHoursArePosted) {
    const struct {
        int hour;
        bool posted;
    } cases[] = {{-1, false}, {0, false},  {8, false}, {9, true},
                 {12, true},  {16, false}, {20, true}, {22, false}};
    for (const auto& c : cases) {
        PushHelper::get().reset();
        PushHelper::get().setAnnounceSource([&c] { return c.hour; });
        m_backend->pushes.clear();
        EXPECT_EQ(PushHelper::get().checkPushTask(), c.posted) << c.hour;
        const std::vector<std::string> expected =
            c.posted ? std::vector<std::string>{"3," + std::to_string(c.hour)}
                     : std::vector<std::string>{};
        EXPECT_EQ(m_backend->pushes, expected) << c.hour;
    }
}

TEST_F(PushHelperTest, NothingWithoutNetworkTime) {
    m_hour = 20;
    DateUtil::resetWebTime();
    EXPECT_FALSE(PushHelper::get().checkPushTask());
    EXPECT_FALSE(PushHelper::get().postLocalNotification(3, "20"));
    EXPECT_TRUE(m_backend->pushes.empty());
    EXPECT_EQ(PushHelper::get().postedThisRun(), 0);
}

TEST_F(PushHelperTest, OncePerDayPerKindAndText) {
    m_hour = 20;
    EXPECT_TRUE(PushHelper::get().checkPushTask());
    m_clock->advanceSeconds(3600);
    EXPECT_FALSE(PushHelper::get().checkPushTask());  // the same evening
    m_hour = 9;
    m_clock->advanceSeconds(13 * 3600);  // 09:00 the next morning
    EXPECT_TRUE(PushHelper::get().checkPushTask());
    m_hour = 20;
    m_clock->advanceSeconds(11 * 3600);  // the next evening
    EXPECT_TRUE(PushHelper::get().checkPushTask());
    EXPECT_EQ(m_backend->pushes, (std::vector<std::string>{"3,20", "3,9", "3,20"}));
    EXPECT_EQ(PushHelper::get().postedThisRun(), 3);
    EXPECT_EQ(PushHelper::get().lastPosted(3), kEvening + 25 * 3600);
}

TEST_F(PushHelperTest, KindsOutOfRangeAreRefused) {
    EXPECT_FALSE(PushHelper::get().postLocalNotification(0, "x"));
    EXPECT_FALSE(PushHelper::get().postLocalNotification(PushHelper::kMaxKind + 1, "x"));
    EXPECT_TRUE(PushHelper::get().postLocalNotification(PushHelper::kMaxKind, "x"));
    EXPECT_EQ(m_backend->pushes.size(), 1u);
}

TEST_F(PushHelperTest, TimesSurviveARestart) {
    m_hour = 20;
    ASSERT_TRUE(PushHelper::get().checkPushTask());
    EXPECT_EQ(LocalDataUtil::getIOSPushTaskTime(3), kEvening);
    EXPECT_EQ(LocalDataUtil::getObject(StoreKeys::kIOSPush), "3|20");

    // A new run the same evening: the announcement is not repeated.
    PushHelper::get().reset();
    PushHelper::get().setAnnounceSource([this] { return m_hour; });
    PushHelper::get().readTimeFromFile();
    EXPECT_EQ(PushHelper::get().lastPosted(3), kEvening);
    m_clock->advanceSeconds(600);
    EXPECT_FALSE(PushHelper::get().checkPushTask());
    EXPECT_EQ(m_backend->pushes.size(), 1u);

    // A broken record of the newest notification only loses its text.
    LocalDataUtil::setObject(StoreKeys::kIOSPush, "junk", 4);
    PushHelper::get().readTimeFromFile();
    EXPECT_EQ(PushHelper::get().lastPosted(3), kEvening);
    EXPECT_TRUE(PushHelper::get().checkPushTask());  // text unknown: told again
    PushHelper::get().writeTimeToFile();
    EXPECT_EQ(LocalDataUtil::getObject(StoreKeys::kIOSPush), "3|20");
}

}  // namespace
