// The autoplay in a level that runs low on coins: it opens the shop with the
// cart, buys the first pack in the sandbox store through the same taps a
// player makes, and the level credits it.
#include "Classes/platform/commerce/SkuInfoManager.h"
#include "Classes/platform/desktop/DesktopPlatform.h"
#include "Classes/screenbase/GameScene.h"
#include "Classes/shell/app/AppDelegate.h"
#include "Classes/shell/screens/LogonLayer.h"
#include "Classes/shell/screens/ScreenFlow.h"
#include "Classes/shop/rules/PurchaseFlow.h"
#include "Classes/shop/screen/PayResultView.h"
#include "Classes/shop/screen/ShopHooks.h"
#include "Classes/view/level/LevelAutoplay.h"
#include "Classes/view/level/LevelScreenHooks.h"
#include "Classes/view/level/TollViewLayer.h"
#include "shell/ShellFixture.h"

namespace fishtest {
namespace {

class LevelShopBotTest : public ShellTest {};

TEST_F(LevelShopBotTest, LowOnCoinsTheBotBuysAPackInTheLevel) {
    std::shared_ptr<DesktopPlatform> platform = AppDelegate::installDesktopPlatform("en");
    PurchaseFlow::getInstance().reset();
    installShop(ShellHooks::get());
    installLevelScreen(ShellHooks::get());
    GameGlobal::getInstance()->m_bDailyBonusShown = true;
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_TRUE(stepUntil([] { return screen() == "LogonLayer"; }, 5.0));
    ScreenFlow::openLevel(1);
    ASSERT_TRUE(stepUntil(
        [] {
            TollViewLayer* level = LevelAutoplay::findLevel();
            return level != nullptr && level->isRunning() &&
                   engine::Director::getInstance().getNextScene() == nullptr;
        },
        20.0));
    TollViewLayer* level = LevelAutoplay::findLevel();
    // Down to a few coins: fewer than ten shots of the cannon.
    FishSpace::FishesManageServer* server = level->getServer();
    server->UpdateServerScore(static_cast<int32_t>(5 - server->getRealScore()), 0, 0, 0, false,
                              true, 1.f);
    step(0.1);
    const int credited = PayResultView::creditedThisRun();
    LevelAutoplay bot(3);
    double t = 0;
    for (int frame = 0; frame < 60 * 12 && PayResultView::creditedThisRun() == credited; ++frame) {
        t += 1.0 / 60.0;
        bot.step(LevelAutoplay::findLevel(), t);
        platform->tick(1.0 / 60.0);
        step(1.f / 60.f);
    }
    EXPECT_EQ(PayResultView::creditedThisRun(), credited + 1);
    EXPECT_EQ(PurchaseFlow::getInstance().requests(), 1);
    const SkuInfo& first = SkuInfoManager::getInstance().list(100)[0];
    EXPECT_GE(server->getRealScore(), first.creditedCoins());
    JniSink::setBackend(nullptr);
}

}  // namespace
}  // namespace fishtest
