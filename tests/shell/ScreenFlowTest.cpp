// Launch to the start screen by hand-stepped frames, the start screen's
// labels, back key, buttons and share flow.
#include <cstdio>

#include "Classes/common/DateUtil.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/platform/desktop/DesktopPlatform.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shell/popup/MessageLayer.h"
#include "Classes/shell/popup/PopupIds.h"
#include "Classes/shell/screens/DailyRecords.h"
#include "Classes/shell/screens/GameViewLoadLayer.h"
#include "Classes/shell/screens/LoginReward.h"
#include "Classes/shell/screens/LogonLayer.h"
#include "ShellFixture.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace fishtest {
namespace {

// Looks at the direct children of the running scene, one level deep. Null means no scene runs yet
// or the screen is not there, which launchToStart uses as its sign to keep stepping.
LogonLayer* startLayer() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* start = dynamic_cast<LogonLayer*>(child)) return start;
    }
    return nullptr;
}

// Asks the scene by tag on each call, so it gives null as soon as the message is closed; another
// kind of node under the same tag gives null too. Call it again after a press instead of keeping
// the pointer.
MessageLayer* message() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    return scene ? dynamic_cast<MessageLayer*>(scene->getChildByTag(PopupTags::kMessage)) : nullptr;
}

class ScreenFlowTest : public ShellTest {
protected:
    // Launch and step until the start screen runs (not in its cross-fade).
    void launchToStart() {
        // The delegate is a local and is gone when this returns; what the tests touch afterwards
        // lives in the singletons. ASSERT_ leaves this helper, not the test body that called it.
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        // At most 5 s of game time, which is 300 frames of 1/60 s; stepping ends at the first
        // check that finds the screen.
        ASSERT_TRUE(stepUntil([] { return startLayer() != nullptr; }, 5.0));
    }
};

TEST_F(ScreenFlowTest, LaunchPassesTheLogoAndReachesTheStartScreenWithTheStoredRecord) {
    // Must be stored before the launch reads it. Two of the fields come back on the labels below:
    // the first, 4321, as coins and the third, 77, as diamonds.
    LocalDataUtil::SaveUserScore("4321|0|77|1|1|0|0|0");
    // Today's login reward was taken already: the labels show the record as stored.
    LocalDataUtil::setLanded(std::to_string(kNow) + "|1|2");
    const bool setup[3] = {true, true, true};
    LocalDataUtil::setSetUp(setup, 3);
    // Opened ahead of the launch, because the config message checked below is logged while
    // start-up runs.
    engine::ScopedLogCapture log;
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // Exactly one frame, enough for the first scene to be running.
    step(1.f / 60.f);
    EXPECT_EQ(screen(), "LogoLayer");
    ASSERT_TRUE(stepUntil([] { return startLayer() != nullptr; }, 3.0));
    EXPECT_TRUE(LogoLayer::startupDone());
    // No back office configured: the request fails at once and start-up goes on.
    EXPECT_TRUE(log.contains("Get config from service failed!"));
    EXPECT_FALSE(GameGlobal::getInstance()->m_bLocalPayOpen);
    EXPECT_TRUE(GlobalTimer::getInstance()->isStarted());
    // The fixture purged the server before the launch, so this checks that start-up has brought
    // one back.
    ASSERT_NE(FishSpace::FishesManageServer::share(false), nullptr);
    // The store is a new file for each test, so a time other than 0 was written during this
    // launch.
    EXPECT_NE(LocalDataUtil::getInstallTime(), 0);

    LogonLayer* start = startLayer();
    auto* coins = dynamic_cast<engine::ui::Text*>(start->findWidget("coin_label"));
    auto* pearls = dynamic_cast<engine::ui::Text*>(start->findWidget("diamond_label"));
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(pearls, nullptr);
    EXPECT_EQ(coins->getText(), "4321");
    EXPECT_EQ(pearls->getText(), "77");
    // Widget tags and the hidden shop button.
    EXPECT_EQ(start->findWidget("start_btn")->getTag(), 5);
    // Tags are the numbers that onButton takes: the tests below press buttons by passing 5 or 6 to
    // it without any touch. Renumbering a widget means changing those calls too.
    EXPECT_EQ(start->findWidget("coin_add_btn")->getTag(), 6);
    EXPECT_EQ(start->findWidget("wapp_btn")->getTag(), 12);
    EXPECT_FALSE(start->findWidget("shop_btn")->isVisible());
    EXPECT_FALSE(start->findWidget("shop_btn")->isTouchEnabled());
    // Start-screen music.
    ASSERT_FALSE(m_audio->musicPlayed().empty());
    // The last track started counts; whatever played earlier in the launch does not matter.
    EXPECT_EQ(m_audio->musicPlayed().back(), "music/7.ogg");
}

