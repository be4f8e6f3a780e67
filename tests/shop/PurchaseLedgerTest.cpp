// The order ledger: a confirmed order is credited exactly once, survives a
// death between its answer and its credit, and answers that cannot be
// credited credit nothing with one line.
#include "Classes/shop/rules/PurchaseLedger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Classes/platform/commerce/OrderManager.h"
#include "Classes/platform/commerce/SkuInfoManager.h"
#include "Classes/shop/rules/PayAnswer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

namespace {

// Drives the ledger against a real key-value store and order file in a temporary folder, with a
// lambda in place of the server. An answer is parsed, recorded as owed and later handed to a
// sender by creditRecorded(), which settles it only when the sender accepts. Reopening the same
// folder plays the part of a new process, so a test can stop between recording and crediting. The
// expected balances are worked out from the pack amounts in this catalogue.
constexpr const char* kCatalogue = R"({
 "googlepay": [
  {"name":"coins_s","id":"fish.coin.1","type":"1","price":"0.99","coins":"20000","diamond":"0","breaks":"0"},
  {"name":"coins_l","id":"fish.coin.3","type":"1","price":"9.99","coins":"240000","diamond":"0","breaks":"20"},
  {"name":"pearls_m","id":"fish.pearl.2","type":"2","price":"4.99","coins":"0","diamond":"550","breaks":"10"}],
 "bluepay_Thailand": [
  {"name":"coins_s","id":"bp.th.coin.1","type":"1","thb":"35","coins":"20000","diamond":"0","breaks":"0"}]
})";

class PurchaseLedgerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path comes before the order manager saves, because OrderInfos.dat is written to and
        // read from this folder.
        engine::FileUtils::getInstance().setWritablePath(m_dir.path() + "/");
        engine::UserDefault::resetInstance(m_dir.file("UserDefault.sqlite"));
        // Country 66 selects the Thailand list, which is what makes bp.th.coin.1 known on channel
        // 101.
        ASSERT_TRUE(SkuInfoManager::getInstance().loadFromText(kCatalogue, 66, "payInfo.json"));
        // The order manager is a singleton that outlives a test. Clearing and then saving empties
        // both its memory and its file, so no pending order carries over.
        OrderManager::getInstance().clear();
        OrderManager::getInstance().saveOrdersToFile();
        // Installed last, so lines logged by the set-up stay out of m_log. The lambda captures
        // this, so TearDown must put the old sink back before the fixture goes.
        m_previousSink = engine::setLogSink(
            [this](engine::LogLevel, const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(m_previousSink);
        engine::UserDefault::resetInstance(m_dir.file("closed.sqlite"));
    }

    static PayAnswer answer(const std::string& text) {
        PayAnswer a;
        std::string why;
        // ASSERT_ cannot be used in a function that returns a value, so a bad text is only
        // reported here and the test runs on.
        EXPECT_TRUE(PayAnswer::parse(text, a, why)) << text << ": " << why;
        return a;
    }
    // Stands in for the server: request 115 adds to a stored balance, in the
    // caller's transaction like the server's record save.
    PurchaseLedger::Sender server(bool accept = true) {
        // The balance is written before the reply, so a refusal leaves a write behind that the
        // caller's transaction has to undo. m_iSent counts refused calls too.
        return [this, accept](const LedgerEntry& e) {
            engine::UserDefault& ud = engine::UserDefault::getInstance();
            ud.setStringForKey("coins", std::to_string(coins() + e.coins));
            ud.setStringForKey("pearls", std::to_string(pearls() + e.pearls));
            ++m_iSent;
            return accept;
        };
    }
    static long long coins() {
        return std::atoll(engine::UserDefault::getInstance().getStringForKey("coins", "0").c_str());
    }
    static long long pearls() {
        return std::atoll(
            engine::UserDefault::getInstance().getStringForKey("pearls", "0").c_str());
    }
    // The next process on the same folder.
    void restart() {
        // Only what reached the disk is left after this: the store is reopened on the same file
        // and the orders are read again from theirs.
        engine::UserDefault::resetInstance(m_dir.file("UserDefault.sqlite"));
        OrderManager::getInstance().loadOrdersFromFile();
    }

    fishtest::TempDir m_dir;
    engine::ScopedTestClock m_clock{1700000000};
    std::vector<std::string> m_log;
    engine::LogSink m_previousSink;
    int m_iSent = 0;
};

TEST_F(PurchaseLedgerTest, APaidOrderIsCreditedOnceWhateverTheAnswersRepeat) {
    LedgerEntry e;
    ASSERT_EQ(PurchaseLedger::record(answer("GPA.1,100,fish.coin.3,999,1"), &e),
              PurchaseLedger::RECORDED);
    EXPECT_EQ(e.coins, 288000);  // 240000 with its 20 % bonus
    EXPECT_TRUE(e.coinPack);
    EXPECT_EQ(PurchaseLedger::toCredit(), std::vector<std::string>{"GPA.1"});
    const auto credited = PurchaseLedger::creditRecorded(server());
    ASSERT_EQ(credited.size(), 1u);
    EXPECT_EQ(coins(), 288000);
    EXPECT_TRUE(PurchaseLedger::toCredit().empty());

    // The entry stays in the ledger after its credit, and that is how the repeat is recognised.
    EXPECT_EQ(PurchaseLedger::record(answer("GPA.1,100,fish.coin.3,999,1")),
              PurchaseLedger::DUPLICATE);
    EXPECT_TRUE(PurchaseLedger::creditRecorded(server()).empty());
    EXPECT_EQ(coins(), 288000);
    // A single call shows that the second creditRecorded() did not reach the sender at all, which
    // the unchanged balance alone would not prove.
    EXPECT_EQ(m_iSent, 1);
}

