// The shop on the start screen and elsewhere: its packs and channels, a
// purchase through the desktop sandbox store credited once through request
// 115, the answers that credit nothing, pending and cancelled orders, the
// popup numbers 11, 23 and 52, and orders recorded before a restart.
#include <algorithm>
#include <cstdio>

#include "Classes/platform/commerce/OrderManager.h"
#include "Classes/platform/commerce/SkuInfoManager.h"
#include "Classes/platform/desktop/DesktopPlatform.h"
#include "Classes/shell/popup/LoadingAlertLayer.h"
#include "Classes/shell/popup/MessageLayer.h"
#include "Classes/shell/popup/PopupIds.h"
#include "Classes/shell/screens/LogonLayer.h"
#include "Classes/shop/rules/PayAnswer.h"
#include "Classes/shop/rules/PurchaseFlow.h"
#include "Classes/shop/rules/PurchaseLedger.h"
#include "Classes/shop/screen/PayResultView.h"
#include "Classes/shop/screen/QuickPayPopup.h"
#include "Classes/shop/screen/ShopHooks.h"
#include "Classes/shop/screen/ShopLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollPanel.h"
#include "engine/ui/Text.h"
#include "shell/ShellFixture.h"

namespace fishtest {
namespace {

// The start screen runs (its cross-fade has ended).
bool startShown() {
    engine::Director& d = engine::Director::getInstance();
    // With a next scene still queued, or no scene at all, the answer is not yet, and stepUntil()
    // keeps stepping.
    if (d.getNextScene() != nullptr || d.getRunningScene() == nullptr) return false;
    for (engine::Node* child : d.getRunningScene()->getChildren())
        if (dynamic_cast<LogonLayer*>(child) != nullptr) return true;
    return false;
}

std::string textOf(engine::ui::Widget* item, const char* name) {
    auto* t = dynamic_cast<engine::ui::Text*>(item->findWidget(name));
    // A missing widget, or one that is not a text, gives "?", so the comparison fails with a
    // readable value instead of following a null pointer.
    return t != nullptr ? t->getText() : "?";
}

// Runs the whole app on a desktop platform whose store is a sandbox. Tests reach the shop through
// the start screen's buttons or hand an answer straight to the pay callback, then step frames
// until the result is shown. The purchase flow and the order manager are singletons, so they are
// emptied before each test.
class ShopTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_platform = std::make_shared<DesktopPlatform>(DesktopPlatform::settingsFor("en"));
        // The fixture keeps its own pointer to the backend, because settle() has to tick it and
        // tests read its events or replace its purchase dialog.
        JniSink::setBackend(m_platform);
        PurchaseFlow::getInstance().reset();
        OrderManager::getInstance().clear();
        installShop(ShellHooks::get());
        GameGlobal::getInstance()->m_bDailyBonusShown = true;
    }
    void TearDown() override {
        PurchaseFlow::getInstance().reset();
        ShellTest::TearDown();
    }
    void launchToStart() {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        ASSERT_TRUE(stepUntil(startShown, 5.0));
    }
    static ShopLayer* shop() {
        // Null when no scene runs or no shop is open. The cast also gives null for a node of
        // another type under the same tag.
        return running() ? dynamic_cast<ShopLayer*>(running()->getChildByTag(ShopLayer::kTag))
                         : nullptr;
    }
    static MessageLayer* message() {
        return running()
                   ? dynamic_cast<MessageLayer*>(running()->getChildByTag(PopupTags::kMessage))
                   : nullptr;
    }
    static bool overlay() {
        return running() && running()->getChildByTag(PopupTags::kBlocking) != nullptr;
    }
    static FishSpace::FishesManageServer* server() {
        return FishSpace::FishesManageServer::share(false);
    }
    static void pressOnStart(int tag) {
        // Calls the button handler directly, without a touch. The start screen must be running, so
        // launchToStart() comes first.
        for (engine::Node* child : running()->getChildren())
            if (auto* start = dynamic_cast<LogonLayer*>(child)) start->onButton(tag);
    }
    // An answer as the platform hands it to the purchase, then the frames
    // until it is shown.
    void answer(const std::string& text) {
        ShopLayer::onPayCallback(text);
        // A result is shown 0.5 s after its answer, so 0.8 s leaves some room.
        settle(0.8);
    }
    void settle(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            // The platform ticks before the game in each frame, so an answer it gives can be
            // handled in that same frame. Frames are 1/60 s long: 0.8 s is about 48 of them.
            m_platform->tick(1.0 / 60.0);
            step(1.f / 60.f);
        }
    }
    std::string tip(const char* key, long long amount) {
        char text[256];
        // The configured text serves as the printf format and takes an int, hence the cast.
        // Anything beyond 255 characters is cut.
        std::snprintf(text, sizeof text, TextConf::GetText(key), static_cast<int>(amount));
        return text;
    }
    std::shared_ptr<DesktopPlatform> m_platform;
};

