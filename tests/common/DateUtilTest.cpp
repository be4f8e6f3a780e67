/*
 * Checks the conversion between seconds and local date text, the comparison of calendar days, and
 * the readings taken from the engine clock. Tests that depend on the zone or the current time set
 * them through scoped objects, so the machine's own settings do not matter. Expected times come
 * from utcSeconds() with the zone's offset applied by hand, independently of the code under test.
 */
#include "Classes/common/DateUtil.h"

#include <gtest/gtest.h>

#include <string>

#include "common/ScopedTimeZone.h"
#include "engine/platform/Clock.h"

using fishtest::utcSeconds;

namespace {

// Local time in the fixture's zone (UTC+9, no daylight-saving time).
long local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    // Local time is ahead of UTC, so the offset is subtracted: midnight on 7 March here is 15:00
    // UTC on 6 March.
    return utcSeconds(y, mo, d, h, mi, s) - 9 * 3600;
}

std::string formatTime(long t) {
    char out[DateUtil::kTextSize];
    DateUtil::FormatToTime(t, out);
    return out;
}

std::string formatDay(long t) {
    char out[DateUtil::kTextSize];
    DateUtil::FormatToDay(t, out);
    return out;
}

// Takes a duration in seconds, not a point in time, so the zone plays no part.
std::string formatHour(long s) {
    char out[DateUtil::kTextSize];
    DateUtil::FormatToHour(s, out);
    return out;
}

class DateUtilTest : public ::testing::Test {
protected:
    // In this POSIX notation the sign is reversed: -9 means nine hours ahead of UTC. As a fixture
    // member it is in force before the test body starts.
    fishtest::ScopedTimeZone m_tz{"JST-9"};
};

}  // namespace

TEST_F(DateUtilTest, FormatsLocalTimeWithoutLeadingZerosInTheDate) {
    EXPECT_EQ(formatTime(local(2024, 1, 5, 9, 5, 3)), "2024-1-5 09:05:03");
    EXPECT_EQ(formatTime(local(2024, 12, 31, 23, 59, 59)), "2024-12-31 23:59:59");
    EXPECT_EQ(formatTime(local(2024, 3, 7, 10, 0, 0)), "2024-3-7 10:00:00");
    EXPECT_EQ(formatDay(local(2024, 3, 7, 8, 30)), "2024-3-7");
    // The zone matters: 20:00 UTC on 6 March is already 7 March here.
    EXPECT_EQ(formatDay(utcSeconds(2024, 3, 6, 20)), "2024-3-7");
}

TEST_F(DateUtilTest, SameDateFollowsTheLocalCalendarDay) {
    long lastSecond = local(2024, 3, 7, 23, 59, 59);
    // One second apart but on two dates: the calendar day decides, not the distance in time.
    EXPECT_FALSE(DateUtil::CheckSameDate(lastSecond, lastSecond + 1));
    EXPECT_TRUE(DateUtil::CheckSameDate(local(2024, 3, 7), lastSecond));
    // Same day and month in another year, so the year must be compared too.
    EXPECT_FALSE(DateUtil::CheckSameDate(local(2024, 3, 7), local(2025, 3, 7)));

    engine::ScopedTestClock clock(lastSecond);
    // With one argument the comparison is against the engine clock, which now stands at 23:59:59
    // local time.
    EXPECT_TRUE(DateUtil::CheckSameDate(local(2024, 3, 7, 0, 0, 0)));
    clock->advanceSeconds(1);
    EXPECT_FALSE(DateUtil::CheckSameDate(local(2024, 3, 7, 0, 0, 0)));
    char today[DateUtil::kTextSize];
    DateUtil::GetDay(today);
    EXPECT_STREQ(today, "2024-3-8");
    DateUtil::GetTime(today);
    EXPECT_STREQ(today, "2024-3-8 00:00:00");
}