TEST_F(PurchaseLedgerTest, AnOrderRecordedBeforeADeathIsCreditedAtTheNextStart) {
    ASSERT_EQ(PurchaseLedger::record(answer("GPA.7,100,fish.pearl.2,499,1")),
              PurchaseLedger::RECORDED);
    // The process dies here: the credit never ran.
    restart();
    EXPECT_EQ(PurchaseLedger::toCredit(), std::vector<std::string>{"GPA.7"});
    const auto credited = PurchaseLedger::creditRecorded(server());
    ASSERT_EQ(credited.size(), 1u);
    EXPECT_FALSE(credited[0].coinPack);
    EXPECT_EQ(pearls(), 605);  // 550 with 10 %
    // This restart checks that the credited mark was stored along with the balance; if only the
    // balance were, the pearls would be added twice.
    restart();
    EXPECT_TRUE(PurchaseLedger::creditRecorded(server()).empty());
    EXPECT_EQ(pearls(), 605);
}

TEST_F(PurchaseLedgerTest, ACreditTheServerRefusesLeavesNothingAndStaysForLater) {
    ASSERT_EQ(PurchaseLedger::record(answer("GPA.2,100,fish.coin.1,99,1")),
              PurchaseLedger::RECORDED);
    // The stub adds 20000 coins and then refuses, so both the coins and the credited mark must be
    // undone for the retry below to end at 20000 and not 40000.
    EXPECT_TRUE(PurchaseLedger::creditRecorded(server(false)).empty());
    EXPECT_EQ(coins(), 0);  // the half-done write rolled back with the credit
    EXPECT_EQ(PurchaseLedger::toCredit(), std::vector<std::string>{"GPA.2"});
    EXPECT_EQ(PurchaseLedger::creditRecorded(server()).size(), 1u);
    EXPECT_EQ(coins(), 20000);
}

TEST_F(PurchaseLedgerTest, AnswersThatCannotBeCreditedCreditNothingWithOneLine) {
    struct Case {
        const char* text;
        PurchaseLedger::Outcome outcome;
        int lines;
    } cases[] = {
        {"X1,100,fish.coin.99,99,1", PurchaseLedger::UNKNOWN_PRODUCT, 1},
        {"X2,101,fish.coin.1,99,1", PurchaseLedger::UNKNOWN_PRODUCT, 1},  // wrong channel
        {"X3,100,fish.coin.1,99,4", PurchaseLedger::UNKNOWN_ORDER, 1},    // never pending
        {"X4,100,fish.coin.1,99,0", PurchaseLedger::NOT_PAID, 0},
        {"X5,100,fish.coin.1,99,2", PurchaseLedger::NOT_PAID, 0},
        {"X6,100,fish.coin.1,99,3", PurchaseLedger::NOT_PAID, 0},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so the size below counts the lines of one answer. The unpaid
        // statuses 0, 2 and 3 are ordinary results and log nothing.
        m_log.clear();
        EXPECT_EQ(PurchaseLedger::record(answer(c.text)), c.outcome) << c.text;
        EXPECT_EQ(static_cast<int>(m_log.size()), c.lines) << c.text;
    }
    EXPECT_TRUE(PurchaseLedger::toCredit().empty());
    EXPECT_TRUE(PurchaseLedger::creditRecorded(server()).empty());
    EXPECT_EQ(coins(), 0);
}

TEST_F(PurchaseLedgerTest, APendingOrderPaidLaterIsCreditedOnceAndLeavesTheStore) {
    OrderManager& orders = OrderManager::getInstance();
    ASSERT_TRUE(orders.addOrder("BP.9,101,bp.th.coin.1,35,2"));
    // Opened at its end, so tellg() gives the file size: 160 bytes with one order in it. A change
    // in the size of the stored layout shows up here.
    std::ifstream file(m_dir.file("OrderInfos.dat"), std::ios::binary | std::ios::ate);
    EXPECT_EQ(static_cast<long>(file.tellg()), 160);
    EXPECT_EQ(PurchaseLedger::record(answer("BP.9,101,bp.th.coin.1,35,2")),
              PurchaseLedger::NOT_PAID);

    restart();  // the pending order survives in its file
    ASSERT_NE(orders.getOrderByOrderNum("BP.9"), nullptr);
    // Status 4 is accepted only because BP.9 is held as a pending order; X3 in the test above has
    // the same status without one and ends as UNKNOWN_ORDER.
    ASSERT_TRUE(orders.addOrder("BP.9,101,bp.th.coin.1,35,4"));
    EXPECT_EQ(PurchaseLedger::record(answer("BP.9,101,bp.th.coin.1,35,4")),
              PurchaseLedger::RECORDED);
    EXPECT_EQ(PurchaseLedger::creditRecorded(server()).size(), 1u);
    EXPECT_EQ(coins(), 20000);
    EXPECT_EQ(orders.getOrderByOrderNum("BP.9"), nullptr);
    restart();
    EXPECT_EQ(orders.getOrderByOrderNum("BP.9"), nullptr);
    // The pending order is gone by now, yet the result is DUPLICATE and not UNKNOWN_ORDER: an
    // order already in the ledger is recognised even when the order manager no longer holds it.
    EXPECT_EQ(PurchaseLedger::record(answer("BP.9,101,bp.th.coin.1,35,4")),
              PurchaseLedger::DUPLICATE);
    EXPECT_EQ(coins(), 20000);
}

}  // namespace
