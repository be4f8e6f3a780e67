// ScoreColorHelper: the money background under the coin total and its bands.
//
// The band of a coin amount is i + 1 for the largest i in 3..0 with coins >=
// Score_Color[i] (the server configuration), else 0. Every frame the panel
// passes the hidden coin label's value; when the band changes, the money
// background (tag 308) and the money buttons (tag 15, when they exist) are
// drawn again.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Geometry.h"

class GameViewLayer;

class ScoreColorHelper {
public:
    static constexpr int kTagMoneyBg = 308;
    static constexpr int kTagMoneyButton = 15;
    static constexpr int kNoBand = 255;

    // Band of coins against four thresholds (negative coins count as 0).
    static int bandOf(long long coins, const int64_t thresholds[4]);
    // Band of coins against the loaded configuration's "Score_Color".
    static int bandOf(long long coins);

    // The layer the pictures go on; the button press goes to onButton(tag).
    void init(GameViewLayer* layer, const engine::Vec2& backgroundPoint,
              const engine::Vec2& buttonPoint);
    void setButtonHandler(std::function<void(int)> onButton) { m_onButton = std::move(onButton); }
    // Positions of the two parts ((0, 0): that part is not drawn again).
    void setPoints(const engine::Vec2& backgroundPoint, const engine::Vec2& buttonPoint);
    // "money_bg.png" at the background point, tag 308.
    void createScoreBG(int band);
    // A money-background button and "bt_add_money.png" at the button point, tag 15.
    void createScoreMenu(int band);
    void updateColor(long long coins);
    int getBand() const { return m_iBand; }

private:
    GameViewLayer* m_pLayer = nullptr;  // not owned: the helper lives with its layer
    engine::Vec2 m_ptBackground;
    engine::Vec2 m_ptButton;
    int m_iBand = kNoBand;
    std::function<void(int)> m_onButton;
};
