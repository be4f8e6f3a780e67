// Every button a player can press, and what it opens. A button of a part
// whose screens come later must at least reach that part's entry point (a
// shell hook); nothing pressed may log "not built yet".
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/common/TextConf.h"
#include "Classes/core/CMD_Requests.h"
#include "Classes/platform/PlatformBackend.h"
#include "Classes/shell/popup/AlertMessageLayer.h"
#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/shell/screens/LogonLayer.h"
#include "Classes/view/effects/WinEffects.h"
#include "Classes/view/level/LevelAutoplay.h"
#include "Classes/view/level/LevelBonusGames.h"
#include "Classes/view/level/LevelScreenHooks.h"
#include "Classes/view/level/TollViewLayer.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/menu/MenuController.h"
#include "Classes/view/menu/OptionLayer.h"
#include "Classes/view/menu/SharePopupLayer.h"
#include "Classes/view/score/ScorePanel.h"
#include "MenuFixture.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Menu.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Widget.h"

namespace menutest {
namespace {

// Looks among the direct children of the running scene. Returns null before a scene runs and while
// another screen is up, so callers can poll it and must check it.
LogonLayer* startLayer() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* start = dynamic_cast<LogonLayer*>(child)) return start;
    return nullptr;
}

// Counts the commands the game sends to the platform.
class CountingPlatform : public PlatformBackend {
public:
    void command(int, const std::string&) override { ++commands; }
    // Counts the request but leaves the output string untouched and returns false, so the game
    // gets no text back from the platform.
    bool commandStr(int, const std::string&, std::string&) override {
        ++commands;
        return false;
    }
    int commands = 0;
};

// Runs the real app on simulated frames and taps it like a player. The platform and the entry
// points without a screen are replaced by counters, so a press can be checked by its effect.
class ButtonsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        engine::Director::getInstance().reset();  // the app runs its own scenes
        // Installed before stubMissingHooks runs, which fills only the hooks that are still empty.
        installLevelScreen(ShellHooks::get());
        m_platform = std::make_shared<CountingPlatform>();
        // The backend is shared with the sink, so the test can go on reading the count after
        // handing it over.
        JniSink::setBackend(m_platform);
    }
    // Entry points of parts that nobody installed yet: a stub that counts.
    void stubMissingHooks() {
        // The stubs capture this fixture and count in its members, so they may be called only
        // while the test lives.
        ShellHooks& hooks = ShellHooks::get();
        // An installed hook is left alone and its counter then stays at 0. Checks that compare
        // these counters hold only while the stub is in place.
        if (!hooks.openSpin) hooks.openSpin = [this](engine::Scene*) { ++m_spins; };
        if (!hooks.openDailyBonus) hooks.openDailyBonus = [this](engine::Scene*) { ++m_bonuses; };
        if (!hooks.createShop)
            hooks.createShop = [this]() -> engine::Node* {
                ++m_shops;
                // The layer carries no tag. The test later finds it under kShopTag, so whoever
                // calls the hook has to set that tag.
                return engine::Layer::create();
            };
    }
    // From the start screen into level 1, running.
    bool enterLevel() {
        // Both waits are bounded, 5 s for the start screen and 30 s for loading, so a screen that
        // never comes gives false instead of a hang.
        if (!stepUntil([] { return startLayer() != nullptr; }, 5.0)) return false;
        // Calls the button's handler directly, without a tap, so entering a level does not depend
        // on where the button lies.
        startLayer()->onButton(5);
        return stepUntil(
            [] {
                TollViewLayer* level = LevelAutoplay::findLevel();
                // Finding the level is not enough; it counts as entered once it is running.
                return level != nullptr && level->isRunning();
            },
            30.0);
    }
    std::shared_ptr<CountingPlatform> m_platform;
    int m_spins = 0, m_bonuses = 0, m_shops = 0;
};