TEST_F(ShopTest, TheShopListsTheStorePacksInThePlayersCurrency) {
    launchToStart();
    for (int tag : {6, 7, 8, 9}) pressOnStart(tag);  // only one shop opens
    ShopLayer* s = shop();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getLocalZOrder(), 1000);
    EXPECT_EQ(s->getChannel(), 100);
    const auto& packs = SkuInfoManager::getInstance().list(100);
    // Asserted before the loop, because getItem(i) is called for each pack in the list.
    ASSERT_EQ(s->getItems()->getItemCount(), packs.size());
    ASSERT_GE(packs.size(), 2u);
    for (std::size_t i = 0; i < packs.size(); ++i) {
        engine::ui::Widget* item = s->getItems()->getItem(i);
        EXPECT_EQ(textOf(item, "sku_price"), "USD " + packs[i].price) << i;
        // The caption is the amount before any bonus; the bonus has its own "break" badge, hidden
        // when breaks is "0".
        EXPECT_EQ(textOf(item, "sku_count"),
                  packs[i].isCoinPack() ? packs[i].coins : packs[i].diamond);
        EXPECT_EQ(item->findWidget("break")->isVisible(), packs[i].breaks != "0") << i;
        EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(item->findWidget("item_img"))->getPicture(),
                  packs[i].pictureName());
    }
    EXPECT_FALSE(s->findWidget("bp_sms_btn")->isVisible());  // country 1
    EXPECT_NE(std::find(m_platform->events().begin(), m_platform->events().end(), "e_id_open_shop"),
              m_platform->events().end());
}

TEST_F(ShopTest, TheCarrierChannelShowsWhereOfferedAndListsItsPacks) {
    launchToStart();
    // The carrier button needs both a carrier country and an open pay configuration. Country 66 is
    // set with the configuration closed first, to show that the country alone is not enough.
    GameGlobal::getInstance()->m_iCountryCode = 66;
    GameGlobal::getInstance()->m_bLocalPayOpen = false;
    SkuInfoManager::getInstance().load("payInfo.json", 66);
    pressOnStart(6);
    EXPECT_FALSE(shop()->findWidget("bp_sms_btn")->isVisible());  // pay configuration closed
    // Only one shop opens at a time, so this one has to close before a new one can be built with
    // the changed flag.
    shop()->onClose();
    GameGlobal::getInstance()->m_bLocalPayOpen = true;
    pressOnStart(6);
    ShopLayer* s = shop();
    ASSERT_TRUE(s->findWidget("bp_sms_btn")->isVisible());
    // The store's packs keep their dollar prices in Thailand, and are bought
    // in dollars.
    const auto& store = SkuInfoManager::getInstance().list(100);
    ASSERT_FALSE(store.empty());
    EXPECT_EQ(textOf(s->getItems()->getItem(0), "sku_price"), "USD " + store[0].price);
    std::string bought;
    m_platform->setPurchaseUi(
        [&bought](const PurchaseRequest& r, std::function<void(bool)> decide) {
            bought = r.currency + " " + r.price;
            decide(false);
        });
    s->onItem(0);
    EXPECT_EQ(bought, "USD " + store[0].price);
    settle(1.0);
    // A declined purchase may leave a message on the scene; it is closed before the test goes on.
    if (message() != nullptr) message()->press(0);
    s->setChannel(101);
    const auto& packs = SkuInfoManager::getInstance().list(101);
    ASSERT_FALSE(packs.empty());
    ASSERT_EQ(s->getItems()->getItemCount(), packs.size());
    EXPECT_EQ(textOf(s->getItems()->getItem(0), "sku_price"), "THB " + packs[0].price);
    // The button of the chosen channel is the one that is not bright; the other stays bright.
    EXPECT_FALSE(dynamic_cast<engine::ui::Button*>(s->findWidget("bp_sms_btn"))->isBright());
    EXPECT_TRUE(dynamic_cast<engine::ui::Button*>(s->findWidget("gg_btn"))->isBright());
}

