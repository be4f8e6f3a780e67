// The daily-bonus ladder over sequences of days: the same day, the next
// day, a gap, the wrap after day 7, and records that cannot be right.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "Classes/bonus/dailybonus/rules/DailyBonusLadder.h"

namespace {

// Checks the day arithmetic of DailyBonusLadder with made-up times, so no clock or stored file is
// involved. The step function takes the stored record and the present moment as plain arguments
// and returns the day, the claimed flag and the rewrite flag. One test covers single steps case by
// case; another feeds each answer into the next step to walk past the end of the week.
constexpr long long kHour = 3600;
constexpr long long kDay = 86400;
// Subtracting the remainder of 80000 seconds gives 1699920000, a whole number of days.
constexpr long long kToday = 1700000000 - 1700000000 % kDay;  // a UTC midnight

class DailyBonusLadderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Local dates then change at multiples of 86400, where kToday and the offsets from it
        // expect midnight; tzset makes the C library take up the new zone.
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

TEST_F(DailyBonusLadderTest, RewardsAndTheAdvertisementBonus) {
    const int plain[] = {200, 500, 700, 1000, 1500, 2000, 3000};
    // The advertisement adds a fifth: 200 becomes 240 and 3000 becomes 3600.
    const int withAd[] = {240, 600, 840, 1200, 1800, 2400, 3600};
    for (int day = 0; day < DailyBonusLadder::kDays; ++day) {
        EXPECT_EQ(DailyBonusLadder::reward(day), plain[day]) << day;
        EXPECT_EQ(DailyBonusLadder::adReward(day), withAd[day]) << day;
    }
    // Days count from 0 to 6, and a day outside that range is worth nothing.
    EXPECT_EQ(DailyBonusLadder::reward(-1), 0);
    EXPECT_EQ(DailyBonusLadder::reward(7), 0);
}

TEST_F(DailyBonusLadderTest, DayStepOverStoredRecords) {
    // The expected triple is day, claimed, rewrite. The calendar date decides, not the hours:
    // 23:00 yesterday to 01:00 today is a new day. An unclaimed day still moves on. From a
    // midnight record, 172799 seconds later gives the next day and 172801 starts over at 0, as
    // does a day or flag out of range.
    struct Case {
        const char* what;
        bool exists;
        long long stored;
        int day, claimed;
        long long now;
        DailyBonusState expected;
    } cases[] = {
        {"first open ever", false, 0, 0, 0, kToday + kHour, {0, false, true}},
        {"same day, claimed", true, kToday + kHour, 3, 1, kToday + 20 * kHour, {3, true, false}},
        {"same day, not claimed",
         true,
         kToday + kHour,
         3,
         0,
         kToday + 2 * kHour,
         {3, false, false}},
        {"next day", true, kToday - kDay + 23 * kHour, 2, 1, kToday + kHour, {3, false, true}},
        {"next day, unclaimed yesterday",
         true,
         kToday - kDay,
         2,
         0,
         kToday + kHour,
         {3, false, true}},
        {"claimed day 7, next day",
         true,
         kToday - kDay + kHour,
         6,
         1,
         kToday + kHour,
         {0, false, true}},
        {"a missed day within 48 h",
         true,
         kToday - kDay,
         4,
         1,
         kToday + kDay - 1,
         {5, false, true}},
        {"a gap past 48 h", true, kToday - kDay, 4, 1, kToday + kDay + 1, {0, false, true}},
        {"three days ago",
         true,
         kToday - 3 * kDay + 23 * kHour,
         5,
         1,
         kToday + kHour,
         {0, false, true}},
        {"day out of range", true, kToday + kHour, 9, 1, kToday + 2 * kHour, {0, false, true}},
        {"flag out of range", true, kToday + kHour, 2, 5, kToday + 2 * kHour, {0, false, true}},
    };
    for (const Case& c : cases) {
        const DailyBonusState s =
            DailyBonusLadder::step(c.exists, c.stored, c.day, c.claimed, c.now);
        EXPECT_EQ(s.day, c.expected.day) << c.what;
        EXPECT_EQ(s.claimed, c.expected.claimed) << c.what;
        EXPECT_EQ(s.rewrite, c.expected.rewrite) << c.what;
    }
}

TEST_F(DailyBonusLadderTest, AWeekOfDailyVisitsWalksTheLadderAndWraps) {
    long long stored = kToday + 9 * kHour;
    int day = 0;
    // Nine visits go past the wrap: visit 7 gives day 0 again and visit 9 gives day 2.
    for (int visit = 1; visit <= 9; ++visit) {
        const long long now = stored + kDay;
        const DailyBonusState s = DailyBonusLadder::step(true, stored, day, 1, now);
        EXPECT_EQ(s.day, visit % 7) << visit;
        // Each result becomes the stored record of the next visit.
        day = s.day;
        stored = now;
    }
}

}  // namespace
