/*
 * Checks that values written to the local store come back unchanged, using a new user-defaults
 * file in a temporary folder for each test. Text goes through Base64 on the way in and out, so the
 * tests compare the getter's result with the encoded text that raw() finds under the key. Small
 * records join their fields with "|", while the sound level and the two flags are typed values
 * that skip Base64. Buy records take a separate path and are appended as binary to a file in the
 * same folder.
 */
#include "Classes/common/LocalDataUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "Classes/common/DateUtil.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/common/Tools.h"
#include "common/ScopedTimeZone.h"
#include "common/StoreFixture.h"
#include "engine/platform/Clock.h"

using LocalDataUtilTest = fishtest::StoreFixture;

TEST_F(LocalDataUtilTest, ValuesAreStoredAsBase64AndSurviveAnyLength) {
    // The first values have 0, 1, 2 and 3 bytes, which covers every Base64 padding case. The last
    // one carries a tab, "=" and "|", which must pass as plain data.
    for (const char* value : {"", "1", "12", "123", "1000|0|20|1|1|0|0|0", "a\tb=c|d"}) {
        ASSERT_TRUE(LocalDataUtil::SaveUserScore(value));
        char buffer[256];
        // Filling the buffer with "x" makes a missing terminator show, since the string would then
        // run on into the filler.
        std::memset(buffer, 'x', sizeof(buffer));
        int n = LocalDataUtil::GetUserScore(buffer, sizeof(buffer));
        EXPECT_EQ(n, static_cast<int>(std::strlen(value)));
        EXPECT_STREQ(buffer, value);
    }
    LocalDataUtil::SaveUserScore("1|1|1");
    // Five bytes encode as one full group of three and a rest of two, hence eight characters with
    // a single "=".
    EXPECT_EQ(raw(StoreKeys::kUserScoreStatus), "MXwxfDE=");
    LocalDataUtil::SaveUserScore("");
    EXPECT_EQ(raw(StoreKeys::kUserScoreStatus), "");  // an empty value, not a missing key
}

