/*
 * Checks how a player record travels between a UserScoreStatus in memory and its saved text line
 * of fields joined by '|'. LoadLocalData reads the line, falls back to a starting record when
 * there is none or it is refused, corrects values that are merely out of order, and writes the
 * result back. WriteScore goes the other way and skips the write when no coin change is pending
 * and it is not forced. The tests share state through the local store: they put a line or purchase
 * records there, call the store class, then compare the status, the stored line and the log.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "AccountsFixture.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/server/accounts/PayHelper.h"
#include "Classes/server/accounts/UserScoreStatus.h"
#include "Classes/server/accounts/UserScoreStore.h"
#include "engine/platform/Log.h"

using namespace accounts_test;

namespace {

class UserScoreStoreTest : public AccountsTest {
protected:
    // Reads back what is in the store, not what the status holds, so a test can tell a saved
    // change from one made in memory. The zeroed buffer keeps the result a terminated string.
    std::string storedLine() const {
        char text[kUserScoreLineMax + 1] = {0};
        LocalDataUtil::GetUserScore(text, sizeof(text));
        return text;
    }
    static BuyRecordInfo buyRecord(uint8_t paid, int32_t money) {
        BuyRecordInfo r{};
        std::strcpy(r.szOrderNum, "order");
        r.cbPaid = paid;
        r.nMoney = money;
        return r;
    }
};

// The order on the line is coins, experience, pearls, unlocked multiple, current multiple, VIP
// level, paid money, gift pack. The returned length leaves out the terminator: 12 digits and 7
// separators give 19.
TEST_F(UserScoreStoreTest, SaveLineFormat) {
    UserScoreStatus s{};
    s.lUserScore = 1000;
    s.lUserPearl = 10;
    s.wLockCannon = 1;
    s.wCannon = 1;
    s.lChangeScore = 55;  // not saved
    s.wLastCannon = 20;   // not saved
    char line[kUserScoreLineMax + 1];
    EXPECT_EQ(UserScoreToChar(&s, line, sizeof(line)), 19);
    EXPECT_STREQ(line, "1000|0|10|1|1|0|0|0");

    // 9000000000 does not fit in 32 bits and -7 needs its sign, so the round trip shows that both
    // survive the text form.
    s.lUserScore = 9000000000LL;
    s.lExpression = -7;
    s.nVipLevel = 3;
    s.nPayMoney = 250;
    s.nGiftPack = 1;
    UserScoreToChar(&s, line, sizeof(line));
    UserScoreStatus back{};
    ASSERT_TRUE(CharToUserScore(back, line));
    EXPECT_EQ(back.lUserScore, 9000000000LL);
    EXPECT_EQ(back.lExpression, -7);
    EXPECT_EQ(back.nVipLevel, 3);
    EXPECT_EQ(back.nPayMoney, 250);
    EXPECT_EQ(back.nGiftPack, 1);
    EXPECT_FALSE(CharToUserScore(back, ""));
}

TEST_F(UserScoreStoreTest, FirstLoginGetsTheStartingRecordAndSavesIt) {
    engine::ScopedLogCapture log;
    UserScoreStatus s{};
    EXPECT_EQ(UserScoreStore::LoadLocalData(s), 0);
    EXPECT_EQ(s.lUserScore, 1000);
    EXPECT_EQ(s.lUserPearl, 10);
    EXPECT_EQ(s.wLockCannon, 1);
    EXPECT_EQ(s.wCannon, 1);
    EXPECT_EQ(storedLine(), "1000|0|10|1|1|0|0|0");
    EXPECT_TRUE(log.contains("LoadLocalData:first login"));
    EXPECT_TRUE(log.contains("firstLoginData:userScore=1000;pearl=10"));
    // The flags start false, so finding them true proves the load stored them.
    bool flags[3] = {false, false, false};
    ASSERT_TRUE(LocalDataUtil::getSetUp(flags, 3));
    EXPECT_TRUE(flags[0] && flags[1] && flags[2]);
    EXPECT_FALSE(LocalDataUtil::getGuide());  // no experience yet
}

// Coins, pearls, VIP level, paid money and gift pack below zero become 0, and a current multiple
// of 20 above the unlocked 10 is lowered to 10. The corrected line is also written back.
TEST_F(UserScoreStoreTest, NegativeValuesAndCannonAboveUnlockAreCorrected) {
    LocalDataUtil::SaveUserScore("-5|0|-3|10|20|-1|-9|-2");
    UserScoreStatus s{};
    UserScoreStore::LoadLocalData(s);
    EXPECT_EQ(s.lUserScore, 0);
    EXPECT_EQ(s.lUserPearl, 0);
    EXPECT_EQ(s.wLockCannon, 10);
    EXPECT_EQ(s.wCannon, 10);
    EXPECT_EQ(s.nVipLevel, 0);
    EXPECT_EQ(s.nPayMoney, 0);
    EXPECT_EQ(s.nGiftPack, 0);
    EXPECT_EQ(storedLine(), "0|0|0|10|10|0|0|0");

    LocalDataUtil::SaveUserScore("1|-4|1|1|1|0|0|0");
    UserScoreStore::LoadLocalData(s);
    EXPECT_EQ(s.lExpression, -4);  // experience is left as read
}

// Four fields are the fewest that load. The other four stay 0 and account for the four log
// entries, one per missing field. The line still counts as a saved record, so no starting values
// are given.
TEST_F(UserScoreStoreTest, FourFieldLineLoadsTheRestAsZero) {
    LocalDataUtil::SaveUserScore("500|0|0|5");
    engine::ScopedLogCapture log;
    UserScoreStatus s{};
    UserScoreStore::LoadLocalData(s);
    EXPECT_EQ(s.lUserScore, 500);
    EXPECT_EQ(s.wLockCannon, 5);
    EXPECT_EQ(s.wCannon, 0);
    EXPECT_EQ(s.nVipLevel, 0);
    EXPECT_EQ(s.nPayMoney, 0);
    EXPECT_EQ(s.nGiftPack, 0);
    EXPECT_EQ(log.countContaining("function:CharToUserScore"), 4);
    EXPECT_FALSE(log.contains("first login"));
}

// Small negative amounts are corrected, but a line that fails the format or a range is refused
// whole: the starting record replaces it, and the raw text is kept under kUserScoreRejected.
TEST_F(UserScoreStoreTest, ARecordThatIsNotOneIsKeptAsideLoggedOnceAndReplaced) {
    const char* bad[] = {
        "hello world",
        "5790|10984",                          // too few fields: no multiple
        "99999999999999999999|0|0|1|1|0|0|0",  // saturates 64 bits
        "1000000000000001|0|0|1|1|0|0|0",      // above any amount the game can pay
        "1000|-1000000000000001|0|1|1|0|0|0",
        "1000|0|10|7|1|0|0|0",           // 7 is not on the ladder
        "1000|0|10|0|1|0|0|0",           // no unlocked multiple
        "1000|0|10|70000|1|0|0|0",       // not a 16-bit multiple
        "1000|0|10|1|1|10|0|0",          // VIP level above 9
        "1000|0|10|1|1|0|3000000000|0",  // money beyond 32 bits
        "1000|0|10|1|1|0|0|0|5",         // a ninth field
        "1000|0|10|1|1|0|0|0x",
        "1000||10|1|1|0|0|0",
        " 1000|0|10|1|1|0|0|0",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        // Saving overwrites the record left by the previous pass, and the log capture is new in
        // each pass, so the count of one refusal belongs to this line alone.
        LocalDataUtil::SaveUserScore(line);
        engine::ScopedLogCapture log;
        UserScoreStatus s{};
        UserScoreStore::LoadLocalData(s);
        EXPECT_EQ(s.lUserScore, 1000);  // the first-login values
        EXPECT_EQ(s.lUserPearl, 10);
        EXPECT_EQ(s.wLockCannon, 1);
        EXPECT_EQ(s.wCannon, 1);
        EXPECT_EQ(storedLine(), "1000|0|10|1|1|0|0|0");
        EXPECT_EQ(log.countContaining("refused"), 1);
        EXPECT_EQ(log.countContaining(std::string("saved record \"") + line + "\" refused"), 1);
        char kept[kUserScoreLineMax + 1] = {0};
        LocalDataUtil::getObject(StoreKeys::kUserScoreRejected, kept, sizeof kept);
        EXPECT_STREQ(kept, line);
    }
}

TEST_F(UserScoreStoreTest, RecordsAtTheEdgesOfTheirRangesLoad) {
    // The first two literals have no comma between them and join into a single eight-field line.
    // It sits exactly on the limits: 1000000000000000 loads here, while the test above refuses one
    // more.
    for (const char* line : {"1000000000000000|-1000000000000000|1000000000000000|1000|1000|9|"
                             "2147483647|-2147483648",
                             "0|0|0|1", "5|0|0|2|0|0|0|0"}) {
        SCOPED_TRACE(line);
        LocalDataUtil::SaveUserScore(line);
        engine::ScopedLogCapture log;
        UserScoreStatus s{};
        UserScoreStore::LoadLocalData(s);
        EXPECT_FALSE(log.contains("refused"));
        EXPECT_FALSE(log.contains("first login"));
    }
}

TEST_F(UserScoreStoreTest, ExperienceMarksTheGuideDone) {
    // The 60 in the second field is the experience. A first login has 0 there and leaves the guide
    // undone.
    LocalDataUtil::SaveUserScore("500|60|0|1|1|0|0|0");
    UserScoreStatus s{};
    UserScoreStore::LoadLocalData(s);
    EXPECT_TRUE(LocalDataUtil::getGuide());
}

// The saved line has no paid money, so the load adds up the purchase records: 6 + 30 = 36, which
// gives VIP level 1. Unpaid records and amounts below zero add nothing.
TEST_F(UserScoreStoreTest, OldPurchaseRecordsGiveMoneyAndVip) {
    ASSERT_TRUE(LocalDataUtil::writeBuyRecord(buyRecord(1, 6)));
    ASSERT_TRUE(LocalDataUtil::writeBuyRecord(buyRecord(0, 100)));  // not paid
    ASSERT_TRUE(LocalDataUtil::writeBuyRecord(buyRecord(1, 30)));
    ASSERT_TRUE(LocalDataUtil::writeBuyRecord(buyRecord(1, -4)));  // no money
    LocalDataUtil::SaveUserScore("500|0|0|5|5|0|0|0");
    engine::ScopedLogCapture log;
    UserScoreStatus s{};
    UserScoreStore::LoadLocalData(s);
    EXPECT_EQ(s.nPayMoney, 36);
    EXPECT_EQ(s.nVipLevel, 1);
    EXPECT_TRUE(log.contains("Old Money one money:6"));
    EXPECT_TRUE(log.contains("Old Money one money:30"));
    // The size counts the four stored records, including the two that were skipped in the sum.
    EXPECT_TRUE(log.contains("Old Money size :4,money:36"));

    // A record that already keeps both is left alone.
    LocalDataUtil::SaveUserScore("500|0|0|5|5|3|120|0");
    UserScoreStore::LoadLocalData(s);
    EXPECT_EQ(s.nPayMoney, 120);
    EXPECT_EQ(s.nVipLevel, 3);
}

TEST_F(UserScoreStoreTest, DamagedPurchaseRecordsDoNotOverflowThePaidMoney) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(LocalDataUtil::writeBuyRecord(buyRecord(1, INT32_MAX)));
    // Three times 2147483647 is 6442450941, which does not fit in 32 bits, so the sum stops at the
    // largest int32_t.
    EXPECT_EQ(PayHelper::sumOldPaidMoney(), INT32_MAX);
}

TEST_F(UserScoreStoreTest, WriteScoreOnlyWhenCoinsChangedOrForced) {
    UserScoreStatus s{};
    UserScoreStore::LoadLocalData(s);
    s.lUserScore = 900;  // a shot, say: only the change counter moves
    s.lChangeScore = 0;
    // The decision rests on lChangeScore, not on comparing lUserScore with the saved line: the 900
    // stays unsaved while the counter is 0.
    EXPECT_FALSE(UserScoreStore::WriteScore(s, nullptr, 0));
    EXPECT_EQ(storedLine(), "1000|0|10|1|1|0|0|0");
    s.lChangeScore = -100;
    EXPECT_TRUE(UserScoreStore::WriteScore(s, nullptr, 0));
    // A write clears the counter, so the next unforced call has nothing to save until coins change
    // again.
    EXPECT_EQ(s.lChangeScore, 0);
    EXPECT_EQ(storedLine(), "900|0|10|1|1|0|0|0");
    s.lUserPearl = 4;
    // A pearl change does not move the coin counter, so it needs the forced write.
    EXPECT_TRUE(UserScoreStore::WriteScore(s, nullptr, 1));
    EXPECT_EQ(storedLine(), "900|0|4|1|1|0|0|0");
}

TEST_F(UserScoreStoreTest, WriteScoreSavesTheAccountsToo) {
    FakeHost host;
    host.initContral();
    host.m_contral.GetAccumulate()->lWin = 4242;
    EXPECT_TRUE(UserScoreStore::WriteScore(host.m_status, &host.m_contral, 1));
    char text[FishContral::kAccumulateTextMax + 1] = {0};
    LocalDataUtil::getAccumulate(text, sizeof(text));
    // Compared with the live text and not a literal, so the test does not depend on the format of
    // the accounts.
    EXPECT_EQ(std::string(text), host.m_contral.AccumulateToString());
}

TEST_F(UserScoreStoreTest, UserInfoAndAddUserInfo) {
    UserScoreStatus s{};
    s.lUserScore = 2600;
    s.lExpression = 70;
    s.lUserPearl = 8;
    s.wLockCannon = 100;
    const CMD_S_UserInfo info = UserScoreStore::buildUserInfo(s);
    EXPECT_EQ(info.lScore, 2600);
    EXPECT_EQ(info.lExp, 70);
    EXPECT_EQ(info.lPearl, 8);
    // The status leaves wCannon at 0, so the 50 comes from the coins and not from the saved
    // multiple.
    EXPECT_EQ(info.wCannon, 50);  // 2600 / 50 = 52 -> 50 on the sample ladder
    EXPECT_EQ(info.wUnlockCannon, 100);

    FakeHost host;
    long long coins = 300;
    long long pearls = 5;
    UserScoreStore::addUserInfo(host, coins, pearls);
    EXPECT_EQ(host.m_status.lUserScore, 1300);
    EXPECT_EQ(host.m_status.lUserPearl, 5);
    ASSERT_EQ(host.m_sent.size(), 1u);
    EXPECT_EQ(host.m_sent[0].wSubCmdID, SUB_S_USER_INFO_CHANGED);
    // The message carries no payload; the new totals are found in the status.
    EXPECT_TRUE(host.m_sent[0].bytes.empty());
}

}  // namespace
