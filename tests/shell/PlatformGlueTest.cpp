// The desktop platform behind the bridge: purchase confirmation and
// advertisement overlays in the game, and the app's background hooks.
#include "Classes/common/TextConf.h"
#include "Classes/platform/desktop/DesktopPlatform.h"
#include "Classes/shell/app/PlatformOverlays.h"
#include "Classes/shell/popup/MessageLayer.h"
#include "Classes/shell/popup/PopupLayer.h"
#include "ShellFixture.h"

namespace fishtest {
namespace {

// Exercises the desktop platform through the same JniSink calls the game makes, with a running
// scene to carry the overlays. A purchase or an advertisement puts a layer on that scene, and the
// answer comes back later as text through the callback. The platform and the director have
// separate clocks: run() moves both, step() moves the frames alone. The remaining tests cover the
// local notice, which has to stay below popups and wait while covered, and the background hooks.
class PlatformGlueTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The overlays are looked up on the running scene, so there has to be one before a test
        // asks for any.
        engine::Director::getInstance().runWithScene(engine::Scene::create());
        step(1.f / 60.f);
        m_platform = AppDelegate::installDesktopPlatform("th");
    }
    // Ticks the platform and the frames for `seconds`.
    void run(double seconds) {
        // The platform ticks first, so whatever it sets off is handled by the frame that follows.
        // run(0.2) comes to about 12 such pairs.
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            m_platform->tick(1.0 / 60.0);
            step(1.f / 60.f);
        }
    }
    // Gives null both when no confirmation is open and when the node with that tag is of another
    // class.
    PurchaseConfirmLayer* confirmation() {
        return dynamic_cast<PurchaseConfirmLayer*>(
            running()->getChildByTag(PurchaseConfirmLayer::kTag));
    }
    std::shared_ptr<DesktopPlatform> m_platform;
};

// init() takes the device facts from the installed platform, so it has to run after the set-up,
// which installed one for "th".
TEST_F(PlatformGlueTest, DeviceFactsComeFromTheDesktopSettings) {
    GameGlobal::getInstance()->init();
    EXPECT_EQ(GameGlobal::getInstance()->m_strLanguage, "th");
    EXPECT_EQ(GameGlobal::getInstance()->m_iCountryCode, 66);
    EXPECT_EQ(builtinCommonSettings().language(), "th");
}

TEST_F(PlatformGlueTest, PurchaseIsConfirmedInTheGameAndAnsweredByTheChoice) {
    std::vector<std::string> answers;
    auto pay = [&answers] {
        JniCallback callback;
        // The address of the local list serves as the owner's key. The callback refers to that
        // list, so dropCallback() has to be called with the same key before the list goes out of
        // scope.
        callback.owner = &answers;
        callback.run = [&answers](const char* a) { answers.emplace_back(a); };
        JniSink::pay("100,coins_1,sku.coins.1,5000 coins,USD,0.99", std::move(callback));
    };
    pay();
    step(2.f / 60.f);
    ASSERT_NE(confirmation(), nullptr);
    EXPECT_TRUE(answers.empty());
    confirmation()->choose(true);
    run(0.2);
    EXPECT_EQ(confirmation(), nullptr);
    ASSERT_EQ(answers.size(), 1u);
    // The first field of the answer is cut off and not compared. The rest repeats the order number
    // 100 and the product from the request, gives the price 0.99 as 99, and ends with 1 for a
    // confirmed purchase.
    EXPECT_EQ(answers[0].substr(answers[0].find(',')), ",100,sku.coins.1,99,1");

    // A second purchase after the first is finished gets its own dialog and its own answer.
    // Refusing ends the answer with 3, and the list grows to two, so a refusal is reported and not
    // just dropped.
    pay();
    step(2.f / 60.f);
    ASSERT_NE(confirmation(), nullptr);
    confirmation()->choose(false);
    run(0.2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].substr(answers[1].size() - 2), ",3");
    JniSink::dropCallback(&answers);
}

TEST_F(PlatformGlueTest, AdvertisementShowsItsOverlayAndAnswersWhenItEnds) {
    std::vector<std::string> answers;
    JniCallback callback;
    callback.owner = &answers;
    callback.run = [&answers](const char* a) { answers.emplace_back(a); };
    GameGlobal::getInstance()->m_bAdReady = true;
    JniSink::playAD(std::move(callback));
    step(1.f / 60.f);
    ASSERT_NE(running()->getChildByTag(AdOverlayLayer::kTag), nullptr);
    // After 2.5 seconds the overlay still runs and nothing is answered; one second later it is
    // gone and has answered exactly once.
    run(2.5);
    EXPECT_TRUE(answers.empty());
    run(1.0);
    EXPECT_EQ(running()->getChildByTag(AdOverlayLayer::kTag), nullptr);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], "1");
    // Ready again a few seconds later: the flag and the notification follow.
    int posted = 0;
    engine::NotificationCenter::getInstance().addObserver(this, "ad_is_ready",
                                                          [&](engine::Ref*) { ++posted; });
    // The flag is cleared by hand, so finding it set again proves that the platform did it.
    GameGlobal::getInstance()->m_bAdReady = false;
    run(5.5);
    EXPECT_TRUE(GameGlobal::getInstance()->m_bAdReady);
    EXPECT_EQ(posted, 1);
    // The observer's lambda refers to the local counter, so it must be removed before the test
    // returns.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    JniSink::dropCallback(&answers);
}