TEST_F(ScreenFlowTest, BackKeyOpensTheQuitMessageAndTheSecondPressClosesIt) {
    launchToStart();
    engine::Director& d = engine::Director::getInstance();
    d.handleBackKey();
    MessageLayer* quit = message();
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->getMessage(), TextConf::GetText("message_layer_tips_1"));
    EXPECT_EQ(quit->getLocalZOrder(), PopupTags::kMessageZ);
    // The message may be destroyed by this press, so the check asks the scene again and leaves the
    // quit pointer alone.
    d.handleBackKey();
    EXPECT_EQ(message(), nullptr);

    // The first button only closes it; the second ends the run.
    d.handleBackKey();
    ASSERT_NE(message(), nullptr);
    // Buttons are counted from 0: 0 is the closing one, 1 the one that ends the run.
    message()->press(0);
    EXPECT_EQ(message(), nullptr);
    EXPECT_FALSE(d.isEnded());
    d.handleBackKey();
    message()->press(1);
    // Two frames pass before the director is asked whether the run has ended.
    step(2.f / 60.f);
    EXPECT_TRUE(d.isEnded());
}

TEST_F(ScreenFlowTest, BackKeyDoesNothingWhileABlockingOverlayIsUp) {
    launchToStart();
    // An empty layer stands for the overlay. The back key has just its tag, z-order and place on
    // the running scene to recognise it by, as its type says nothing.
    running()->addChild(engine::Layer::create(), 1024, PopupTags::kBlocking);
    engine::Director::getInstance().handleBackKey();
    EXPECT_EQ(message(), nullptr);
}

TEST_F(ScreenFlowTest, StartButtonOpensTheLoadingScreenOfLevelOne) {
    launchToStart();
    // Calls the handler directly, so the test depends neither on touch positions nor on the
    // button's animation.
    startLayer()->onButton(5);
    step(2.f / 60.f);
    EXPECT_EQ(screen(), "GameViewLoadLayer");
    // SetUp put this to 0, so the 1 was set on the way from the start screen to the loading
    // screen.
    EXPECT_EQ(g_GlobalUnits.m_cbToll, 1);
    EXPECT_GE(m_audio->countEffectPlays("music/12.ogg"), 1);
}

TEST_F(ScreenFlowTest, ButtonsOfLaterPartsGoThroughTheirHooks) {
    int spins = 0, shops = 0;
    // The hooks hold references to the two counters of this body and sit in a singleton that
    // outlives it. TearDown clears them; they must not be called once the counters are gone.
    ShellHooks::get().openSpin = [&](engine::Scene*) { ++spins; };
    ShellHooks::get().createShop = [&]() -> engine::Node* {
        ++shops;
        return engine::Layer::create();
    };
    launchToStart();
    startLayer()->onButton(1);
    EXPECT_EQ(spins, 1);
    // Five presses in a row with no closing in between: the shop opened by one of them stays on
    // the scene, and the count must still be 1 at the end.
    for (int tag : {3, 6, 7, 8, 9}) startLayer()->onButton(tag);
    // Only one shop at a time (tag 11, z-order 1000).
    EXPECT_EQ(shops, 1);
    // The node made by the hook hangs on the running scene, not on the start layer, so it is
    // looked up there.
    ASSERT_NE(running()->getChildByTag(LogonLayer::kShopTag), nullptr);
    EXPECT_EQ(running()->getChildByTag(LogonLayer::kShopTag)->getLocalZOrder(), 1000);
}

