// The lucky-wheel popup: a paid spin charges 10 pearls once and pays the
// drawn prize, "spin again" spins without charging, too few pearls open the
// shop, closing mid-spin pays nothing, and a refused table does not spin.
#include <cmath>
#include <string>

#include "Classes/bonus/wheel/rules/SpinPlan.h"
#include "Classes/bonus/wheel/rules/SpinRatioManager.h"
#include "Classes/bonus/wheel/screen/SpinHooks.h"
#include "Classes/bonus/wheel/screen/SpinLayer.h"
#include "Classes/common/TextConf.h"
#include "Classes/screenbase/TextFit.h"
#include "Classes/shell/screens/LogonLayer.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/ui/Button.h"
#include "shell/ShellFixture.h"

namespace fishtest {
namespace {

// The start screen runs (its cross-fade has ended).
bool startShown() {
    // A next scene that is still set means a change of scene is under way, so the start screen
    // does not count as shown yet.
    engine::Director& d = engine::Director::getInstance();
    if (d.getNextScene() != nullptr || d.getRunningScene() == nullptr) return false;
    for (engine::Node* child : d.getRunningScene()->getChildren())
        if (dynamic_cast<LogonLayer*>(child) != nullptr) return true;
    return false;
}

// A table where every paid and free spin lands on `id` (its odds are 1).
std::string allOn(int id, int type = 1, int count = 300) {
    // The chosen item gets odds 1 and the others 0. For id 3 the running sums are 0, 0, 0 and then
    // 10000 from item 3 on. The other items are worth 100 coins, which differs from the prizes the
    // tests expect, so a wrong landing shows in the balance.
    std::string s = "{\"items\":[";
    for (int i = 0; i < 10; ++i) {
        if (i > 0) s += ",";
        const bool hit = i == id;
        s += "{\"id\":" + std::to_string(i) + ",\"type\":" + std::to_string(hit ? type : 1) +
             ",\"count\":" + std::to_string(hit ? count : 100) +
             ",\"freeRatio\":" + (hit ? "1" : "0") + ",\"paidRatio\":" + (hit ? "1" : "0") + "}";
    }
    return s + "]}";
}

// Runs the real start screen and opens the wheel from it. Tests load a table that fixes the
// landing item, set the pearls, and then drive the popup through its callbacks while step() moves
// the time on.
class SpinLayerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The hooks are installed before the launch, so they are in place by the time the start
        // screen can be pressed.
        installSpin(ShellHooks::get());
        GameGlobal::getInstance()->m_bDailyBonusShown = true;
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        ASSERT_TRUE(stepUntil(startShown, 5.0));
    }
    void TearDown() override {
        // The table is a singleton that outlives the test. Reading the configured file again keeps
        // odds such as allOn(3) from reaching a later test that loads no table of its own.
        SpinRatioManager::getInstance()->loadSpinRatioFromConfigFile();
        ShellTest::TearDown();
    }
    // Presses button 1 of the start screen and looks the popup up by its tag without a step in
    // between, so it has to be attached during the press. The result is null if it was not.
    SpinLayer* open() {
        for (engine::Node* child : running()->getChildren())
            if (auto* start = dynamic_cast<LogonLayer*>(child)) start->onButton(1);
        return dynamic_cast<SpinLayer*>(running()->getChildByTag(SpinLayer::kTag));
    }
    static FishSpace::FishesManageServer* server() {
        return FishSpace::FishesManageServer::share(false);
    }
    static void setPearls(long long pearls) {
        // UpdateServerScore takes a change and not a balance, so the difference to the present
        // pearls is passed: going from 25 to 10 passes -15.
        server()->UpdateServerScore(0, 0, static_cast<int32_t>(pearls - server()->getRealPearl()),
                                    0, false, true, 1.f);
    }
    // A whole spin: 1.5 + 1.4 s of fixed turns, the landing, then 1 s.
    void spinOut() { step(6.0, 1.f / 30.f); }
};