TEST_F(DateUtilTest, StrToTimeReadsDatesAndDateTimesAsLocalTime) {
    struct Case {
        const char* text;
        long expected;
    };
    const Case cases[] = {
        {"2024-3-7", local(2024, 3, 7)},
        {"2024-3-7 8:30:00", local(2024, 3, 7, 8, 30)},
        {"2024-03-07 23:59:59", local(2024, 3, 7, 23, 59, 59)},
        {"2024-3-7 ", local(2024, 3, 7)},      // nothing after the blank: a date
        {"2024-3-7 8", local(2024, 3, 7, 8)},  // unread fields count 0
    };
    for (const Case& c : cases) {
        unsigned long out = 0;
        // The result is delivered twice, as the return value and through out, and both must agree.
        EXPECT_EQ(DateUtil::StrToTime(c.text, out), c.expected) << c.text;
        EXPECT_EQ(out, static_cast<unsigned long>(c.expected)) << c.text;
    }
}

TEST(DateUtilDstTest, StrToTimeLetsTheZoneDecideDaylightSavingTime) {
    // Central European rules: UTC+1, and UTC+2 from the last Sunday of March to the last Sunday of
    // October.
    fishtest::ScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
    unsigned long out = 0;
    // Noon in July is 10:00 UTC and noon in January 11:00 UTC, so a fixed offset would fail one of
    // the two.
    EXPECT_EQ(DateUtil::StrToTime("2024-7-1 12:00:00", out), utcSeconds(2024, 7, 1, 10));
    EXPECT_EQ(DateUtil::StrToTime("2024-1-1 12:00:00", out), utcSeconds(2024, 1, 1, 11));
    char text[DateUtil::kTextSize];
    DateUtil::FormatToTime(utcSeconds(2024, 7, 1, 10), text);
    EXPECT_STREQ(text, "2024-7-1 12:00:00");
}

TEST(DateUtilFormatTest, FormatToHourWritesAtLeastTwoDigitsPerField) {
    struct Case {
        long seconds;
        const char* text;
    };
    // 3725 is 1 hour, 2 minutes and 5 seconds. Hours do not roll over into days: 360000 seconds
    // give "100:00:00".
    const Case cases[] = {{0, "00:00:00"},      {59, "00:00:59"},    {60, "00:01:00"},
                          {3725, "01:02:05"},   {36000, "10:00:00"}, {86399, "23:59:59"},
                          {360000, "100:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(formatHour(c.seconds), c.text) << c.seconds;
}

TEST(DateUtilClockTest, DeviceReadingsFollowTheEngineClockAndWrapIn32Bits) {
    engine::ScopedTestClock clock(1700000000);
    EXPECT_EQ(DateUtil::GetSystemSecond(), 1700000000);
    // Only the low 32 bits survive, so 2^32 + 5 reads as 5.
    clock->setMilliseconds((std::int64_t{1} << 32) + 5);
    EXPECT_EQ(DateUtil::GetSystemSS(), 5);
    int before = DateUtil::GetSystemSS();
    clock->advanceMilliseconds(250);
    EXPECT_EQ(DateUtil::GetSystemSS() - before, 250);
    // Adding 300 takes the count 200 past 2^31, where a 32-bit int turns negative.
    clock->setMilliseconds((std::int64_t{1} << 31) - 100);
    before = DateUtil::GetSystemSS();
    clock->advanceMilliseconds(300);
    // Unsigned subtraction wraps modulo 2^32 and still gives 300; subtracting the signed values
    // would overflow.
    EXPECT_EQ(static_cast<int>(static_cast<unsigned>(DateUtil::GetSystemSS()) -
                               static_cast<unsigned>(before)),
              300);
}

TEST(DateUtilWebTimeTest, NetworkTimeStaysZeroAndTheCallbackIsOnlyKept) {
    struct Counter : ServerTimeCallback {
        int calls = 0;
        void receiveTimecallback(unsigned long) override { ++calls; }
    } counter;
    engine::ScopedTestClock clock(1700000000);
    EXPECT_EQ(DateUtil::share(), DateUtil::share());
    DateUtil::setCallback(&counter);
    EXPECT_EQ(DateUtil::getCallback(), &counter);
    // Neither three days of clock time nor repeated resets change the zero.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(DateUtil::GetWebTime(), 0);
        clock->advanceSeconds(86400);
        DateUtil::resetWebTime();
    }
    EXPECT_EQ(counter.calls, 0);
    // counter is local to this test, so the stored pointer must be cleared before it goes out of
    // scope.
    DateUtil::setCallback(nullptr);
}