TEST_F(ButtonsTest, EveryStartScreenButtonOpensWhatItShows) {
    stubMissingHooks();
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_TRUE(stepUntil([] { return startLayer() != nullptr; }, 5.0));
    step(0.5);

    const auto shopOpen = [] {
        // A check with a side effect: it removes the shop it finds, so a second call for the same
        // press returns false. Without the removal the next shop row would pass on the old layer.
        engine::Node* shop = running()->getChildByTag(LogonLayer::kShopTag);
        if (shop == nullptr) return false;
        shop->removeFromParent();  // for the next shop button
        return true;
    };
    // The expected counts, which the rows capture by reference. A wheel or bonus check raises its
    // count as it compares, so it must be evaluated just once per press. After the first wheel tap
    // it compares 1 with 1; a tap that opened it twice would give 2 and fail.
    int spins = 0, bonuses = 0, commands = 0;
    const struct Row {
        const char* widget;
        const char* opens;
        std::function<bool()> opened;
    } rows[] = {
        {"lucky_spin_btn", "the lucky wheel", [&] { return m_spins == ++spins; }},
        {"daily_btn", "the daily bonus", [&] { return m_bonuses == ++bonuses; }},
        {"coin_add_btn", "the shop", shopOpen},
        {"diamond_add_btn", "the shop", shopOpen},
        {"coin_panel", "the shop", shopOpen},
        {"diamond_panel", "the shop", shopOpen},
        {"fb_btn", "a share through the platform", [&] { return m_platform->commands > commands; }},
        {"wapp_btn", "a share through the platform",
         [&] { return m_platform->commands > commands; }},
        {"start_btn", "the loading screen of level 1",
         [] { return screen() == "GameViewLoadLayer"; }},
    };
    // The order matters: start_btn comes last because it leaves the start screen, after which
    // startLayer() finds nothing.
    for (const Row& row : rows) {
        // Made anew for each row, so that a logged message is charged to the button that caused
        // it.
        engine::ScopedLogCapture log;
        LogonLayer* start = startLayer();
        ASSERT_NE(start, nullptr) << row.widget;
        engine::ui::Widget* button = start->findWidget(row.widget);
        ASSERT_NE(button, nullptr) << row.widget;
        // Taken just before the tap, so a share row passes only on commands sent by its own press.
        commands = m_platform->commands;
        tap(centreOf(button));
        step(0.1);
        EXPECT_TRUE(row.opened()) << row.widget << " should open " << row.opens;
        EXPECT_FALSE(log.contains("not built yet")) << row.widget;
    }
    // The hidden shop button cannot be pressed.
    EXPECT_EQ(m_shops, 4);
}