// The platform's answers come through the desktop stand-in, ticked by hand.
// The label of the start screen's login notice, or "" when none shows.
std::string loginNotice() {
    LogonLayer* start = startLayer();
    // The notice is a child of the start layer, and its label must be the plate's first child. No
    // screen, no plate, an empty plate or a first child that is no label all end in "".
    engine::Node* plate = start ? start->getChildByTag(LogonLayer::kLoginNoticeTag) : nullptr;
    if (plate == nullptr || plate->getChildren().empty()) return "";
    auto* label = dynamic_cast<engine::LabelTTF*>(plate->getChildren().front());
    return label ? label->getString() : "";
}

TEST_F(ScreenFlowTest, TheDaysLoginRewardIsPaidOnceAndShownOnTheStartScreen) {
    launchToStart();
    auto* server = FishSpace::FishesManageServer::share(false);
    ASSERT_NE(server, nullptr);
    const SysCfg& cfg = *ServerConfig::sharedCfg();
    // A fresh player: the configured coins and day 1's reward, told in a notice
    // that takes no touch and goes by itself.
    EXPECT_EQ(server->getRealScore(), cfg.InitScore + cfg.Landed[0]);
    // Landed counts from 0, so day n reads Landed[n - 1]: day 1 takes Landed[0] here and day 2
    // takes Landed[1] below.
    EXPECT_EQ(loginNotice(), "Login day 1: +" + std::to_string(cfg.Landed[0]) + " coins");
    EXPECT_EQ(message(), nullptr);
    // One second more than the notice stays, so the check does not hang on the exact frame of its
    // removal.
    step(LogonLayer::kLoginNoticeSeconds + 1.f);
    EXPECT_EQ(loginNotice(), "");

    // The same day again: nothing is due, nothing is shown.
    LoginReward::Result paid;
    EXPECT_FALSE(LoginReward::claim(*startLayer(), paid));
    // A network time of the next day arrives: the screen claims day 2 itself
    // (the day turns at 09:00 local time).
    m_clock->advanceSeconds(86400);
    // Read before setWebTime, since that call itself leads to the payment; the difference
    // afterwards is day 2's reward alone.
    const long long day1 = server->getRealScore();
    // No frame is stepped before the checks, so the claim has to happen inside this call. The new
    // time is 22:13:20 on the next day, past the 09:00 turn, hence one day further.
    DateUtil::setWebTime(static_cast<long>(kNow) + 86400);
    EXPECT_EQ(loginNotice(), "Login day 2: +" + std::to_string(cfg.Landed[1]) + " coins");
    EXPECT_EQ(server->getRealScore(), day1 + cfg.Landed[1]);
    EXPECT_FALSE(LoginReward::claim(*startLayer(), paid));
    // Without a network time nothing is asked.
    DateUtil::resetWebTime();
    // The device clock alone moves on to a third day; with the network time reset, that must not
    // be enough for a claim.
    m_clock->advanceSeconds(86400);
    EXPECT_FALSE(LoginReward::claim(*startLayer(), paid));
}

class ShareTest : public ScreenFlowTest {
protected:
    void SetUp() override {
        // The base comes first because it sets the backend to null; installed earlier, this
        // platform would be dropped again.
        ScreenFlowTest::SetUp();
        m_platform = std::make_shared<DesktopPlatform>(DesktopPlatform::settingsFor("en"));
        JniSink::setBackend(m_platform);
    }
    // Ticks the platform and the frames until the share answer is handled.
    void settle() {
        // 90 rounds of 1/60 s give 1.5 s to both sides. The platform ticks before the frame, so an
        // answer it queues in a round can be handled by that round's frame.
        for (int i = 0; i < 90; ++i) {
            m_platform->tick(1.0 / 60.0);
            step(1.f / 60.f);
        }
    }
    // Needs a launched game, because the pointer from share(false) is used without a check.
    long long coins() { return FishSpace::FishesManageServer::share(false)->getRealScore(); }
    std::shared_ptr<DesktopPlatform> m_platform;
};

TEST_F(ShareTest, ShareTextsFollowTheirFormats) {
    // SetUp restores the default settings, so the link has to be set here; the second channel's
    // text ends with it on a line of its own.
    ShellSettings::get().downloadLink = "https://example.org/get";
    EXPECT_EQ(LogonLayer::shareText(1), std::string(TextConf::GetText("share_layer_fb_title")) +
                                            ";" + TextConf::GetText("share_layer_fb_content"));
    EXPECT_EQ(LogonLayer::shareText(2),
              std::string(TextConf::GetText("share_layer_whatsapp_content")) +
                  "\nhttps://example.org/get");
}

