// The daily-bonus popup on the start screen: its automatic offer, collecting
// plainly or after an advertisement, the day moving on while it is shown,
// and what it shows once today is collected.
#include <cstdio>
#include <cstdlib>

#include "Classes/bonus/dailybonus/screen/DailyBonusHooks.h"
#include "Classes/bonus/dailybonus/screen/DailyBonusLayer.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/platform/desktop/DesktopPlatform.h"
#include "Classes/shell/popup/MessageLayer.h"
#include "Classes/shell/popup/PopupIds.h"
#include "Classes/shell/screens/DailyRecords.h"
#include "Classes/shell/screens/LogonLayer.h"
#include "engine/ui/Button.h"
#include "shell/ShellFixture.h"

namespace fishtest {
namespace {

// The start screen runs (its cross-fade has ended).
bool startShown() {
    engine::Director& d = engine::Director::getInstance();
    // A next scene that is still set means a scene change is pending, so the start screen does not
    // count as shown yet.
    if (d.getNextScene() != nullptr || d.getRunningScene() == nullptr) return false;
    for (engine::Node* child : d.getRunningScene()->getChildren())
        if (dynamic_cast<LogonLayer*>(child) != nullptr) return true;
    return false;
}

constexpr long long kDay = 86400;

// Runs the whole application up to the start screen on a desktop platform and a controlled clock.
// Tests prepare the stored record and the global flags first, then launch, because the start
// screen acts on them.
class DailyBonusLayerTest : public ShellTest {
protected:
    // The platform is installed as the backend before anything launches, so that advertisement
    // requests reach it, and the bonus popup is hooked into the start screen.
    void SetUp() override {
        ShellTest::SetUp();
        m_platform = std::make_shared<DesktopPlatform>(DesktopPlatform::settingsFor("en"));
        JniSink::setBackend(m_platform);
        installDailyBonus(ShellHooks::get());
    }
    void launchToStart() {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        // Steps until the cross-fade is over, and gives up after 5 seconds.
        ASSERT_TRUE(stepUntil(startShown, 5.0));
    }
    // Null when no scene is running or the popup is not among its children, so it also serves to
    // check that no offer appeared.
    static DailyBonusLayer* popup() {
        return running()
                   ? dynamic_cast<DailyBonusLayer*>(running()->getChildByTag(DailyBonusLayer::kTag))
                   : nullptr;
    }
    static MessageLayer* message() {
        return running()
                   ? dynamic_cast<MessageLayer*>(running()->getChildByTag(PopupTags::kMessage))
                   : nullptr;
    }
    static long long coins() { return FishSpace::FishesManageServer::share(false)->getRealScore(); }
    // Widgets are numbered from item1 while days count from 0, so day 3 belongs to item4.
    static bool tagShown(DailyBonusLayer* p, int item) {
        char name[16];
        std::snprintf(name, sizeof name, "item%d", item);
        return p->findWidget(name)->findWidget("tag")->isVisible();
    }
    // Presses a button of the start screen by its tag, as a player would; tag 2 opens the bonus
    // popup.
    static void startLayerButton(int tag) {
        for (engine::Node* child : running()->getChildren())
            if (auto* start = dynamic_cast<LogonLayer*>(child)) start->onButton(tag);
    }
    // Moves the platform and the game together in frames of a sixtieth of a second. Plain step
    // leaves the platform standing still, so a playing advertisement would not get to its end.
    void tick(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            m_platform->tick(1.0 / 60.0);
            step(1.f / 60.f);
        }
    }
    std::shared_ptr<DesktopPlatform> m_platform;
};

TEST_F(DailyBonusLayerTest, FirstRunOffersDayOneAndCollectingPaysItOnce) {
    launchToStart();
    step(1.6);  // the offer comes 1.5 s after the start screen
    DailyBonusLayer* p = popup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getDay(), 0);
    EXPECT_FALSE(p->isClaimed());
    const long long before = coins();
    p->onCollect();
    EXPECT_EQ(coins(), before + 200);
    EXPECT_TRUE(p->isClaimed());
    EXPECT_TRUE(GameGlobal::getInstance()->m_bCelebrate);
    EXPECT_EQ(GameGlobal::getInstance()->m_iCelebrateKind, 1);
    // Field a holds the day and b the claimed flag, so collecting on the first day stores 0 and 1.
    const DayRecord r = DailyRecords::loadDailyBonus();
    EXPECT_EQ(r.a, 0);
    EXPECT_EQ(r.b, 1);
    ASSERT_NE(message(), nullptr);
    char expected[256];
    // The text is a format with a place for the amount, so it is filled in the same way before
    // comparing.
    std::snprintf(expected, sizeof expected, TextConf::GetText("message_layer_tips_13"), 200);
    EXPECT_EQ(message()->getMessage(), expected);
    EXPECT_TRUE(tagShown(p, 1));
    EXPECT_FALSE(dynamic_cast<engine::ui::Button*>(p->findWidget("collect_btn"))->isBright());
    p->onCollect();  // collected: nothing more
    EXPECT_EQ(coins(), before + 200);
    // Saved at once: the stored record starts with the new coins.
    char record[256] = {0};
    LocalDataUtil::GetUserScore(record, sizeof record);
    // atoll reads the leading number and stops at the first character that is not a digit, so the
    // rest of the record does not matter.
    EXPECT_EQ(std::atoll(record), before + 200) << record;
}