TEST_F(ButtonsTest, EveryLevelButtonOpensWhatItShows) {
    stubMissingHooks();
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_TRUE(enterLevel());
    step(0.5);
    TollViewLayer* level = LevelAutoplay::findLevel();
    UILayer* ui = level->getUILayer();
    ASSERT_NE(ui, nullptr);
    std::vector<unsigned short> requests;
    // Records only the number of each request, which is enough to tell that a cannon button
    // reached the server link.
    level->setRequestTap(
        [&](unsigned short sub, const void*, unsigned short) { requests.push_back(sub); });
    // Popups opened by number (the shop's number reaches its entry point).
    std::vector<int> opened;
    // Takes the place of the level's own opener: it notes the number and still creates the popup,
    // so rows can check either the number or the popup on the scene.
    ui->setPopupOpener([&](int id) {
        opened.push_back(id);
        PopupLayer::createByID(id, running());
    });
    // The centre of a button menu's item on the UI layer.
    const auto buttonAt = [ui](int tag) -> engine::Node* {
        for (engine::Node* child : ui->getChildren()) {
            if (dynamic_cast<engine::Menu*>(child) == nullptr) continue;
            // The tag may sit on the item or on the menu around it. If the menu carries it, its
            // first item is returned.
            for (engine::Node* item : child->getChildren())
                if (item->getTag() == tag || child->getTag() == tag) return item;
        }
        return nullptr;
    };
    const auto closeAll = [] {
        // Iterates over a copy, because removeFromParent changes the child list that is being
        // walked.
        for (engine::Node* child : std::vector<engine::Node*>(running()->getChildren().begin(),
                                                              running()->getChildren().end()))
            if (dynamic_cast<PopupLayer*>(child) != nullptr ||
                child->getTag() == OptionLayer::kPopupNumber || child->getTag() == POPUP_SHOP ||
                child->getTag() == PopupTags::kMessage || child->getTag() == PopupTags::kDimLayer)
                child->removeFromParent();
    };
    MenuController* menu = ui->getMenuController();
    const auto unfold = [&] {
        // Tapped only while the column is folded. The wait below runs in both cases, so the column
        // has come to rest before its buttons are used.
        if (!menu->isOpen()) tap(centreOf(buttonAt(13)));
        step(0.8);
    };

    // The menu row leaves the column open, so the fish table row needs no extra tap. Each column
    // button then folds it again, and the next row has to unfold it: the settings row taps the
    // menu button first, then its own.
    const struct Row {
        int tag;
        bool inColumn;
        const char* opens;
        std::function<bool()> opened;
    } rows[] = {
        {ScorePanel::kTagShop, false, "the shop (popup 11)",
         [&] { return !opened.empty() && opened.back() == POPUP_SHOP; }},
        {ScorePanel::kTagMoneyButton, false, "the shop (popup 11)",
         [&] { return !opened.empty() && opened.back() == POPUP_SHOP; }},
        {UILayer::kTagUp, false, "the next cannon (request 104)",
         [&] { return !requests.empty() && requests.back() == SUB_C_CHANGE_CANNON; }},
        {UILayer::kTagDown, false, "the previous cannon (request 104)",
         [&] { return !requests.empty() && requests.back() == SUB_C_CHANGE_CANNON; }},
        {ScorePanel::kTagMenu, false, "the menu column", [&] { return menu->isOpen(); }},
        {MenuController::kTagFishTable, true, "the fish table (popup 7)",
         [] { return PopupLayer::findPopup(POPUP_FISH_MULITY, running()) != nullptr; }},
        {MenuController::kTagSetup, true, "the settings (5)",
         [] { return running()->getChildByTag(OptionLayer::kPopupNumber) != nullptr; }},
        {MenuController::kTagShare, true, "the share popup (17)",
         [] { return PopupLayer::findPopup(POPUP_SHARE, running()) != nullptr; }},
        {MenuController::kTagReturn, true, "the leave question",
         [] { return running()->getChildByTag(PopupTags::kMessage) != nullptr; }},
    };
    for (const Row& row : rows) {
        engine::ScopedLogCapture log;
        // Clears what the previous row opened, since a popup left on the scene would lie over the
        // buttons and swallow the tap.
        closeAll();
        if (row.inColumn) unfold();
        // Looked up after the unfolding, so that the centre tapped is the button's place in the
        // open column.
        engine::Node* button = buttonAt(row.tag);
        ASSERT_NE(button, nullptr) << row.opens;
        // Both cannon buttons send the same request number. Without this the second would pass on
        // the request of the first.
        requests.clear();
        tap(centreOf(button));
        step(0.8);
        EXPECT_TRUE(row.opened()) << "button " << row.tag << " should open " << row.opens;
        EXPECT_FALSE(log.contains("not built yet")) << row.tag;
        if (row.inColumn) {
            EXPECT_FALSE(menu->isOpen()) << row.tag;  // the column folds
        }
    }
}

TEST_F(ButtonsTest, ShareShowsAHiddenWinEffectAndOpensTheCapturedScreen) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_TRUE(enterLevel());
    UILayer* ui = LevelAutoplay::findLevel()->getUILayer();
    // A win effect on its way out (hidden by its action 17).
    engine::Node* win = engine::Node::create();
    win->setVisible(false);
    engine::Action* hide = engine::DelayTime::create(5.f);
    // The 5 s delay is still pending when the screen is shared, so the test can see whether
    // sharing removes it.
    hide->setTag(17);
    win->runAction(hide);
    // The tag is what marks this plain node as a win effect.
    ui->addChild(win, 50, WinEffects::kTagWin);
    const std::string file =
        engine::FileUtils::getInstance().getWritablePath() + SharePopupLayer::kScreenFile;
    // Removes a picture left by an earlier run, so that the file found below must come from this
    // call.
    std::remove(file.c_str());

    // No frame is stepped before the checks, so showing the effect, writing the picture and
    // opening the popup all have to happen inside this call.
    ui->shareScreen(true);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->getActionByTag(17), nullptr);
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(file));
    auto* share = dynamic_cast<SharePopupLayer*>(PopupLayer::findPopup(POPUP_SHARE, running()));
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->isBlasting());
    EXPECT_EQ(share->getClickCallback(), ui);
    ASSERT_NE(share->getScreenSprite(), nullptr);
    // The picture fits inside its frame.
    EXPECT_LE(
        share->getScreenSprite()->getContentSize().width * share->getScreenSprite()->getScale(),
        520.f);
}

