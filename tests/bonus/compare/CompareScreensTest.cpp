// The compare screens playing the server's answers to their end with a
// hand-stepped clock: the intro asks for the stake and hands over to the
// game; the game sends one guess per wait, shows each result, and ends on a
// loss, after six wins, or when the player leaves.
#include <gtest/gtest.h>

#include "Classes/bonus/compare/view/CompareConfirm.h"
#include "Classes/bonus/compare/view/GameCompareView.h"
#include "Classes/bonus/compare/view/LightControl.h"
#include "bonus/BonusSink.h"
#include "view/effects/EffectsFixture.h"

namespace {

using bonustest::BonusSink;

// Card bytes: rank in the low bits, suit 1..4 above.
constexpr unsigned char kKingOfHearts = 13 + 16 * 1;
constexpr unsigned char kTwoOfSpades = 2 + 16 * 2;
// Used with outcome 2, since a 7 is the draw card.
constexpr unsigned char kSeven = 7 + 16 * 3;

// Gives each test a recording sink in place of the server. Button calls on the view end in the
// sink, the sink's handlers feed answers back into the view, and Step moves the clock through the
// animations.
class CompareScreensTest : public effectstest::EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        // The totals are static and survive from one test to the next, so they are zeroed before
        // each.
        GameCompareView::totals() = {};
    }
    void TearDown() override {
        // m_sink dies with the fixture, so the static pointer is cleared to leave nothing dangling
        // for a later test.
        SocketSink::g_pSocketSink = nullptr;
        EffectsTest::TearDown();
    }
    // A game popup with that stake, past its opening, waiting for a guess.
    GameCompareView* OpenGame(long long stake) {
        GameCompareView* game = GameCompareView::open(m_scene);
        EXPECT_NE(game, nullptr);
        game->initData(stake, &m_sink);
        Step(1.0f);
        EXPECT_TRUE(game->isWaitingForGuess());
        return game;
    }
    // The server's answer to each guess, in turn: (card, outcome, coins).
    void Answer(GameCompareView* game,
                std::vector<std::tuple<unsigned char, unsigned char, long long>> a) {
        // Kept in the fixture because the handler runs again for each guess and takes the next
        // answer from the front.
        m_answers = std::move(a);
        // The handler runs inside the sink's SendChooseResult, so the answer reaches the game
        // before callbackBt returns. That is why tests can check the result without stepping the
        // clock first.
        m_sink.onGuess = [this, game](unsigned char) {
            ASSERT_FALSE(m_answers.empty());
            // The values are copied out of the tuple, so they stay valid after the erase on the
            // next line.
            auto [card, outcome, coins] = m_answers.front();
            m_answers.erase(m_answers.begin());
            game->start(card, outcome, coins);
        };
    }
    // Gives null both when no such popup is in the scene and when the popup has another type.
    static GameCompareView* Game(engine::Scene* scene) {
        return dynamic_cast<GameCompareView*>(PopupLayer::findPopup(POPUP_GAME_COMPARE, scene));
    }

    BonusSink m_sink;
    std::vector<std::tuple<unsigned char, unsigned char, long long>> m_answers;
};

TEST_F(CompareScreensTest, IntroAsksForTheStakeAndOpensTheGame) {
    // Set before the intro opens, because opening already sends the confirm request. The intro
    // pointer has not been returned yet at that moment, so the handler looks the popup up in the
    // scene.
    m_sink.onConfirm = [this](unsigned char) {
        auto* intro =
            dynamic_cast<CompareConfirm*>(PopupLayer::findPopup(POPUP_COMPARE_CONFIRM, m_scene));
        ASSERT_NE(intro, nullptr);
        intro->initData(5000, &m_sink);
    };
    CompareConfirm* intro = CompareConfirm::open(m_scene, &m_sink);
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(m_sink.confirms, std::vector<unsigned char>{1});
    EXPECT_EQ(intro->getStake(), 5000);
    // Covers 0.3 seconds of opening and then the whole intro, after which the intro must have
    // closed itself and left the game in its place.
    Step(0.3f + CompareConfirm::kIntroSeconds);
    EXPECT_EQ(PopupLayer::findPopup(POPUP_COMPARE_CONFIRM, m_scene), nullptr);
    GameCompareView* game = Game(m_scene);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getStake(), 5000);
    // Byte 0 would end the game on the server, so the handover must not send it.
    EXPECT_TRUE(m_sink.continues.empty());
}

TEST_F(CompareScreensTest, IntroWithoutAGameEndsTheOffer) {
    // No confirm handler is set, so the intro never receives a stake. When its time is up it sends
    // byte 0 and opens no game.
    CompareConfirm::open(m_scene, &m_sink);
    Step(0.3f + CompareConfirm::kIntroSeconds);
    EXPECT_EQ(PopupLayer::findPopup(POPUP_COMPARE_CONFIRM, m_scene), nullptr);
    EXPECT_EQ(Game(m_scene), nullptr);
    EXPECT_EQ(m_sink.continues, std::vector<unsigned char>{0});
}