TEST_F(DailyBonusLayerTest, ReopenedAfterCollectingShowsEveryTagUpToTodayDimmed) {
    // Stored as day index 3, already claimed, an hour before the test's present.
    DailyRecords::saveDailyBonus(kNow - 3600, 3, 1);
    launchToStart();
    step(1.6);
    EXPECT_EQ(popup(), nullptr);  // collected an hour ago: no offer
    startLayerButton(2);
    DailyBonusLayer* p = popup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getDay(), 3);
    EXPECT_TRUE(p->isClaimed());
    // Day index 3 is the fourth day, so the tags of items 1 to 4 show and those of 5 to 7 stay
    // hidden.
    for (int item = 1; item <= 7; ++item) EXPECT_EQ(tagShown(p, item), item <= 4) << item;
    EXPECT_FALSE(dynamic_cast<engine::ui::Button*>(p->findWidget("collect_btn"))->isBright());
    EXPECT_FALSE(dynamic_cast<engine::ui::Button*>(p->findWidget("watch_ad_btn"))->isBright());
}

TEST_F(DailyBonusLayerTest, AnAdvertisementAnsweredOnePaysTwentyPercentMore) {
    DailyRecords::saveDailyBonus(kNow - kDay, 2, 1);  // yesterday day 3: today day 4
    // Marks the automatic offer as already made, so the popup comes only from the button.
    GameGlobal::getInstance()->m_bDailyBonusShown = true;
    // Set before the popup opens, which shows the watch button only when an advertisement is
    // ready.
    GameGlobal::getInstance()->m_bAdReady = true;
    launchToStart();
    startLayerButton(2);
    DailyBonusLayer* p = popup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getDay(), 3);
    EXPECT_TRUE(p->findWidget("watch_ad_btn")->isVisible());
    const long long before = coins();
    p->onWatchAd();
    // The ready flag is used up by the request itself, before the advertisement has finished.
    EXPECT_FALSE(GameGlobal::getInstance()->m_bAdReady);
    // Runs the advertisement to its end and leaves 1.2 seconds more for the answer to be handled
    // and the reward paid.
    tick(m_platform->settings().adSeconds + 1.2);
    EXPECT_EQ(coins(), before + 1200);  // int(1000 x 1.2)
    ASSERT_NE(message(), nullptr);
    char expected[256];
    std::snprintf(expected, sizeof expected, TextConf::GetText("message_layer_tips_12"), 1200);
    EXPECT_EQ(message()->getMessage(), expected);
}

TEST_F(DailyBonusLayerTest, AnyOtherAdvertisementAnswerPaysNothing) {
    GameGlobal::getInstance()->m_bDailyBonusShown = true;
    launchToStart();
    startLayerButton(2);
    DailyBonusLayer* p = popup();
    ASSERT_NE(p, nullptr);
    const long long before = coins();
    // The answers go straight into the callback without playing an advertisement. Each must leave
    // the coins and the claimed flag alone, so the same popup serves for all of them.
    for (const char* answer : {"0", "", "yes", "2"}) {
        p->onPlayAdCallback(answer);
        // The reply to the answer is not immediate, so more than a second passes before the
        // message is looked for.
        step(1.1);
        EXPECT_EQ(coins(), before) << answer;
        EXPECT_FALSE(p->isClaimed()) << answer;
        ASSERT_NE(message(), nullptr) << answer;
        EXPECT_EQ(message()->getMessage(), TextConf::GetText("message_layer_tips_4"));
        // Closes the message so that the next answer has to bring up its own.
        message()->press(0);
        step(0.1);
    }
}

// The ready flag is left unset here, so the watch button is hidden and the collect button has the
// row to itself.
TEST_F(DailyBonusLayerTest, WithoutAnAdvertisementCollectMovesToTheCentre) {
    GameGlobal::getInstance()->m_bDailyBonusShown = true;
    launchToStart();
    startLayerButton(2);
    DailyBonusLayer* p = popup();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->findWidget("watch_ad_btn")->isVisible());
    engine::ui::Widget* collect = p->findWidget("collect_btn");
    // The position refers to the anchor point, so the distance from anchor to middle is added: an
    // anchor of 0.5 adds nothing, and an anchor of 0 adds half the width.
    const float centreX = collect->getPositionX() +
                          (0.5f - collect->getAnchorPoint().x) * collect->getContentSize().width;
    EXPECT_NEAR(centreX, 0.f, 0.5f);
}

TEST_F(DailyBonusLayerTest, TheDayMovesOnWhileThePopupIsShown) {
    // Day index 1 is already claimed, so the popup opens with nothing to collect.
    DailyRecords::saveDailyBonus(kNow, 1, 1);
    GameGlobal::getInstance()->m_bDailyBonusShown = true;
    launchToStart();
    startLayerButton(2);
    DailyBonusLayer* p = popup();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isClaimed());
    m_clock->advanceSeconds(kDay);
    // Called by hand, since advancing the clock runs no timers. The open popup must follow in
    // place, without being reopened.
    GlobalTimer::getInstance()->updateDailyBonus(60.f);  // the 60-second timer
    EXPECT_EQ(p->getDay(), 2);
    EXPECT_FALSE(p->isClaimed());
    EXPECT_TRUE(dynamic_cast<engine::ui::Button*>(p->findWidget("collect_btn"))->isBright());
    // Day index 2 is now today and unclaimed, so item 3 has no tag yet, while item 2 from the day
    // before keeps its own.
    EXPECT_FALSE(tagShown(p, 3));
    EXPECT_TRUE(tagShown(p, 2));
}

}  // namespace
}  // namespace fishtest
