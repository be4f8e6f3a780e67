// ScorePanel: the score members of the level's UI layer.
//
// Draws, on the UI layer it is given, the bottom bar (shop button with its
// light circle, money background and coin total, menu and money buttons,
// pearl counter) and the top bar (player level and title, experience bar,
// relief button), and keeps them current:
//   - the coin label always shows the server's coins (the view's record,
//     which every score event refreshes); the value passed to addScore only
//     chooses the sound;
//   - the pearl counter rolls towards its new value (GameScoreHelper) by the
//     change each pearl event announces (drawPearl);
//   - the experience bar fills after every accepted shot and opens the
//     level-up popup when the level changed;
//   - floating numbers, tips, the relief button and the zero-score countdown.
// Steady frames allocate nothing: the bar and the counters are stepped by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Classes/view/score/ExpressionBar.h"
#include "Classes/view/score/GameScoreHelper.h"
#include "Classes/view/score/ScoreColorHelper.h"
#include "engine/core/Geometry.h"

class GameViewLayer;
class LightCircle;
class LowAwardLayer;
class SocketSink;
namespace engine {
class LabelAtlas;
class Node;
}  // namespace engine

class ScorePanel {
public:
    // Tags on the UI layer.
    static constexpr int kTagLevel = 2;
    static constexpr int kTagTitle = 3;
    static constexpr int kTagVip = 4;
    static constexpr int kTagHiddenCoin = 6;
    static constexpr int kTagShop = 11;
    static constexpr int kTagLight = 12;
    static constexpr int kTagMenu = 13;
    static constexpr int kTagMoneyButton = ScoreColorHelper::kTagMoneyButton;
    static constexpr int kTagPearlBg = 29;
    static constexpr int kTagPearl = 30;
    static constexpr int kTagTip = 300;
    static constexpr int kTagLowSend = 305;
    static constexpr int kTagFirstNotice = 999;
    static constexpr int kTagCoinRain = 1001;
    static constexpr int kTagPearlRain = 1002;
    static constexpr int kPopupShop = 11;
    static constexpr int kLowCoins = 50;  // the shop button lights up at or below
    // The experience bar's centre: offLeft(x), offTop(y).
    static constexpr float kBarCentreX = 208.f;
    static constexpr float kBarFromTop = -74.f;
    // The written title's z-order: over the level badge (800) and its number (801).
    static constexpr int kTitleTextZ = 802;

    explicit ScorePanel(GameViewLayer* layer);
    ~ScorePanel();
    ScorePanel(const ScorePanel&) = delete;
    ScorePanel& operator=(const ScorePanel&) = delete;
    // The panel of the running level (null when none).
    static ScorePanel* current();

    // --- set-up -------------------------------------------------------------------
    // The level's link; handed on to the relief button, even one built already.
    void setSocketSink(SocketSink* sink);
    // Opens a popup by number (the shop, 11); unset: nothing.
    void setPopupOpener(std::function<void(int)> f) { m_openPopup = std::move(f); }
    // Opens the pop-out game menu; unset: nothing.
    void setMenuOpener(std::function<void()> f) { m_openMenu = std::move(f); }
    // Opens the level-up popup; unset: LevelUpPopup on the UI layer's scene.
    void setLevelUpOpener(std::function<void()> f) { m_openLevelUp = std::move(f); }
    // Everything of the display (the UI layer's enter).
    void build();

    // --- drawing --------------------------------------------------------------------
    void drawBottom();
    void drawTop();
    void drawUserLevel();
    void drawLevel();
    // The hidden coin label (tag 6) at start; show: roll it by value.
    void updateScore(bool show, long long value);

    // --- coins and pearls -----------------------------------------------------------
    // Plays the score sound for value and shows the server's coins.
    void addScore(long long value, bool kind = true);
    void updateScoreLabel();
    // "change_user_info": the server's coins and pearls into the record.
    void changeUserInfo();
    long long getTotalScore() const;
    void drawPearl(long long delta);

    // --- level and experience -------------------------------------------------------
    void updateExpression(int value);
    long long getLevelNeed() const;
    void levelUp();
    void drawLevelupEff();
    // A level-up popup closed before it paid shows its reward on the counters.
    void addLevelUpScore(long long coins, long long pearls);
    int getShownLevel() const { return m_iShownLevel; }

    // --- numbers and tips ------------------------------------------------------------
    // prefix + value rising from point (BAUHAUSB 30, gold).
    void addNum(const engine::Vec2& point, long value, const char* prefix);
    // "+value" over the coins (atCoins) or the pearls.
    void addAddsignNum(long long value, bool atCoins);
    // A tip box at point (tag 300); the same text showing already: nothing.
    void addTip(const engine::Vec2& point, const std::string& text, int style = 0);

    // --- relief ----------------------------------------------------------------------------
    void lowReceiveInitData(long lTime, unsigned char* hours, long* coins, long* pearls);
    void lowReceiveResult(long lScore, long lPearl);
    void operateLawSend(unsigned char cbState, unsigned short wSeconds, long lScore);
    // The same from the notifications' bytes (short records read as zeros).
    void lowReceiveResult(const void* data, unsigned short size);
    void operateLawSend(const void* data, unsigned short size);

    // --- rains -----------------------------------------------------------------------------
    void initParticle();
    // 1 the coin rain, else the pearl rain.
    void showParticle(int kind);

    // --- buttons and frame --------------------------------------------------------------
    // Tags 11 and 15 open the shop, 13 the menu; true when the tag was one of them.
    bool callbackBt(int tag);
    // The per-frame work (colour band, bar, rings, coin label).
    void update(float dt);

    // --- parts (tests, effects) --------------------------------------------------------
    GameViewLayer* getLayer() const { return m_pLayer; }
    engine::LabelAtlas* getCoinLabel() const { return m_pCoinLabel; }
    engine::LabelAtlas* getHiddenCoinLabel() const { return m_pHiddenCoin; }
    engine::LabelAtlas* getPearlLabel() const { return m_pPearlLabel; }
    GameScoreHelper* getPearlScroll() const { return m_pPearlScroll.get(); }
    GameScoreHelper* getCoinScroll() const { return m_pCoinScroll.get(); }
    ExpressionBar& getExpressionBar() { return m_exp; }
    ScoreColorHelper& getColorHelper() { return m_color; }
    LowAwardLayer* getLowAwardLayer() const;
    engine::Vec2 getPearlBackgroundPoint() const;
    float getPearlBackgroundHalfWidth() const;
    engine::Vec2 getCoinPoint() const;

private:
    void setCoinText(long long coins);
    void startLowSendCountdown(int seconds);

    GameViewLayer* m_pLayer;  // the UI layer; it owns this panel
    SocketSink* m_pSocketSink = nullptr;
    std::function<void(int)> m_openPopup;
    std::function<void()> m_openMenu;
    std::function<void()> m_openLevelUp;

    engine::LabelAtlas* m_pCoinLabel = nullptr;  // children of the layer
    engine::LabelAtlas* m_pHiddenCoin = nullptr;
    engine::LabelAtlas* m_pPearlLabel = nullptr;
    LightCircle* m_pLight = nullptr;
    engine::RefPtr<GameScoreHelper> m_pCoinScroll;
    engine::RefPtr<GameScoreHelper> m_pPearlScroll;
    ScoreColorHelper m_color;
    ExpressionBar m_exp;
    engine::Vec2 m_ptMoney;
    int m_iShownLevel = 0;
    long long m_lShownCoins = -1;
    int m_iLowSendLeft = 0;
};
