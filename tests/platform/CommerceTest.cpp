/*
 * Checks the product catalogue and the pending-order store, both reached through shared instances
 * that keep state between calls. The catalogue test loads one JSON text several times, and each
 * load replaces what the lookups by index, id and channel see. The order test follows one pending
 * order from memory to disk, back through a reload, and on to its removal.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/platform/commerce/OrderManager.h"
#include "Classes/platform/commerce/SkuInfoManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "support/TempDir.h"

namespace {

// The coin amounts 100000 and 100001 sit on either side of the step from the first coin picture to
// the second.
const char* kCatalogue = R"({
  "googlepay": [
    {"name":"coins_s","id":"fish.coin.1","type":"1","price":"0.99","coins":"100000","diamond":"0","breaks":"20"},
    {"name":"coins_m","id":"fish.coin.2","type":"1","price":"4.99","coins":"100001","diamond":"0","breaks":"0"},
    {"name":"pearls_l","id":"fish.pearl.3","type":"2","price":"19.99","coins":"0","diamond":"2400","breaks":"10"}
  ],
  "bluepay_Thailand": [ {"name":"coins_s","id":"bp.th.coin.1","type":"1","thb":"35","coins":"20000","diamond":"0","breaks":"0"} ]
})";

}  // namespace

TEST(SkuInfoManagerTest, ProductsCreditWithTheirBonusAndPickTheirPicture) {
    auto& m = SkuInfoManager::getInstance();
    ASSERT_TRUE(m.loadFromText(kCatalogue, 66, "test"));
    const SkuInfo* s = m.getSkuInfoByIndex(0, 100);
    ASSERT_NE(s, nullptr);
    // The bonus is a percentage: 100000 coins with breaks 20 give 120000, and below 2400 pearls
    // with breaks 10 give 2640.
    EXPECT_EQ(s->creditedCoins(), 120000);
    EXPECT_EQ(s->pictureName(), "coin1.png");
    EXPECT_EQ(m.getSkuInfoByIndex(1, 100)->pictureName(), "coin2.png");
    const SkuInfo* p = m.getSkuInfoByID("fish.pearl.3", 100);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->creditedPearls(), 2640);
    EXPECT_EQ(p->pictureName(), "diamond2.png");
    ASSERT_EQ(m.list(101).size(), 1u);
    EXPECT_EQ(m.list(101)[0].price, "35");
    // Ids are looked up within one channel, so a product of channel 100 is not found under 101.
    EXPECT_EQ(m.getSkuInfoByID("fish.coin.1", 101), nullptr);

    engine::ScopedLogCapture capture;
    // Three products take indices 0 to 2, so 3 is the first one out of range.
    EXPECT_EQ(m.getSkuInfoByIndex(3, 100), nullptr);
    EXPECT_TRUE(capture.contains("function:getSkuInfoByIndex"));

    ASSERT_TRUE(m.loadFromText(kCatalogue, 1, "test"));
    EXPECT_TRUE(m.list(101).empty());
    EXPECT_FALSE(m.loadFromText("{not json", 66, "broken.json"));
    // A failed load leaves the lists empty instead of keeping the previous catalogue.
    EXPECT_TRUE(m.list(100).empty());
    // Nesting past the parser's limit is a bad catalogue, not a throw.
    ASSERT_TRUE(m.loadFromText(kCatalogue, 66, "test"));
    EXPECT_FALSE(m.loadFromText(std::string(5000, '['), 66, "deep.json"));
    EXPECT_TRUE(m.list(100).empty());
}

TEST(OrderManagerTest, PendingOrdersAreStoredAsRecordsAndSurviveReloading) {
    fishtest::TempDir dir;
    auto& fu = engine::FileUtils::getInstance();
    // The writable path is shared by the whole process, so it is put back at the end.
    std::string saved = fu.getWritablePath();
    fu.setWritablePath(dir.path());
    engine::ScopedTestClock clock(1700000000);
    auto& om = OrderManager::getInstance();
    om.clear();

    ASSERT_TRUE(om.addOrder("GPA.1,100,fish.coin.1,99,1"));
    EXPECT_TRUE(om.orders().empty());  // paid at once: nothing pending
    ASSERT_TRUE(om.addOrder("GPA.2,101,bp.th.coin.1,35,2"));
    EXPECT_EQ(om.currentOrder().iStatus, 2);
    EXPECT_EQ(om.currentOrder().lTime, 1700000000);
    EXPECT_STREQ(om.currentOrder().szKind, "Gift");
    // One record takes 160 bytes, so the order paid at once left nothing in the file.
    EXPECT_EQ(std::filesystem::file_size(dir.file("OrderInfos.dat")), 160u);

    // Clearing empties memory but not the file, so the order found next must come from disk.
    om.clear();
    ASSERT_TRUE(om.loadOrdersFromFile());
    ASSERT_NE(om.getOrderByOrderNum("GPA.2"), nullptr);
    EXPECT_EQ(om.getOrderByOrderNum("GPA.2")->iChannel, 101);

    // The later answer for the pending order: it becomes current; the screen
    // credits it and removes the stored record.
    ASSERT_TRUE(om.addOrder("GPA.2,101,bp.th.coin.1,35,4"));
    EXPECT_TRUE(om.removeOrder("GPA.2"));
    // Removing the last order leaves an empty file in place; file_size would throw if it were
    // gone.
    EXPECT_EQ(std::filesystem::file_size(dir.file("OrderInfos.dat")), 0u);
    EXPECT_FALSE(om.addOrder("only,three,fields"));
    fu.setWritablePath(saved);
}