// A popup with a plain frame, opened over the screen.
class PlainPopup : public PopupLayer {
public:
    // The number has to be the one the test registers and opens, here 3.
    PlainPopup() { m_ePopupID = 3; }
    bool init() override {
        if (!PopupLayer::init()) return false;
        createFrame(engine::Size{600.f, 300.f});
        return true;
    }
};

TEST_F(PlatformGlueTest, LocalNoticeShowsOverTheScreenButUnderAnOpenPopup) {
    engine::Scene* scene = running();
    auto* screen = engine::Layer::create();
    scene->addChild(screen);
    PopupLayer::registerPopup(3, [](engine::Scene* s) -> PopupLayer* {
        auto* p = new PlainPopup;
        // autorelease() gives up the reference that came from new, and the scene keeps the popup
        // from then on. The caller gets a pointer it does not own.
        p->init();
        p->autorelease();
        s->addChild(p);
        return p;
    });
    PopupLayer* popup = PopupLayer::createByID(3, scene);
    ASSERT_NE(popup, nullptr);
    step(1.f / 60.f);
    MessageLayer::showOneBtn("message", "OK");
    step(1.f / 60.f);

    // The notice is shown last, after the popup and the message. Being newest must not put it on
    // top, so its order has to come from its z value.
    LocalNoticeLayer* notice = LocalNoticeLayer::show(3, "20");
    ASSERT_NE(notice, nullptr);
    step(1.f / 60.f);
    engine::Node* dim = scene->getChildByTag(PopupTags::kDimLayer);
    ASSERT_NE(dim, nullptr);
    engine::Node* message = scene->getChildByTag(PopupTags::kMessage);
    ASSERT_NE(message, nullptr);
    // The popup's title and buttons stay readable over the notice.
    EXPECT_GT(notice->getLocalZOrder(), screen->getLocalZOrder());
    // The cast gives the list a single element type, since popup is not declared as a plain node.
    for (engine::Node* over : {static_cast<engine::Node*>(popup), dim, message})
        EXPECT_LT(notice->getLocalZOrder(), over->getLocalZOrder());

    // Its time waits while it is covered, until the message and the popup
    // are gone.
    const double whole = LocalNoticeLayer::kShowSeconds + LocalNoticeLayer::kFadeSeconds + 0.2;
    run(whole);
    ASSERT_EQ(scene->getChildByTag(LocalNoticeLayer::kTag), notice);
    EXPECT_TRUE(notice->covered());
    EXPECT_EQ(notice->shownSeconds(), 0.f);
    // The message still covers the notice after the popup has gone, so both have to close before
    // its time starts to count. It then gets its full time from zero.
    popup->close();
    run(0.5);
    EXPECT_TRUE(notice->covered());
    dynamic_cast<MessageLayer*>(message)->press(0);
    run(0.5);
    EXPECT_FALSE(notice->covered());
    EXPECT_GT(notice->shownSeconds(), 0.f);
    run(whole);
    EXPECT_EQ(scene->getChildByTag(LocalNoticeLayer::kTag), nullptr);
}

// The first run stops 0.2 seconds before the fade begins, so the notice must still be there. The
// second brings the total to show time plus fade time plus 0.2, by which point it must be gone.
TEST_F(PlatformGlueTest, LocalNoticeOnAClearScreenGoesAfterItsTime) {
    LocalNoticeLayer* notice = LocalNoticeLayer::show(1, "hello");
    ASSERT_NE(notice, nullptr);
    run(LocalNoticeLayer::kShowSeconds - 0.2);
    EXPECT_EQ(running()->getChildByTag(LocalNoticeLayer::kTag), notice);
    run(LocalNoticeLayer::kFadeSeconds + 0.4);
    EXPECT_EQ(running()->getChildByTag(LocalNoticeLayer::kTag), nullptr);
}

// For notice 3 the text is an hour that is put into the timetable sentence, "20" becoming "20:00".
// The result must differ from the bare sentence, or the hour was not filled in. Notice 1 shows its
// text unchanged.
TEST_F(PlatformGlueTest, LocalNoticeTextNamesTheTimetableHourElseShowsItsText) {
    GameGlobal::getInstance()->init();
    const std::string hour = LocalNoticeLayer::noticeText(3, "20");
    EXPECT_NE(hour.find("20:00"), std::string::npos) << hour;
    EXPECT_NE(hour, TextConf::GetText("push_timetable_gift"));
    EXPECT_EQ(LocalNoticeLayer::noticeText(1, "plain"), "plain");
}

// The director's pause and the game's own background flag have to change together, in both
// directions.
TEST_F(PlatformGlueTest, BackgroundPausesTheDirectorAndForegroundResumesIt) {
    AppDelegate app;
    app.applicationDidEnterBackground();
    EXPECT_TRUE(engine::Director::getInstance().isPaused());
    EXPECT_TRUE(GameGlobal::getInstance()->m_bInBackground);
    app.applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    EXPECT_FALSE(GameGlobal::getInstance()->m_bInBackground);
}

}  // namespace
}  // namespace fishtest