TEST_F(SpinLayerTest, APaidSpinWithExactlyTenPearlsPaysTheDrawnCoins) {
    ASSERT_TRUE(SpinRatioManager::getInstance()->loadFromText(allOn(3, 1, 1000), "t.json"));
    // Ten is the exact price, the lowest balance that may spin; nine is refused in the shop test.
    setPearls(10);
    SpinLayer* spin = open();
    ASSERT_NE(spin, nullptr);
    step(0.3);
    // Read before the press, so the later check shows the prize alone.
    const long long coins = server()->getRealScore();
    spin->onSpinBtnCallback();
    EXPECT_EQ(server()->getRealPearl(), 0);  // charged at once
    EXPECT_TRUE(spin->isSpinning());
    // Type 2 is the paid spin, type 1 the free one after an advertisement.
    EXPECT_EQ(spin->getSpinType(), 2);
    EXPECT_FALSE(dynamic_cast<engine::ui::Button*>(spin->findWidget("spin_btn"))->isBright());
    spin->onSpinBtnCallback();  // refused while spinning
    EXPECT_EQ(server()->getRealPearl(), 0);
    spinOut();
    EXPECT_FALSE(spin->isSpinning());
    EXPECT_EQ(spin->getLastId(), 3);
    // The coins come only after the wheel has landed, whereas the pearls were taken at the press.
    EXPECT_EQ(server()->getRealScore(), coins + 1000);
    EXPECT_EQ(server()->getRealPearl(), 0);
    // Kind 1 celebrates coins and kind 2 pearls, matching the prize type in the table.
    EXPECT_EQ(GameGlobal::getInstance()->m_iCelebrateKind, 1);
    EXPECT_TRUE(GameGlobal::getInstance()->m_bCelebrate);
    // The wheel rests on the drawn item.
    const float angle = std::fmod(spin->getWheel()->getRotation(), 360.f);
    EXPECT_NEAR(angle, SpinPlan::restAngle(3), 0.5f);
}

TEST_F(SpinLayerTest, APearlPrizeCelebratesPearls) {
    ASSERT_TRUE(SpinRatioManager::getInstance()->loadFromText(allOn(4, 2, 20), "t.json"));
    setPearls(25);
    SpinLayer* spin = open();
    spin->onSpinBtnCallback();
    spinOut();
    // 25 pearls less the price of 10 plus the prize of 20 make 35.
    EXPECT_EQ(server()->getRealPearl(), 35);
    EXPECT_EQ(GameGlobal::getInstance()->m_iCelebrateKind, 2);
}

TEST_F(SpinLayerTest, SpinAgainRedrawsWithoutChargingAndOnlyTheLastItemPays) {
    SpinRatioManager* table = SpinRatioManager::getInstance();
    // Type 3 is "spin again": it has count 0 and starts another spin in place of a payment.
    ASSERT_TRUE(table->loadFromText(allOn(9, 3, 0), "t.json"));
    setPearls(30);
    SpinLayer* spin = open();
    const long long coins = server()->getRealScore();
    spin->onSpinBtnCallback();
    // The item is drawn at the press and the turning only shows it. That is why the new table
    // loaded below cannot change where the first spin lands.
    EXPECT_EQ(spin->getLuckyId(), 9);
    // Before the first spin ends, the odds move to item 1: the redraw lands there.
    step(2.0);
    ASSERT_TRUE(table->loadFromText(allOn(1, 1, 300), "t.json"));
    // This reaches 8 s after the press: the first spin is over and the second, started by it, has
    // not landed yet.
    spinOut();
    EXPECT_TRUE(spin->isSpinning());  // the second spin is under way
    EXPECT_EQ(spin->getLastId(), 9);
    spinOut();
    EXPECT_FALSE(spin->isSpinning());
    EXPECT_EQ(spin->getLastId(), 1);
    // 30 - 10 = 20: a second charge would have left 10.
    EXPECT_EQ(server()->getRealPearl(), 20);  // charged once
    EXPECT_EQ(server()->getRealScore(), coins + 300);
}

TEST_F(SpinLayerTest, TooFewPearlsOpenTheShopAndChargeNothing) {
    int shops = 0;
    // The real shop is replaced by an empty layer that counts how often it is asked for.
    ShellHooks::get().createShop = [&]() -> engine::Node* {
        ++shops;
        return engine::Layer::create();
    };
    // One pearl below the price, so the check has to refuse it.
    setPearls(9);
    SpinLayer* spin = open();
    spin->onSpinBtnCallback();
    EXPECT_FALSE(spin->isSpinning());
    EXPECT_EQ(server()->getRealPearl(), 9);
    EXPECT_EQ(shops, 1);
    // The shop is added to the running scene under tag 11, at order 1000.
    ASSERT_NE(running()->getChildByTag(11), nullptr);
    EXPECT_EQ(running()->getChildByTag(11)->getLocalZOrder(), 1000);
}

TEST_F(SpinLayerTest, ClosingDuringASpinKeepsTheChargeAndPaysNothing) {
    ASSERT_TRUE(SpinRatioManager::getInstance()->loadFromText(allOn(5, 1, 3000), "t.json"));
    setPearls(10);
    SpinLayer* spin = open();
    const long long coins = server()->getRealScore();
    spin->onSpinBtnCallback();
    // One second is still within the first turn of 1.5 s, long before the landing that would pay.
    step(1.0);
    spin->onCloseBtnCallback();
    EXPECT_EQ(running()->getChildByTag(SpinLayer::kTag), nullptr);
    // Runs past the moment the prize was due. From here on the test asks only the server, since
    // the popup has left the scene.
    spinOut();
    EXPECT_EQ(server()->getRealPearl(), 0);
    EXPECT_EQ(server()->getRealScore(), coins);
}