TEST_F(LocalDataUtilTest, AMissingKeyReadsEmptyAndZero) {
    char buffer[32];
    // The filler proves that a missing key still writes an empty string into the buffer and does
    // not leave it as it was.
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(LocalDataUtil::getDailyBonus(buffer, sizeof(buffer)), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(LocalDataUtil::getCompareNum(), 0);
    EXPECT_EQ(LocalDataUtil::getLowReceive(), 0);
    EXPECT_EQ(LocalDataUtil::getInstallTime(), 0);
    EXPECT_EQ(LocalDataUtil::getDayReceiveCount(), 0);
}

TEST_F(LocalDataUtilTest, AValueLongerThanTheCallersBufferIsCutToIt) {
    std::string longValue(300, 'L');
    LocalDataUtil::setLockScene(255, longValue);
    // Heap buffer of exactly 32 bytes: a write past it is caught by the sanitizer.
    std::vector<char> buffer(32, 'x');
    // The size includes the terminator, so 32 bytes take 31 characters, and the result is the
    // copied length, not the stored 300.
    int n = LocalDataUtil::getLockScene(255, buffer.data(), buffer.size());
    EXPECT_EQ(n, 31);
    EXPECT_EQ(std::string(buffer.data()), std::string(31, 'L'));
    // Only the caller's copy is cut; the store still holds the whole value. With a size of 0 there
    // is no room even for the terminator, and the call returns 0.
    EXPECT_EQ(LocalDataUtil::getObject("__DATA_KEY_LOCKSENCE_TOLL255__"), longValue);
    EXPECT_EQ(LocalDataUtil::getObject("__DATA_KEY_LOCKSENCE_TOLL255__", buffer.data(), 0), 0);
}

TEST_F(LocalDataUtilTest, FormattedKeysAreWrittenExactly) {
    LocalDataUtil::setEveryTask(255, "t");
    LocalDataUtil::setIOSPushTaskTime(3, 1700000000L);
    LocalDataUtil::setPayJson("coin_pack_1", "p");
    LocalDataUtil::setAdvice(7u, "a");
    LocalDataUtil::setIOSData("ord1", "i");
    LocalDataUtil::setOrderNum("ord1", "o");
    LocalDataUtil::setEveryTaskReceiveDate(-5);
    // The key texts are spelled out because saved data is found only under the same spelling: a
    // changed prefix or suffix would lose what players have stored. Note that the push time key
    // ends with its number, while the others that take an index or name close with "__".
    EXPECT_EQ(raw("__DATA_KEY_EVERYTASK_INDEX255__"), "dA==");
    EXPECT_EQ(raw("__DATA_KEY_IOS_PUSH_TASK_TIME__3"), "MTcwMDAwMDAwMA==");
    EXPECT_NE(raw("__DATA_KEY_PAY_JSON__coin_pack_1"), "<absent>");
    EXPECT_NE(raw("__DATA_KEY_ADVICE_7__"), "<absent>");
    EXPECT_NE(raw("__DATA_KEY_IOSDATA_ord1__"), "<absent>");
    EXPECT_NE(raw("__DATA_KEY_ORDERNUMord1__"), "<absent>");
    EXPECT_EQ(LocalDataUtil::getIOSPushTaskTime(3), 1700000000L);
    EXPECT_EQ(LocalDataUtil::getEveryTaskReceiveDate(), -5);
}

TEST_F(LocalDataUtilTest, KeysBuiltFromLongNamesStayDistinctAndIntact) {
    // Order names longer than any fixed key buffer must neither overflow nor
    // collide once cut.
    std::string a(200, 'a'), b = std::string(200, 'a') + "b";
    // The two names agree in their first 200 characters, so a key cut anywhere within them would
    // be the same for both, and the second save would overwrite the first.
    LocalDataUtil::setIOSData(a, "first");
    LocalDataUtil::setIOSData(b, "second");
    char buffer[60] = {};
    LocalDataUtil::getIOSData(a, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "first");
    LocalDataUtil::getIOSData(b, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "second");
    EXPECT_NE(raw("__DATA_KEY_IOSDATA_" + a + "__"), "<absent>");
}

TEST_F(LocalDataUtilTest, SetUpNeedsExactlyNMinusOneSeparators) {
    struct Case {
        const char* stored;
        int n;
        bool ok;
        bool flags[4];
    };
    const Case cases[] = {
        {"1|0|1", 3, true, {true, false, true, true}},
        {"0|0|0", 3, true, {false, false, false, true}},
        {"1|0", 3, false, {false, true, false, true}},      // untouched
        {"1|0|1|1", 3, false, {false, true, false, true}},  // untouched
        {"1|1|0|1", 4, true, {true, true, false, true}},    // only three are filled
        {"", 3, false, {false, true, false, true}},
    };
    for (const Case& c : cases) {
        LocalDataUtil::setObject(StoreKeys::kSetUp, c.stored, std::strlen(c.stored));
        // The array is set back to this pattern in each round. A refused record must leave it as
        // it is, and when n is 3 the fourth flag must stay true, which shows that nothing is
        // written past n.
        bool flags[4] = {false, true, false, true};
        EXPECT_EQ(LocalDataUtil::getSetUp(flags, c.n), c.ok) << c.stored;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(flags[i], c.flags[i]) << c.stored << " flag " << i;
    }
    // Writing joins n flags with n - 1 separators, the form that getSetUp accepts for the same n.
    const bool on[3] = {true, false, true};
    LocalDataUtil::setSetUp(on, 3);
    EXPECT_EQ(LocalDataUtil::getObject(StoreKeys::kSetUp), "1|0|1");
}

TEST_F(LocalDataUtilTest, TypedValuesHaveTheirDefaultsAndSkipBase64) {
    EXPECT_FLOAT_EQ(LocalDataUtil::getSoundValue(), 5.0f);
    EXPECT_FALSE(LocalDataUtil::getGuide());
    EXPECT_FALSE(LocalDataUtil::getIOSReview());
    LocalDataUtil::setSoundValue(0.5f);
    LocalDataUtil::SaveGuide();
    EXPECT_FLOAT_EQ(LocalDataUtil::getSoundValue(), 0.5f);
    EXPECT_TRUE(LocalDataUtil::getGuide());
    EXPECT_FALSE(LocalDataUtil::getIOSReview());  // the tutorial does not pay the review
    // Reading the flag straight from the store as a bool shows that it is kept under its own type
    // and not as encoded text.
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey(StoreKeys::kGuide, false));
}

TEST_F(LocalDataUtilTest, ReviewFlagHasItsOwnTypedKey) {
    // The flag is set and then cleared again, so unlike the tutorial flag it can go back to false.
    LocalDataUtil::setIOSReview(true);
    EXPECT_TRUE(LocalDataUtil::getIOSReview());
    EXPECT_FALSE(LocalDataUtil::getGuide());  // nor does the review finish the tutorial
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey(StoreKeys::kIOSReview, false));
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey(StoreKeys::kGuide, false));
    LocalDataUtil::setIOSReview(false);
    EXPECT_FALSE(LocalDataUtil::getIOSReview());
}

TEST_F(LocalDataUtilTest, InstallTimeIsWrittenOnce) {
    EXPECT_TRUE(LocalDataUtil::setInstallTime(1700000000L));
    // The later time is refused with false and the first one stays, so calling this at every start
    // is harmless.
    EXPECT_FALSE(LocalDataUtil::setInstallTime(1800000000L));
    EXPECT_EQ(LocalDataUtil::getInstallTime(), 1700000000L);
}