TEST_F(ShopTest, ABoughtPackIsCreditedOnceThroughTheServer) {
    launchToStart();
    pressOnStart(6);
    // The index must match the onItem(2) below. With its 20 % bonus the pack credits 240000 +
    // 48000 = 288000 coins.
    const SkuInfo& pack = SkuInfoManager::getInstance().list(100)[2];  // 240000 coins +20 %
    const long long coins = server()->getRealScore();
    const int paid = server()->GetUserScoreStatus()->nPayMoney;
    // Kept to the end of the test, because it has to hold both the press and the later line about
    // the repeated answer.
    engine::ScopedLogCapture log;
    shop()->onItem(2);
    EXPECT_TRUE(log.contains("tag = 2"));
    EXPECT_TRUE(overlay());  // waiting for the store
    // The approval and the delay add up to 1.5 s, so 2 s covers both.
    settle(2.0);             // the sandbox approves after 1 s; shown 0.5 s later
    EXPECT_FALSE(overlay());
    EXPECT_EQ(server()->getRealScore(), coins + pack.creditedCoins());
    // Money is counted in hundredths, so a price of 9.99 adds 999.
    EXPECT_EQ(server()->GetUserScoreStatus()->nPayMoney, paid + 999);
    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->getMessage(), tip("message_layer_tips_6", pack.creditedCoins()));
    // Kind 1 follows a coin pack; the pearl order in a later test gives 2.
    EXPECT_EQ(GameGlobal::getInstance()->m_iCelebrateKind, 1);
    const PayResult& r = PurchaseFlow::getInstance().lastResult();
    LedgerEntry e;
    ASSERT_TRUE(PurchaseLedger::find(r.answer.order, e));
    EXPECT_TRUE(e.credited);
    message()->press(0);

    // The same answer again (a store that repeats itself): nothing more.
    answer(r.answer.text());
    EXPECT_EQ(server()->getRealScore(), coins + pack.creditedCoins());
    EXPECT_TRUE(log.contains("was answered before"));
}

TEST_F(ShopTest, AnswersThatCannotBeCreditedSayPaymentFailed) {
    launchToStart();
    const long long coins = server()->getRealScore();
    // line is text the log must hold exactly once. An empty one means the log is not checked for
    // that row; the player's message is the same for all of them.
    struct Case {
        const char* text;
        const char* line;
    } cases[] = {
        {"garbage", "not understood"},
        {"A1,100,fish.coin.1,99", "not understood"},
        {"A2,100,no.such.pack,99,1", "unknown on channel 100"},
        {"A3,100,fish.coin.1,99,4", "not a pending order"},
        {"A4,100,fish.coin.1,99,0", ""},
    };
    for (const Case& c : cases) {
        // These answers come without a purchase, so the waiting overlay is put up by hand. Even an
        // answer that cannot be parsed has to take it down, or the player would stay blocked.
        LoadingAlertLayer::showOnRunningScene();
        engine::ScopedLogCapture log;
        answer(c.text);
        EXPECT_FALSE(overlay()) << c.text;
        if (*c.line != '\0') {
            EXPECT_EQ(log.countContaining(c.line), 1) << c.text;
        }
        ASSERT_NE(message(), nullptr) << c.text;
        EXPECT_EQ(message()->getMessage(), TextConf::GetText("message_layer_tips_2")) << c.text;
        // Closed and stepped before the next row, so that message() cannot find the old popup and
        // pass on it.
        message()->press(0);
        step(0.1);
    }
    EXPECT_EQ(server()->getRealScore(), coins);
}

