// The day-keyed records of the start screen: the 60-second timer steps, the
// streak rule and the daily-bonus offer of the start screen (once per run).
#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/shell/screens/DailyRecords.h"
#include "Classes/shell/screens/LogonLayer.h"
#include "ShellFixture.h"

namespace fishtest {
namespace {

constexpr long long kHour = 3600;
constexpr long long kDay = 86400;
// Local midnight (UTC in the tests) that starts kNow's day.
constexpr long long kNowSeconds = 1700000000;  // the fixture's clock
constexpr long long kToday = kNowSeconds - kNowSeconds % kDay;

class DailyRecordsTest : public ShellTest {};

TEST_F(DailyRecordsTest, ParseNeedsThreeNumbers) {
    EXPECT_FALSE(DailyRecords::parse("").exists);
    EXPECT_FALSE(DailyRecords::parse("12,3").exists);
    EXPECT_FALSE(DailyRecords::parse("x,1,1").exists);
    const DayRecord r = DailyRecords::parse("1700000000,6,1");
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(r.lTime, 1700000000);
    EXPECT_EQ(r.a, 6);
    EXPECT_EQ(r.b, 1);
}

TEST_F(DailyRecordsTest, RecordsOutsideTheirMeaningAreNoRecord) {
    // Parsed strictly: junk after a number or an overflow is not a number.
    for (const char* text : {"1700000000,2,1x", "99999999999999999999,1,1", "1700000000,1,",
                             "1700000000,99999999999,1", "-5,1,1", "1700000000 ,1,1"}) {
        EXPECT_FALSE(DailyRecords::parse(text).exists) << text;
    }
    // Whole numbers, but a streak day or a flag the ladder does not have.
    engine::ScopedLogCapture log;
    for (const char* text : {"1700000000,7,0", "1700000000,-1,0", "1700000000,3,2"}) {
        LocalDataUtil::setDailyBonus(text);
        EXPECT_FALSE(DailyRecords::loadDailyBonus().exists) << text;
        EXPECT_GE(DailyRecords::nextStreakDay(DailyRecords::loadDailyBonus(), kNow), 0) << text;
    }
    EXPECT_EQ(log.countContaining("is not one (day 0..6, flag 0/1): starting over"), 6);
    LocalDataUtil::setShareTimes("1700000000,5,1");
    EXPECT_FALSE(DailyRecords::loadShare().exists);
}

TEST_F(DailyRecordsTest, StreakDayAfterADayChange) {
    struct Case {
        long long stored;
        int day;
        long long now;
        int expected;
    } cases[] = {
        {kToday - kDay + 10 * kHour, 2, kToday + kHour, 3},  // next day: one more
        {kToday - kDay + 10 * kHour, 6, kToday + kHour, 0},  // day 6 wraps to 0
        {kToday - kDay, 3, kToday + kDay - 1, 4},  // 2 days minus 1 s after the stored day began
        {kToday - kDay, 3, kToday + kDay + 1, 0},  // more than two days: streak lost
        {kToday - 3 * kDay + 23 * kHour, 4, kToday + kHour, 0},  // three days ago
    };
    for (const Case& c : cases) {
        DayRecord r;
        r.exists = true;
        r.lTime = c.stored;
        r.a = c.day;
        EXPECT_EQ(DailyRecords::nextStreakDay(r, c.now), c.expected) << c.stored << " " << c.day;
    }
}

TEST_F(DailyRecordsTest, TimerStepWritesAFirstRecordAndMovesOnAtTheDayChange) {
    int posted = 0;
    engine::NotificationCenter::getInstance().addObserver(this, "update_daily_bonus_info",
                                                          [&](engine::Ref*) { ++posted; });
    EXPECT_FALSE(DailyRecords::advanceDailyBonus(kNow));
    DayRecord r = DailyRecords::loadDailyBonus();
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(r.lTime, kNow);
    EXPECT_EQ(r.a, 0);
    EXPECT_EQ(r.b, 0);
    // Claimed on day 6 earlier today: nothing changes until midnight.
    DailyRecords::saveDailyBonus(kToday + 60, 6, 1);
    EXPECT_FALSE(DailyRecords::advanceDailyBonus(kNow));
    EXPECT_EQ(DailyRecords::loadDailyBonus().b, 1);
    // The next day: day 0 again (wrap), not claimed, and the popup is told.
    EXPECT_TRUE(DailyRecords::advanceDailyBonus(kToday + kDay + 5));
    r = DailyRecords::loadDailyBonus();
    EXPECT_EQ(r.lTime, kToday + kDay + 5);
    EXPECT_EQ(r.a, 0);
    EXPECT_EQ(r.b, 0);
    EXPECT_EQ(posted, 1);
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

TEST_F(DailyRecordsTest, ShareRecordResetsBothFlagsOnANewDay) {
    int posted = 0;
    engine::NotificationCenter::getInstance().addObserver(this, "update_share_bonus_times",
                                                          [&](engine::Ref*) { ++posted; });
    EXPECT_FALSE(DailyRecords::advanceShare(kNow));
    EXPECT_EQ(DailyRecords::loadShare().a, 1);
    DailyRecords::saveShare(kNow, 0, 0);
    EXPECT_FALSE(DailyRecords::advanceShare(kNow + 60));
    EXPECT_EQ(DailyRecords::loadShare().a, 0);
    EXPECT_TRUE(DailyRecords::advanceShare(kToday + kDay));
    const DayRecord r = DailyRecords::loadShare();
    EXPECT_EQ(r.a, 1);
    EXPECT_EQ(r.b, 1);
    EXPECT_EQ(posted, 1);
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

TEST_F(DailyRecordsTest, GlobalTimersRunOnTheDirectorEverySixtySeconds) {
    GlobalTimer::getInstance()->start();
    EXPECT_EQ(LocalDataUtil::getObject(StoreKeys::kDailyBonus), "");
    step(59.5, 0.5f);
    EXPECT_FALSE(DailyRecords::loadDailyBonus().exists);
    step(1.0, 0.5f);
    EXPECT_TRUE(DailyRecords::loadDailyBonus().exists);
    EXPECT_TRUE(DailyRecords::loadShare().exists);
}

// The start screen offers the popup 1.5 s after it is built, once per run.
class DailyBonusOfferTest : public ShellTest {
protected:
    int showStartScreen() {
        int opened = 0;
        ShellHooks::get().openDailyBonus = [&opened](engine::Scene*) { ++opened; };
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(LogonLayer::create());
        engine::Director::getInstance().runWithScene(scene);
        step(1.4);
        EXPECT_EQ(opened, 0);
        step(0.2);
        ShellHooks::get().openDailyBonus = nullptr;
        return opened;
    }
};

TEST_F(DailyBonusOfferTest, ClaimedElevenHoursAgoIsNotOffered) {
    DailyRecords::saveDailyBonus(kNow - 11 * kHour, 2, 1);
    EXPECT_EQ(showStartScreen(), 0);
    EXPECT_FALSE(GameGlobal::getInstance()->m_bDailyBonusShown);
}

TEST_F(DailyBonusOfferTest, ClaimedThirteenHoursAgoIsOfferedOncePerRun) {
    DailyRecords::saveDailyBonus(kNow - 13 * kHour, 2, 1);
    EXPECT_EQ(showStartScreen(), 1);
    EXPECT_TRUE(GameGlobal::getInstance()->m_bDailyBonusShown);
    // Coming back to the start screen in the same run: not again.
    EXPECT_EQ(showStartScreen(), 0);
}

TEST_F(DailyBonusOfferTest, NoRecordOrUnclaimedIsOffered) {
    EXPECT_TRUE(DailyRecords::dailyBonusDue(DayRecord{}, kNow));
    DayRecord unclaimed = DailyRecords::parse("1700000000,3,0");
    EXPECT_TRUE(DailyRecords::dailyBonusDue(unclaimed, kNow));
    EXPECT_EQ(showStartScreen(), 1);
}

}  // namespace
}  // namespace fishtest
