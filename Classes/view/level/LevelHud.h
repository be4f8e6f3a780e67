// LevelHud: the level's heads-up display as the rest of the level sees it.
//
// One plain object over the score panel (coins, pearls, experience, relief
// countdown), the win effects (win numbers, coin stacks, big-win effects)
// and the coin layer, all drawn into the UI layer. The level screen and its
// parts call the HUD; nothing goes through the UI layer's own operations.
// Built by the level screen in init, after the layers it draws into.
#pragma once

#include <functional>

#include "Classes/screenbase/GameViewLayer.h"

class GoldIconLayer;
class ScorePanel;
class UILayer;
class WinEffects;
namespace FishSpace {
class FishSprite;
}

class LevelHud {
public:
    LevelHud(UILayer& ui, GoldIconLayer& coins);

    ScorePanel& score() const { return m_score; }
    WinEffects& effects() const { return m_effects; }

    // --- counters ---------------------------------------------------------
    // Plays the score sound for value and shows the server's coins.
    void addScore(long long value, bool kind = true);
    // Rolls the pearl counter by delta.
    void drawPearl(long long delta);
    void updateExpression(int value);
    void drawLevel();
    // The shop's light circle shows while the coins are 50 or fewer.
    void showLowCoins(long long coins);

    // --- a catch ------------------------------------------------------------
    // One caught fish: its death on screen, its coins flying, its win number.
    void fishCaught(FishSpace::FishSprite& fish, int netMulity, bool bDouble, long long payout);
    // The coin stack of a catch and, when the listed payouts left some of the
    // total unshown, the coin label at once.
    void catchShown(long long total, int netMulity, long long left);

    // Told when an ordinary fish of multiple 100 or more dies (the background shakes).
    std::function<void()> onBigDeath;

    // A tip with the text of textKey at a point (tag 300, replacing another).
    void addTip(const engine::Vec2& at, const char* textKey);

private:
    UILayer& m_ui;
    GoldIconLayer& m_coins;
    ScorePanel& m_score;
    WinEffects& m_effects;
};