TEST_F(ShopTest, APendingOrderIsKeptAndCreditedWhenItIsPaid) {
    launchToStart();
    const long long pearls = server()->getRealPearl();
    // Status 2 means pending: the player is told, nothing is credited and the order is kept under
    // its number.
    answer("BP.1,100,fish.pearl.2,499,2");
    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->getMessage(), TextConf::GetText("message_layer_tips_19"));
    EXPECT_NE(OrderManager::getInstance().getOrderByOrderNum("BP.1"), nullptr);
    message()->press(0);
    // Status 4 pays an order that was pending, and works only because BP.1 was kept. The pack's
    // 550 pearls and 10 % bonus make 605.
    answer("BP.1,100,fish.pearl.2,499,4");
    EXPECT_EQ(server()->getRealPearl(), pearls + 605);
    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->getMessage(), tip("message_layer_tips_7", 605));
    EXPECT_EQ(GameGlobal::getInstance()->m_iCelebrateKind, 2);
    EXPECT_EQ(OrderManager::getInstance().getOrderByOrderNum("BP.1"), nullptr);
    message()->press(0);

    answer("BP.2,100,fish.pearl.2,499,2");
    message()->press(0);
    // Status 3 ends the pending order without a credit: it leaves the order manager, and the
    // balance still holds only the 605 from BP.1.
    answer("BP.2,100,fish.pearl.2,499,3");
    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->getMessage(), TextConf::GetText("message_layer_tips_20"));
    EXPECT_EQ(OrderManager::getInstance().getOrderByOrderNum("BP.2"), nullptr);
    EXPECT_EQ(server()->getRealPearl(), pearls + 605);
}

TEST_F(ShopTest, TheQuickPayOfferBuysItsPackLikeTheShop) {
    launchToStart();
    PopupLayer::registerPopup(POPUP_QUICK_PAY, &QuickPayPopup::create);
    // Kind 1 offers a pearl pack, kind 0 further down a coin pack.
    QuickPayPopup* quick = QuickPayPopup::createQuickPay(1);
    ASSERT_NE(quick, nullptr);
    ASSERT_NE(quick->offer(), nullptr);
    EXPECT_FALSE(quick->offer()->isCoinPack());
    // Worked out before the confirm, because the popup closes itself there and neither it nor its
    // offer should be used afterwards.
    const long long expected = server()->getRealPearl() + quick->offer()->creditedPearls();
    step(0.3);
    quick->callbackBt(QuickPayPopup::kConfirmTag);  // the offer closes itself
    EXPECT_TRUE(overlay());
    settle(2.0);
    EXPECT_FALSE(overlay());
    EXPECT_EQ(server()->getRealPearl(), expected);

    QuickPayPopup* coins = QuickPayPopup::createQuickPay(0);
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(coins->offer(), nullptr);
    EXPECT_TRUE(coins->offer()->isCoinPack());
}

TEST_F(ShopTest, AnOrderRecordedBeforeTheGameDiedIsCreditedAtTheNextStart) {
    // The catalogue is loaded by hand because the app has not started yet, and record() refuses a
    // product it does not know.
    ASSERT_TRUE(SkuInfoManager::getInstance().load("payInfo.json", 1));
    PayAnswer a;
    std::string why;
    ASSERT_TRUE(PayAnswer::parse("GPA.9,100,fish.coin.1,99,1", a, why));
    // Recording without crediting leaves the state of a process that died between the two steps.
    ASSERT_EQ(PurchaseLedger::record(a), PurchaseLedger::RECORDED);
    // The launch itself must settle the order; the test does not call creditRecorded().
    launchToStart();
    LedgerEntry e;
    ASSERT_TRUE(PurchaseLedger::find("GPA.9", e));
    EXPECT_TRUE(e.credited);
    EXPECT_TRUE(PurchaseLedger::toCredit().empty());
    // At least one, and not exactly one, so credits made by other tests in the same process do not
    // matter.
    EXPECT_GE(PayResultView::creditedThisRun(), 1);
}

}  // namespace
}  // namespace fishtest