TEST_F(ShareTest, FirstShareOfTheDayPaysOnceAndClearsThatChannelsDot) {
    launchToStart();
    LogonLayer* start = startLayer();
    // Searched from the button down, since each share button has a child of this same name and a
    // search from the screen could find the other one's.
    engine::ui::Widget* dot = start->findWidget("fb_btn")->findWidget("hongdian");
    EXPECT_TRUE(dot->isVisible());
    // Taken after the launch, which has already paid the login reward; otherwise that sum would be
    // counted as the share's.
    const long long before = coins();
    int changes = 0;
    // The lambda refers to the local counter, so the observer, registered under this, is removed
    // at the end of the body.
    engine::NotificationCenter::getInstance().addObserver(this, "change_user_info",
                                                          [&](engine::Ref*) { ++changes; });

    engine::ScopedLogCapture log;
    start->onButton(10);
    settle();
    EXPECT_TRUE(log.contains("share success!"));
    EXPECT_EQ(coins(), before + LogonLayer::kShareReward);
    // One payment, one notification: a second one would show up here, as settle has run all its
    // frames.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(dot->isVisible());
    EXPECT_TRUE(start->findWidget("wapp_btn")->findWidget("hongdian")->isVisible());
    const DayRecord record = DailyRecords::loadShare();
    EXPECT_EQ(record.a, 0);
    EXPECT_EQ(record.b, 1);
    ASSERT_NE(message(), nullptr);
    char expected[256];
    // The text is a printf format. The 300 written here pins the figure the player reads, while
    // kShareReward above pins the coins paid.
    std::snprintf(expected, sizeof expected, TextConf::GetText("message_layer_tips_10"), 300);
    EXPECT_EQ(message()->getMessage(), expected);
    // Closed so that the lookup after the second share cannot find this message again.
    message()->press(0);

    // The same channel again today: thanked, not paid.
    start->onButton(10);
    settle();
    // Still one reward above the start, not two.
    EXPECT_EQ(coins(), before + LogonLayer::kShareReward);
    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->getMessage(), TextConf::GetText("message_layer_tips_9"));
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

TEST_F(ShareTest, FailedOrForeignAnswersPayNothing) {
    launchToStart();
    LogonLayer* start = startLayer();
    const long long before = coins();
    // A 0 for a known channel, a 1 for an unknown one, plain text and an empty string: all four
    // must end in the same message and the same log line.
    for (const char* answer : {"1,0", "9,1", "garbage", ""}) {
        // A new capture for each answer, so a line logged for an earlier one cannot satisfy the
        // check.
        engine::ScopedLogCapture log;
        start->onShareAnswer(answer);
        // 0.6 s is 36 frames, time for the message to come up after the answer.
        step(0.6);
        EXPECT_TRUE(log.contains("share failed!")) << answer;
        ASSERT_NE(message(), nullptr) << answer;
        EXPECT_EQ(message()->getMessage(), TextConf::GetText("message_layer_tips_11"));
        message()->press(0);
    }
    EXPECT_EQ(coins(), before);
}

TEST_F(ShareTest, AdReadinessLightsTheLuckyWheelDot) {
    // SetUp removed the handler, so the test installs it itself, before anything is announced.
    AppDelegate::installAdReadyHandler();
    launchToStart();
    engine::ui::Widget* dot = startLayer()->findWidget("lucky_spin_btn")->findWidget("hongdian");
    // The first change comes from the platform, the second below goes straight into JniSink with
    // "0"; the flag and the dot must follow both.
    m_platform->announceAdReady();
    step(0.6);
    EXPECT_TRUE(GameGlobal::getInstance()->m_bAdReady);
    EXPECT_TRUE(dot->isVisible());
    JniSink::javaCallback(JniSink::CMD_AD_READY, "0");
    step(0.6);
    EXPECT_FALSE(GameGlobal::getInstance()->m_bAdReady);
    EXPECT_FALSE(dot->isVisible());
}

}  // namespace
}  // namespace fishtest
