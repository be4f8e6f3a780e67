/*
 * Turns score changes and catches into calls on the score panel, the win effects and the coin
 * layer. The panel and the effects are fetched from the UI layer once, in the constructor, so both
 * must exist by then and outlive this object.
 */
#include "Classes/view/level/LevelHud.h"

#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/view/effects/WinEffects.h"
#include "Classes/view/level/GoldIconLayer.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/score/ScorePanel.h"

LevelHud::LevelHud(UILayer& ui, GoldIconLayer& coins)
    : m_ui(ui), m_coins(coins), m_score(*ui.getScorePanel()), m_effects(*ui.getWinEffects()) {}

void LevelHud::addScore(long long value, bool kind) {
    m_score.addScore(value, kind);
}

void LevelHud::drawPearl(long long delta) {
    m_score.drawPearl(delta);
}

void LevelHud::updateExpression(int value) {
    m_score.updateExpression(value);
}

void LevelHud::drawLevel() {
    m_score.drawLevel();
}

void LevelHud::showLowCoins(long long coins) {
    if (engine::Node* light = m_ui.getChildByTag(UILayer::kTagLight))
        light->setVisible(coins <= 50);
}

void LevelHud::fishCaught(FishSpace::FishSprite& fish, int netMulity, bool bDouble,
                          long long payout) {
    // A fish of life 20 caught at multiple 10 with double on gives 20 * 10 * 2 = 400.
    const long win = static_cast<long>(fish.m_iLife) * netMulity * (bDouble ? 2 : 1);
    const engine::Vec2 at = fish.getPosition();
    if (fish.checkBomb()) m_effects.addBombEffect(at, true);
    if (fish.m_iLife > 99 && fish.m_iFishID > 254) {
        m_effects.addRoundEffect(255, win, netMulity, bDouble);
        if (onBigDeath) onBigDeath();
    }
    fish.SetFishDead();
    // The test keeps the division from failing on a zero multiple. In the example of 400 at
    // multiple 10, the coin layer is given 40.
    if (netMulity != 0) m_coins.fly(at, netMulity, win / netMulity);
    m_effects.addScoreNum(fish.getPosition(), fish.m_iLife, bDouble, payout);
}

void LevelHud::catchShown(long long total, int netMulity, long long left) {
    // Integer division: a total of 400 at multiple 10 passes 400 / 10 / 2 = 20.
    if (netMulity != 0) m_effects.addGoldSuperposition(total / netMulity / 2, total);
    if (left > 0) m_score.addScore(left);
}

void LevelHud::addTip(const engine::Vec2& at, const char* textKey) {
    m_ui.addTip(at, textKey);
}
