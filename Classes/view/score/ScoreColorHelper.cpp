/*
 * Sorts a coin amount into one of five bands and redraws a layer's money pictures when the band
 * changes. createScoreBG and createScoreMenu place tagged children on the layer, and updateColor
 * finds them by tag to replace them. No pointer to a picture is kept, so the tags alone link
 * drawing and redrawing.
 */
#include "Classes/view/score/ScoreColorHelper.h"

#include "Classes/core/ServerConfig.h"
#include "Classes/screenbase/GameViewLayer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/graphics/Sprite.h"

int ScoreColorHelper::bandOf(long long coins, const int64_t thresholds[4]) {
    if (coins < 0) coins = 0;
    // Searched from the top, so the first hit is the highest band. With thresholds 100, 1000, 5000
    // and 20000, 1500 coins first pass at i = 1 and give band 2.
    for (int i = 3; i >= 0; --i)
        if (coins >= thresholds[i]) return i + 1;
    return 0;
}

int ScoreColorHelper::bandOf(long long coins) {
    const SysCfg* cfg = ServerConfig::sharedCfg();
    static const int64_t kNone[4] = {0, 0, 0, 0};
    // Without a configuration the thresholds are all 0, which each amount passes at i = 3: the
    // band is then constantly 4.
    return bandOf(coins, cfg ? cfg->Score_Color : kNone);
}

void ScoreColorHelper::init(GameViewLayer* layer, const engine::Vec2& backgroundPoint,
                            const engine::Vec2& buttonPoint) {
    m_pLayer = layer;
    setPoints(backgroundPoint, buttonPoint);
}

void ScoreColorHelper::setPoints(const engine::Vec2& backgroundPoint,
                                 const engine::Vec2& buttonPoint) {
    m_ptBackground = backgroundPoint;
    m_ptButton = buttonPoint;
}

void ScoreColorHelper::createScoreBG(int /*band*/) {
    if (!m_pLayer) return;
    // Every band uses the same picture; the band only decides when it is redrawn.
    engine::Sprite* money = engine::Sprite::createWithPicture("money_bg.png");
    money->setPosition(m_ptBackground);
    m_pLayer->addChild(money, 0, kTagMoneyBg);
}

void ScoreColorHelper::createScoreMenu(int /*band*/) {
    if (!m_pLayer) return;
    // Holds this, so the helper has to outlive the menu. m_onButton is read at the press, so the
    // handler may be set after drawing.
    auto press = [this](engine::Ref*) {
        if (m_onButton) m_onButton(kTagMoneyButton);
    };
    auto* plate =
        engine::MenuItemSprite::create(engine::Sprite::createWithPicture("money_bg.png"),
                                       engine::Sprite::createWithPicture("money_bg.png"), press);
    plate->setPosition(m_ptBackground);
    plate->setTag(kTagMoneyButton);
    auto* add = engine::MenuItemSprite::create(
        engine::Sprite::createWithPicture("bt_add_money.png"),
        engine::Sprite::createWithPicture("bt_add_money.png"), press);
    add->setPosition(m_ptButton);
    add->setTag(kTagMoneyButton);
    engine::Menu* menu = engine::Menu::create({plate, add});
    menu->setPosition(engine::Vec2::ZERO);
    m_pLayer->addChild(menu, 0, kTagMoneyButton);
}

void ScoreColorHelper::updateColor(long long coins) {
    const int band = bandOf(coins);
    // m_iBand starts at kNoBand, which bandOf never returns, so the first call gets past this
    // test.
    if (band == m_iBand) return;
    m_iBand = band;
    if (!m_pLayer) return;
    // Asked before the loops below remove the very nodes it looks for.
    const bool hadButtons = m_pLayer->getChildByTag(kTagMoneyButton) != nullptr;
    while (engine::Node* n = m_pLayer->getChildByTag(kTagMoneyBg)) n->removeFromParent();
    while (engine::Node* n = m_pLayer->getChildByTag(kTagMoneyButton)) n->removeFromParent();
    if (m_ptBackground != engine::Vec2::ZERO) createScoreBG(band);
    if (hadButtons && m_ptButton != engine::Vec2::ZERO) createScoreMenu(band);
}