TEST_F(SpinLayerTest, ARefusedTableDoesNotSpin) {
    // The broken text also empties the table that was loaded before. It has to come before open(),
    // because the popup is expected to show its button dimmed from the start.
    SpinRatioManager::getInstance()->loadFromText("{", "t.json");
    // More than the price, so that only the table can be the reason for the refusal.
    setPearls(50);
    SpinLayer* spin = open();
    ASSERT_NE(spin, nullptr);
    EXPECT_FALSE(dynamic_cast<engine::ui::Button*>(spin->findWidget("spin_btn"))->isBright());
    engine::ScopedLogCapture log;
    // Calling the callback directly goes past the dimmed button and shows that the handler checks
    // the table for itself.
    spin->onSpinBtnCallback();
    EXPECT_FALSE(spin->isSpinning());
    EXPECT_EQ(server()->getRealPearl(), 50);
    EXPECT_TRUE(log.contains("the wheel does not spin"));
}

TEST_F(SpinLayerTest, TheFreeSpinButtonFollowsTheAdvertisementFlag) {
    SpinLayer* spin = open();
    EXPECT_FALSE(spin->findWidget("free_spin_btn")->isVisible());
    // The flag is set before the notification, so whoever reacts to the message already finds it
    // true. The button gets 0.6 s to appear.
    GameGlobal::getInstance()->m_bAdReady = true;
    engine::NotificationCenter::getInstance().postNotification("ad_is_ready");
    step(0.6);
    EXPECT_TRUE(spin->findWidget("free_spin_btn")->isVisible());
    ASSERT_TRUE(SpinRatioManager::getInstance()->loadFromText(allOn(2, 2, 5), "t.json"));
    const long long pearls = server()->getRealPearl();
    spin->onPlayAdCallback("0");  // not watched: nothing
    // Longer than the 1.1 s within which a watched advertisement starts its spin below, so a
    // delayed start would be noticed.
    step(1.2);
    EXPECT_FALSE(spin->isSpinning());
    spin->onPlayAdCallback("1");
    step(1.1);
    EXPECT_TRUE(spin->isSpinning());
    EXPECT_EQ(spin->getSpinType(), 1);
    spinOut();
    // The prize of 5 is added in full, so the free spin took no pearls.
    EXPECT_EQ(server()->getRealPearl(), pearls + 5);
}

// The paid spin's caption sits on its button, left of the pearl icon, in
// every language (it hung over the button's left edge).
TEST_F(SpinLayerTest, ThePaidSpinCaptionSitsOnItsButtonInEveryLanguage) {
    for (const char* language : {"en", "th", "vi", "in"}) {
        SCOPED_TRACE(language);
        // The texts are dropped and loaded before the popup is opened, so its captions are made in
        // the language under test.
        TextConf::reset();
        TextConf::load(language);
        SpinLayer* spin = open();
        ASSERT_NE(spin, nullptr);
        step(0.5);
        engine::Node* button = spin->findWidget("spin_btn");
        engine::Node* icon = button != nullptr ? button->getChildByName("icon") : nullptr;
        // The caption is looked up beside the button, under the same parent, so the two positions
        // can be compared directly. The null checks let a missing widget fail at the asserts below
        // rather than crash in the lookup.
        auto* caption =
            dynamic_cast<engine::LabelTTF*>(button != nullptr && button->getParent() != nullptr
                                                ? button->getParent()->getChildByName("sp_spin")
                                                : nullptr);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(caption, nullptr);
        // Both in the wheel's centre node.
        const engine::Size b = button->getContentSize();
        const engine::Vec2 at = button->getPosition();
        const engine::Size shown = shownSize(caption);
        const float left = caption->getPositionX() - shown.width / 2.f;
        const float right = caption->getPositionX() + shown.width / 2.f;
        // The icon is a child of the button, so its position counts from the button's left edge
        // and has to be moved into the parent's coordinates. For a button 200 wide centred at 0,
        // with an icon 40 wide at 160 and scale 0.5, the icon begins at -100 + 160 - 10 = 50.
        const float iconLeft = at.x - b.width / 2.f + icon->getPositionX() -
                               icon->getContentSize().width * icon->getScaleX() / 2.f;
        // The caption must keep at least 8 units from the button's left edge, and on the right it
        // may touch the icon but not run into it.
        EXPECT_GE(left, at.x - b.width / 2.f + 8.f) << caption->getString();
        EXPECT_LE(right, iconLeft) << caption->getString();
        EXPECT_GE(caption->getPositionY() - shown.height / 2.f, at.y - b.height / 2.f);
        EXPECT_LE(caption->getPositionY() + shown.height / 2.f, at.y + b.height / 2.f);
        // Closed before the next language, as open() finds the popup by its tag and could
        // otherwise return this one.
        spin->onCloseBtnCallback();
        step(0.5);
    }
}

}  // namespace
}  // namespace fishtest
