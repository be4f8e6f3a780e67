// Purchases answered in a level: credited through the level's own request
// 115, shown on the score display, once per order, and only while the level
// is shown.
#include <gtest/gtest.h>

#include "Classes/core/CMD_Fish.h"
#include "Classes/core/CMD_Requests.h"
#include "Classes/platform/commerce/OrderManager.h"
#include "Classes/platform/commerce/SkuInfoManager.h"
#include "Classes/shell/popup/LoadingAlertLayer.h"
#include "Classes/shell/popup/PopupIds.h"
#include "Classes/shop/rules/PurchaseFlow.h"
#include "Classes/shop/rules/PurchaseLedger.h"
#include "Classes/shop/screen/QuickPayPopup.h"
#include "Classes/shop/screen/ShopLayer.h"
#include "Classes/view/popups/GamePopups.h"
#include "LevelFixture.h"

namespace viewtest {
namespace {

// Feeds pay answers as text to ShopLayer::onPayCallback and follows them to the level's request,
// the server's coins, the score display and the purchase ledger. The amounts expected are those of
// the small price list loaded in SetUp. Each answer is followed by step, so that frames pass
// before the results are checked. The last test leaves payment aside and opens popups by number.
class LevelPurchasesTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        ASSERT_TRUE(SkuInfoManager::getInstance().loadFromText(
            R"({"googlepay":[{"name":"coins_s","id":"fish.coin.1","type":"1","price":"0.99",
                "coins":"20000","diamond":"0","breaks":"0"},
               {"name":"pearls_m","id":"fish.pearl.2","type":"2","price":"4.99",
                "coins":"0","diamond":"550","breaks":"10"}]})",
            1, "payInfo.json"));
        OrderManager::getInstance().clear();
        PurchaseFlow::getInstance().reset();
        // Turns a payment result into a pay_result notification; set after the base SetUp has
        // cleared the notification centre and after the flow's own reset.
        PurchaseFlow::getInstance().setResultHook(
            [] { engine::NotificationCenter::getInstance().postNotification("pay_result"); });
    }
    void TearDown() override {
        // Done before the base TearDown, while the level and its server are still there.
        PurchaseFlow::getInstance().reset();
        LevelTest::TearDown();
    }
    void step(double seconds) {
        // Runs whole frames until the time is covered: 0.6 s takes at least 36 of them.
        for (double t = 0; t < seconds; t += 1.0 / 60.0)
            engine::Director::getInstance().stepFrame(1.f / 60.f);
    }
};

TEST_F(LevelPurchasesTest, APaidAnswerIsCreditedThroughTheLevelOnce) {
    const long long coins = m_level->getServer()->getRealScore();
    LoadingAlertLayer::showOnRunningScene();
    // L1 is the order looked up in the ledger below, and 99 comes back as lMoney.
    ShopLayer::onPayCallback("L1,100,fish.coin.1,99,1");
    step(0.6);
    const auto pays = Of(SUB_C_PAY_SUCCESS);
    ASSERT_EQ(pays.size(), 1u);
    const auto pay = Read<CMD_C_PaySuccess>(pays[0].bytes);
    EXPECT_STREQ(pay.szProduct, "fish.coin.1");
    // The 20000 coins and no pearls are the price-list entry of fish.coin.1.
    EXPECT_EQ(pay.lScore, 20000);
    EXPECT_EQ(pay.lPearl, 0);
    EXPECT_EQ(pay.lMoney, 99);
    EXPECT_EQ(m_level->getServer()->getRealScore(), coins + 20000);
    EXPECT_EQ(GameViewLayer::getScore(), coins + 20000);  // the display follows
    EXPECT_EQ(m_scene->getChildByTag(PopupTags::kBlocking), nullptr);
    EXPECT_NE(m_scene->getChildByTag(PopupTags::kMessage), nullptr);
    LedgerEntry e;
    ASSERT_TRUE(PurchaseLedger::find("L1", e));
    EXPECT_TRUE(e.credited);

    ShopLayer::onPayCallback("L1,100,fish.coin.1,99,1");  // answered again
    step(0.6);
    EXPECT_EQ(Of(SUB_C_PAY_SUCCESS).size(), 1u);
    EXPECT_EQ(m_level->getServer()->getRealScore(), coins + 20000);
}

TEST_F(LevelPurchasesTest, ALevelThatIsNoLongerShownLeavesTheCreditForLater) {
    // From here the test reads only the recorded requests and the ledger, not m_scene or m_level,
    // which the swap may have released.
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    step(0.1);
    ShopLayer::onPayCallback("L2,100,fish.pearl.2,499,1");
    step(0.6);
    EXPECT_TRUE(Of(SUB_C_PAY_SUCCESS).empty());
    EXPECT_EQ(PurchaseLedger::toCredit(), std::vector<std::string>{"L2"});
}

TEST_F(LevelPurchasesTest, PopupNumbersOpenTheShopAndTheQuickPayOffer) {
    registerGamePopups();
    // Null does not mean failure for this number: the shop is found on the scene by its tag.
    EXPECT_EQ(PopupLayer::createByID(POPUP_SHOP, m_scene), nullptr);  // a layer on the scene
    engine::Node* shop = m_scene->getChildByTag(ShopLayer::kTag);
    ASSERT_NE(dynamic_cast<ShopLayer*>(shop), nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), ShopLayer::kZOrder);
    PopupLayer::createByID(POPUP_SHOP, m_scene);  // only one at a time
    int shops = 0;
    // Counted over the children, because a lookup by tag would not show a second shop.
    for (engine::Node* child : m_scene->getChildren()) shops += child->getTag() == ShopLayer::kTag;
    EXPECT_EQ(shops, 1);
    auto* quick = dynamic_cast<QuickPayPopup*>(PopupLayer::createByID(POPUP_QUICK_PAY, m_scene));
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->getKind(), 1);  // pearls
}

}  // namespace
}  // namespace viewtest