TEST_F(ButtonsTest, TheLevelsSimpleMessagesAreAlerts) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_TRUE(enterLevel());
    // A cannon whose level the player has not reached: the simple message.
    LevelAutoplay::findLevel()->SendLockCannon(10, 0, 99, true);
    int alerts = 0;
    for (engine::Node* child : running()->getChildren())
        alerts += dynamic_cast<AlertMessageLayer*>(child) != nullptr;
    EXPECT_EQ(alerts, 1);
    // The message must not appear a second time as a tip on the UI layer.
    EXPECT_EQ(LevelAutoplay::findLevel()->getUILayer()->getChildByTag(UILayer::kTagTip), nullptr);
}

TEST_F(ButtonsTest, TheAutoplayVisitsTheMenusPopupsAndClosesThem) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_TRUE(enterLevel());
    // The stored settings are kept as one string, so a change to any of them during the visits
    // shows in the comparison at the end.
    const std::string settingsBefore = LocalDataUtil::getObject(StoreKeys::kSetUp);
    LevelAutoplay bot(7, MenuAutoplay(1.0, 5.0));
    bool sawColumn = false, sawTable = false, sawSettings = false, sawShare = false;
    engine::Director& d = engine::Director::getInstance();
    const float dt = 1.f / 60.f;
    // A reference into the bot, so its counts stay current while the loop runs.
    const MenuAutoplay& visits = bot.menuVisits();
    // Until the third visit is over: a popup the level itself raises (a
    // level-up, a notice) holds a visit back for a while, and when that
    // happens depends on the rules' draws.
    bool sawReview = false;
    // At most 90 s of simulated time, about 5400 frames. Normally the loop ends earlier, once the
    // fourth visit is over.
    for (double t = 0.0; t < 90.0; t += dt) {
        TollViewLayer* level = LevelAutoplay::findLevel();
        ASSERT_NE(level, nullptr) << t;  // the bot never leaves the level
        // The bot acts first, then the frame runs, then the screen is looked at, so what the bot
        // opens is seen in the same round.
        bot.step(level, t);
        d.stepFrame(dt);
        // The flags only ever turn true. A popup is closed again before the loop ends, so a single
        // look afterwards would miss it.
        sawColumn |= level->getUILayer()->getMenuController()->isOpen();
        sawTable |= PopupLayer::findPopup(POPUP_FISH_MULITY, running()) != nullptr;
        sawSettings |= running()->getChildByTag(OptionLayer::kPopupNumber) != nullptr;
        sawShare |= PopupLayer::findPopup(POPUP_SHARE, running()) != nullptr;
        sawReview |= PopupLayer::findPopup(POPUP_IOS_REVIEW, running()) != nullptr;
        // The count alone is not enough, since it can stand at 4 while the fourth visit still has
        // a popup open.
        if (visits.menuOpens() == 4 && !visits.isVisiting()) break;
    }
    // The four openings divide into one for the fish table, two for the settings and one for
    // sharing: 1 + 2 + 1 = 4.
    EXPECT_EQ(visits.menuOpens(), 4);
    EXPECT_EQ(visits.fishTableOpens(), 1);
    EXPECT_EQ(visits.settingsOpens(), 2);  // the fourth visit rates from the settings
    EXPECT_EQ(visits.shareOpens(), 1);
    EXPECT_EQ(visits.reviews(), 1);
    EXPECT_TRUE(sawColumn && sawTable && sawSettings && sawShare && sawReview);
    const std::string summary = bot.menuSummary();
    // rfind with position 0 can match only at the start, so this is a prefix test. The number of
    // local notifications that follows is left open.
    EXPECT_EQ(summary.rfind("menu_opens=4 fish_table_opens=1 settings_opens=2 share_opens=1 "
                            "reviews=1 local_notifications=",
                            0),
              0u)
        << summary;
    // Everything it opened is closed again, and it changed no setting.
    EXPECT_FALSE(visits.isVisiting());
    EXPECT_FALSE(LevelAutoplay::findLevel()->getUILayer()->getMenuController()->isOpen());
    for (engine::Node* child : running()->getChildren()) {
        EXPECT_EQ(dynamic_cast<PopupLayer*>(child), nullptr);
        // The settings are looked for by tag, as in the loop above, and not through the popup
        // class.
        EXPECT_NE(child->getTag(), OptionLayer::kPopupNumber);
    }
    EXPECT_EQ(LocalDataUtil::getObject(StoreKeys::kSetUp), settingsBefore);
}

