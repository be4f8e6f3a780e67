// The compare and golden-toad games on the level screen with the real
// server: the offers, the pause of the level, the screens' requests and the
// server's answers, and the level back as it was when a game ends.
#include <gtest/gtest.h>

#include "Classes/bonus/compare/CompareControl.h"
#include "Classes/bonus/compare/view/CompareConfirm.h"
#include "Classes/bonus/compare/view/GameCompareView.h"
#include "Classes/bonus/jinchan/view/GameJinchanView.h"
#include "Classes/bonus/jinchan/view/JinchanOfferButton.h"
#include "Classes/view/effects/WinEffects.h"
#include "Classes/view/level/LevelBonusGames.h"
#include "Classes/view/level/LevelServices.h"
#include "Classes/view/level/UILayer.h"
#include "LevelFixture.h"
#include "engine/platform/Log.h"

namespace viewtest {
namespace {

class LevelBonusGamesTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        SysCfg& c = *ServerConfig::sharedCfg();
        c.CompareInto = 5000;
        c.CompareWin1 = c.CompareWin2 = c.CompareWin3 = c.CompareWin4 = 50;
        const uint8_t types[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        for (int i = 0; i < 8; ++i) {
            c.fish_type[i] = types[i];
            c.win_rate[i] = i < 4 ? 5 : 20;
        }
        for (int i = 0; i < 16; ++i) c.fish_seq[i] = types[i % 8];
        engine::Director::getInstance().stepFrame(0.f);
        SetRecord(100000, 10, 10);
        GameCompareView::totals() = {};
        GameJinchanView::totals() = {};
    }
    // The level as the game makes it: popups through the popup table.
    LevelServices Services() override {
        CompareConfirm::registerPopup();
        GameCompareView::registerPopup();
        LevelServices services;
        services.openPopup = [](int id, engine::Scene* scene) {
            PopupLayer::createByID(id, scene);
        };
        return services;
    }
    static void Step(float seconds) {
        for (; seconds > 1e-6f; seconds -= 1.f / 60.f)
            engine::Director::getInstance().stepFrame(seconds < 1.f / 60.f ? seconds : 1.f / 60.f);
    }
    LevelBonusGames& bonus() { return *m_level->getBonusGames(); }
    long long ServerCoins() { return m_level->getServer()->getRealScore(); }
};

TEST_F(LevelBonusGamesTest, ACompareGameFromTheOfferToItsEnd) {
    m_level->popCompareConfirm();  // nothing offered yet
    EXPECT_FALSE(GameViewLayer::m_bCompare);
    m_level->getServer()->SendCompare(3000);
    m_level->onDataEvent(SUB_S_COMPARE_START, nullptr, 0);
    EXPECT_TRUE(m_level->getUILayer()->isReadyCompare());
    m_level->popCompareConfirm();
    EXPECT_TRUE(GameViewLayer::m_bCompare);
    EXPECT_FALSE(m_level->getUILayer()->isReadyCompare());
    ASSERT_EQ(Of(SUB_C_COMPARE_CONFIRM).size(), 1u);
    Step(0.3f + CompareConfirm::kIntroSeconds + 1.0f);
    auto* game = dynamic_cast<GameCompareView*>(PopupLayer::findPopup(POPUP_GAME_COMPARE, m_scene));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getStake(), 3000);
    // Guess until the server's card loses or the game ends; every card
    // comes from the server and moves its coins there.
    const long long before = ServerCoins();
    for (int i = 0; i < 40 && !game->isEnding(); ++i) {
        ASSERT_TRUE(game->isWaitingForGuess()) << i;
        game->callbackBt(GameCompareView::kTagBig);
        Step(3.0f);
    }
    ASSERT_TRUE(game->isEnding());
    EXPECT_EQ(ServerCoins() - before, game->getTotal());
    Step(3.5f);
    EXPECT_EQ(PopupLayer::findPopup(POPUP_GAME_COMPARE, m_scene), nullptr);
    EXPECT_FALSE(GameViewLayer::m_bCompare);
    EXPECT_FALSE(m_level->getServer()->GetCompareControl()->isStart());
    EXPECT_EQ(GameCompareView::totals().games, 1);
    EXPECT_NE(LevelBonusGames::summary().find("compare_games=1"), std::string::npos);
}