TEST_F(CompareScreensTest, TwoWinsThenALossShowTheLostEndScreen) {
    GameCompareView* game = OpenGame(5000);
    // The stake goes 5000, 10000, 20000 as the wins double it, so the total is 5000 + 10000 -
    // 20000 = -5000.
    Answer(game, {{kKingOfHearts, 1, 5000}, {kTwoOfSpades, 1, 10000}, {kKingOfHearts, 0, -20000}});
    game->callbackBt(GameCompareView::kTagBig);
    game->callbackBt(GameCompareView::kTagBig);  // the second tap finds the buttons off
    EXPECT_EQ(m_sink.guesses, std::vector<unsigned char>{1});
    EXPECT_EQ(game->getStatus(), GameCompareView::kStatusResult);
    EXPECT_EQ(game->getWinCount(), 1);
    EXPECT_EQ(game->getLights()->getPattern(), LightControl::Pattern::Won);
    // Long enough to show the result and return to waiting; a guess is taken only in that state.
    Step(3.0f);
    ASSERT_TRUE(game->isWaitingForGuess());
    game->callbackBt(GameCompareView::kTagSmall);
    Step(3.0f);
    game->callbackBt(GameCompareView::kTagSmall);
    EXPECT_EQ(m_sink.guesses, (std::vector<unsigned char>{1, 0, 0}));
    // The loss leaves the stake at its last value of 20000; only a win doubles it.
    EXPECT_EQ(game->getStake(), 20000);
    EXPECT_EQ(game->getTotal(), -5000);
    Step(3.0f);
    EXPECT_TRUE(game->isEnding());
    // The end screen comes first. Byte 0 and the final score go out only when it has run its own
    // time.
    EXPECT_TRUE(m_sink.continues.empty());
    Step(3.0f);
    EXPECT_EQ(m_sink.continues, std::vector<unsigned char>{0});
    EXPECT_EQ(m_sink.scores, std::vector<long>{-5000});
    EXPECT_EQ(Game(m_scene), nullptr);
    EXPECT_EQ(GameCompareView::totals().games, 1);
    EXPECT_EQ(GameCompareView::totals().won, -5000);
}

TEST_F(CompareScreensTest, ADrawAsksAgainWithStakeAndStarsUnchanged) {
    GameCompareView* game = OpenGame(800);
    Answer(game, {{kSeven, 2, 0}});
    game->callbackBt(GameCompareView::kTagBig);
    EXPECT_EQ(game->getResult(), 2);
    EXPECT_EQ(game->getLights()->getPattern(), LightControl::Pattern::Draw);
    Step(3.0f);
    EXPECT_TRUE(game->isWaitingForGuess());
    EXPECT_EQ(game->getStake(), 800);
    EXPECT_EQ(game->getWinCount(), 0);
    // The wait after a draw begins again with the full countdown.
    EXPECT_EQ(game->getCountdown(), GameCompareView::kCountdown);
}

TEST_F(CompareScreensTest, TheSixthWinEndsWithTheWonEndScreen) {
    GameCompareView* game = OpenGame(100);
    std::vector<std::tuple<unsigned char, unsigned char, long long>> wins;
    // The shift doubles the coins each time, from 100 to 3200, which adds up to the 6300 reported
    // at the end.
    for (int k = 0; k < 6; ++k) wins.emplace_back(kKingOfHearts, 1, 100LL << k);
    Answer(game, wins);
    for (int k = 0; k < 6; ++k) {
        ASSERT_TRUE(game->isWaitingForGuess()) << k;
        game->callbackBt(GameCompareView::kTagBig);
        Step(3.0f);
    }
    // After the sixth win the game goes to its end screen rather than waiting for another guess.
    EXPECT_TRUE(game->isEnding());
    Step(3.0f);
    EXPECT_EQ(m_sink.guesses.size(), 6u);
    EXPECT_EQ(m_sink.scores, std::vector<long>{6300});
    EXPECT_EQ(GameCompareView::totals().won, 6300);
}

TEST_F(CompareScreensTest, LeavingWhileWaiting) {
    struct Case {
        const char* what;
        bool win;
        bool byCountdown;
    };
    for (const Case& c :
         {Case{"no win, back button", false, false}, Case{"no win, countdown", false, true},
          Case{"one win, back button", true, false}}) {
        BonusSink sink;
        // Assigning a fresh sink clears the recorded requests and the answer handler of the
        // previous case, while m_sink keeps the address handed to the views.
        m_sink = sink;
        GameCompareView* game = OpenGame(1000);
        if (c.win) {
            Answer(game, {{kKingOfHearts, 1, 1000}});
            game->callbackBt(GameCompareView::kTagBig);
            Step(3.0f);
        }
        if (c.byCountdown)
            Step(GameCompareView::kCountdown + 0.1f);
        else
            game->callbackBt(PopupTags::kBackButton);
        // With a win there is a result to show, so the end screen runs first and the score follows
        // it. With no win the game sends byte 0 at once and reports no score, whether the player
        // or the countdown ended it.
        if (c.win) {
            EXPECT_TRUE(game->isEnding()) << c.what;
            EXPECT_TRUE(m_sink.continues.empty()) << c.what;
            Step(3.0f);
            EXPECT_EQ(m_sink.scores, std::vector<long>{1000}) << c.what;
        } else {
            EXPECT_TRUE(m_sink.scores.empty()) << c.what;
        }
        EXPECT_EQ(m_sink.continues, std::vector<unsigned char>{0}) << c.what;
        // Gives the popup time to close before the next case opens another.
        Step(0.5f);
        EXPECT_EQ(Game(m_scene), nullptr) << c.what;
    }
}

}  // namespace