TEST_F(ButtonsTest, AGoldenToadOfferWaitsUnderAnOpenPopup) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_TRUE(enterLevel());
    TollViewLayer* level = LevelAutoplay::findLevel();
    LevelBonusGames* bonus = level->getBonusGames();
    ASSERT_NE(bonus, nullptr);
    bonus->addJinchanButton();
    // Opened after the offer's button was added, so the popup is the one on top.
    PopupLayer* share = SharePopupLayer::openByNumber(running(), false, level->getUILayer());
    ASSERT_NE(share, nullptr);
    step(3.0);  // past the offer's first moments
    engine::Vec2 at;
    // The offer's button lies under the popup: a tap there would be swallowed
    // (and the bot would tap it over and over while the popup stays open).
    EXPECT_EQ(bonus->botMove(1u, at), LevelBonusGames::BotMove::Idle);
    // Closes the popup as a player would, through the first item of its back menu.
    tap(centreOf(share->getChildByTag(PopupTags::kBackButton)->getChildren().front()));
    step(1.0);
    // Must hold before the last check: with the popup still open, Idle would be the right answer.
    ASSERT_EQ(PopupLayer::findPopup(POPUP_SHARE, running()), nullptr);
    // The same call with the same arguments now gives a tap, so it was the popup that held the bot
    // back.
    EXPECT_EQ(bonus->botMove(1u, at), LevelBonusGames::BotMove::Tap);
}

// The share popup's back button closes it in every language the game ships.
class SharePopupTest : public MenuTest {};

TEST_F(SharePopupTest, TheBackButtonClosesItInEveryLanguage) {
    // The texts are reset and loaded anew in each round, so no language builds on the one before
    // it.
    for (const char* language : {"en", "th", "vi", "in"}) {
        SCOPED_TRACE(language);
        TextConf::reset();
        TextConf::load(language);
        // Opened on the fixture's bare scene with no layer passed in, so the back button has to
        // work without a level behind it.
        PopupLayer* popup = SharePopupLayer::openByNumber(m_scene, false, nullptr);
        ASSERT_NE(popup, nullptr);
        step(1.0);  // opened
        engine::Node* menu = popup->getChildByTag(PopupTags::kBackButton);
        ASSERT_NE(menu, nullptr);
        // front() on an empty list is undefined, so the test stops here if the menu has no item.
        ASSERT_FALSE(menu->getChildren().empty());
        tap(centreOf(menu->getChildren().front()));
        step(1.0);
        EXPECT_EQ(PopupLayer::findPopup(POPUP_SHARE, m_scene), nullptr);
        // If the popup did not close, the failure above is noted and the popup is removed here.
        // Otherwise the next language would find the old one and fail as well.
        if (PopupLayer* left = PopupLayer::findPopup(POPUP_SHARE, m_scene))
            left->removeFromParent();
    }
    // The texts are shared by the whole program, so the last language loaded must not carry over
    // into the tests that follow.
    TextConf::reset();
}

}  // namespace
}  // namespace menutest