// An offer that comes while a game shows is that game's: the server keeps one
// game and renews its stake. No second intro opens over the game, and when
// the game closes the offer goes with it; left ready, the next win display
// would open an intro whose request for the stake the server refuses.
TEST_F(LevelBonusGamesTest, AnOfferDuringAGameClosesWithIt) {
    engine::ScopedLogCapture log;
    m_level->getServer()->SendCompare(3000);
    m_level->onDataEvent(SUB_S_COMPARE_START, nullptr, 0);
    m_level->popCompareConfirm();
    Step(0.3f + CompareConfirm::kIntroSeconds + 1.0f);
    auto* game = dynamic_cast<GameCompareView*>(PopupLayer::findPopup(POPUP_GAME_COMPARE, m_scene));
    ASSERT_NE(game, nullptr);

    ASSERT_TRUE(m_level->getServer()->SendCompare(4000));
    m_level->onDataEvent(SUB_S_COMPARE_START, nullptr, 0);
    m_level->popCompareConfirm();
    EXPECT_EQ(PopupLayer::findPopup(POPUP_COMPARE_CONFIRM, m_scene), nullptr);
    EXPECT_EQ(Of(SUB_C_COMPARE_CONFIRM).size(), 1u);

    // The player leaves at once: no card, nothing won or lost.
    const long long before = ServerCoins();
    ASSERT_TRUE(game->isWaitingForGuess());
    game->callbackBt(PopupTags::kBackButton);
    Step(4.0f);
    EXPECT_EQ(PopupLayer::findPopup(POPUP_GAME_COMPARE, m_scene), nullptr);
    EXPECT_FALSE(GameViewLayer::m_bCompare);
    EXPECT_FALSE(m_level->getServer()->GetCompareControl()->isStart());
    EXPECT_FALSE(m_level->getUILayer()->isReadyCompare());
    EXPECT_EQ(ServerCoins(), before);

    m_level->popCompareConfirm();
    EXPECT_FALSE(GameViewLayer::m_bCompare);
    EXPECT_EQ(PopupLayer::findPopup(POPUP_COMPARE_CONFIRM, m_scene), nullptr);
    EXPECT_EQ(Of(SUB_C_COMPARE_CONFIRM).size(), 1u);
    EXPECT_FALSE(log.contains("function:")) << "no failed check";
}

// The boss's win display offers the game 2 s later.
TEST_F(LevelBonusGamesTest, ABossWinDisplayOffersTheCompareGame) {
    m_level->getServer()->SendCompare(3000);
    m_level->onDataEvent(SUB_S_COMPARE_START, nullptr, 0);
    WinEffects& effects = *m_level->getUILayer()->getWinEffects();
    effects.shareDue = [] { return false; };
    effects.addRoundEffect(13, 3000, 10, false);  // task 13 is a boss
    Step(1.9f);
    EXPECT_FALSE(GameViewLayer::m_bCompare);
    Step(0.2f);
    EXPECT_TRUE(GameViewLayer::m_bCompare);
    EXPECT_NE(PopupLayer::findPopup(POPUP_COMPARE_CONFIRM, m_scene), nullptr);
    EXPECT_EQ(Of(SUB_C_COMPARE_CONFIRM).size(), 1u);
}

TEST_F(LevelBonusGamesTest, AWinDisplayOfMoreThanTwiceTheCannonOffersTheGoldenToad) {
    const struct {
        long long win;
        int multiple;
        bool offer;
    } cases[] = {{20, 10, false}, {29, 10, false}, {30, 10, true}, {5000, 100, true}};
    WinEffects& effects = *m_level->getUILayer()->getWinEffects();
    for (const auto& c : cases) {
        if (JinchanOfferButton* b = JinchanOfferButton::find(m_level->getUILayer())) b->remove();
        effects.addRoundEffect(255, c.win, c.multiple, false);
        EXPECT_EQ(JinchanOfferButton::find(m_level->getUILayer()) != nullptr, c.offer) << c.win;
    }
}

TEST_F(LevelBonusGamesTest, AGoldenToadVisitPausesTheLevelAndGivesItBack) {
    bonus().addJinchanButton();
    JinchanOfferButton* offer = JinchanOfferButton::find(m_level->getUILayer());
    ASSERT_NE(offer, nullptr);
    offer->tap();
    EXPECT_TRUE(GameViewLayer::m_bJinchan);
    GameJinchanView* view = GameJinchanView::find(m_scene);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(Of(SUB_C_JINCHAN_COME).empty());
    Step(2.0f);  // the toad has flown: 127, and the server's 131 shows the screen
    ASSERT_EQ(Of(SUB_C_JINCHAN_COME).size(), 1u);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(m_level->getUILayer()->isVisible());

    const long long before = ServerCoins();
    view->callbackBt(GameJinchanView::kTagSlot + 0);
    view->callbackBt(GameJinchanView::kTagSlot + 6);
    view->callbackBt(GameJinchanView::kTagStart);
    Step(1.f);
    ASSERT_EQ(Of(SUB_C_JINCHAN_BET).size(), 1u);
    EXPECT_EQ(view->getLock(), GameJinchanView::kLockSpin);
    Step(25.f);
    ASSERT_EQ(view->getLock(), GameJinchanView::kLockMenu);
    EXPECT_EQ(ServerCoins() - before, view->getTotal());
    EXPECT_EQ(view->getLitCell(), view->getResultCell());
    view->callbackBt(GameJinchanView::kTagExit);
    EXPECT_EQ(GameJinchanView::find(m_scene), nullptr);
    EXPECT_FALSE(GameViewLayer::m_bJinchan);
    EXPECT_TRUE(m_level->getUILayer()->isVisible());
    EXPECT_EQ(GameJinchanView::totals().games, 1);
}

}  // namespace
}  // namespace viewtest