TEST_F(LocalDataUtilTest, SmallRecordsAndTheirDefaults) {
    // Starting from -1 shows that the zeros come from the call itself when no record exists.
    int budget = -1, played = -1;
    LocalDataUtil::getJinchanInfo(budget, played);
    EXPECT_EQ(budget, 0);
    EXPECT_EQ(played, 0);
    LocalDataUtil::setJinchanInfo(5000, 3);
    LocalDataUtil::getJinchanInfo(budget, played);
    EXPECT_EQ(budget, 5000);
    EXPECT_EQ(played, 3);
    EXPECT_EQ(LocalDataUtil::getObject(StoreKeys::kJinchanInfo), "5000|3");

    EXPECT_TRUE(LocalDataUtil::getWordCupClose());  // absent reads as closed
    LocalDataUtil::setWordCupClose(false);
    EXPECT_FALSE(LocalDataUtil::getWordCupClose());

    LocalDataUtil::setCompareNum(41);
    EXPECT_EQ(LocalDataUtil::getCompareNum(), 41);
}

TEST_F(LocalDataUtilTest, DayCounterRestartsAfterLocalMidnight) {
    // In a POSIX zone text the sign counts westward, so "JST-9" is nine hours ahead of UTC.
    fishtest::ScopedTimeZone tz("JST-9");
    // 7 March 2024, 23:59:00 local time.
    engine::ScopedTestClock clock(fishtest::utcSeconds(2024, 3, 7, 23, 59, 0) - 9 * 3600);
    EXPECT_EQ(LocalDataUtil::addDayReceiveCount(), 1);
    EXPECT_EQ(LocalDataUtil::addDayReceiveCount(), 2);
    EXPECT_EQ(LocalDataUtil::getDayReceiveCount(), 2);

    clock->advanceSeconds(59);  // 23:59:59, still the same day
    EXPECT_EQ(LocalDataUtil::getDayReceiveCount(), 2);
    clock->advanceSeconds(1);  // 00:00:00 of the next day
    // The count of 2 belongs to the day before, so it reads as 0 even before anything new is
    // added, and the next add starts again at 1.
    EXPECT_EQ(LocalDataUtil::getDayReceiveCount(), 0);
    EXPECT_EQ(LocalDataUtil::addDayReceiveCount(), 1);
    // The record is the count and the clock's time in seconds, here exactly local midnight. The
    // time is what lets a later read tell whether the count is still today's.
    EXPECT_EQ(LocalDataUtil::getObject(StoreKeys::kDayReceiveCount),
              "1|" + std::to_string(clock->nowSeconds()));
}

TEST_F(LocalDataUtilTest, BuyRecordsAppendAndReadBackWholeRecordsOnly) {
    std::vector<BuyRecordInfo> list;
    // With no file yet the read reports false, which is different from a file that holds records.
    EXPECT_FALSE(LocalDataUtil::readFileBuyRecord(list));

    // The braces zero both structs, so the order number that b never sets is written as an empty
    // string and not as stray bytes.
    BuyRecordInfo a{}, b{};
    std::strcpy(a.szOrderNum, "order-1");
    a.cbPaid = 1;
    a.nMoney = 6;
    b.cbPaid = 0;
    b.nMoney = 30;
    ASSERT_TRUE(LocalDataUtil::writeBuyRecord(a));
    ASSERT_TRUE(LocalDataUtil::writeBuyRecord(b));
    {
        // Append mode keeps the two records in place and puts four loose bytes after them, too few
        // for a third.
        std::ofstream tail(m_dir.file("buyrecord.dat"), std::ios::binary | std::ios::app);
        tail.write("torn", 4);  // a record cut short by a crash
    }
    ASSERT_TRUE(LocalDataUtil::readFileBuyRecord(list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_STREQ(list[0].szOrderNum, "order-1");
    EXPECT_EQ(list[0].nMoney, 6);
    EXPECT_EQ(list[1].nMoney, 30);

    std::ifstream in(m_dir.file("buyrecord.dat"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each record takes 52 bytes, and the torn four stay in the file because reading skips them
    // without trimming.
    ASSERT_EQ(bytes.size(), 2 * 52u + 4);
    // These offsets pin the layout on disk: cbPaid at 33 and the lowest byte of nMoney at 36, so
    // the second record's money is at 52 + 36 = 88. A changed struct would still write and read
    // back consistently, but files already on players' devices would no longer fit; only this
    // check shows it.
    EXPECT_EQ(bytes[33], 1);
    EXPECT_EQ(bytes[36], 6);
    EXPECT_EQ(bytes[52 + 36], 30);
}
