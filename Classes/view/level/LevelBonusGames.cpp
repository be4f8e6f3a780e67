/*
 * Links the two bonus games' views with the server's notifications and the level screen. Records
 * that arrive are passed on, with the level's scene, to static functions of the game views; the
 * offer button's taps go out as requests through the level screen. No game state is kept here:
 * whether a game runs is read from the shared flags m_bCompare and m_bJinchan of GameViewLayer,
 * and the readied compare offer is set on the UI layer.
 */
#include "Classes/view/level/LevelBonusGames.h"

#include <cstdio>

#include "Classes/bonus/compare/view/CompareConfirm.h"
#include "Classes/bonus/compare/view/GameCompareView.h"
#include "Classes/bonus/jinchan/view/GameJinchanView.h"
#include "Classes/bonus/jinchan/view/JinchanOfferButton.h"
#include "Classes/common/SoundUtil.h"
#include "Classes/view/effects/WinEffects.h"
#include "Classes/view/level/TollViewLayer.h"
#include "Classes/view/level/UILayer.h"
#include "engine/core/Scene.h"

LevelBonusGames::LevelBonusGames(TollViewLayer& level, UILayer& ui, WinEffects& effects)
    : m_level(level), m_ui(ui), m_effects(effects) {}

LevelBonusGames::~LevelBonusGames() = default;

void LevelBonusGames::onCompareStart() {
    m_ui.setReadyCompare(true);
}

void LevelBonusGames::onCompareStake(const void* data, unsigned short size) {
    GameCompareView::deliverStake(m_level.getScene(), data, size, &m_level);
}

void LevelBonusGames::onCompareResult(const void* data, unsigned short size) {
    GameCompareView::deliverResult(m_level.getScene(), data, size);
}

void LevelBonusGames::compareClosed() {
    // The server keeps one game: an offer that came while it was showing was
    // that game's (its stake renewed) and closes with it. Left set, it would
    // open an intro whose request for the stake finds no game.
    m_ui.setReadyCompare(false);
    // The ready flag is cleared before this test, so an offer goes away even when the compare mode
    // was never entered. A repeated call stops here and does not change the music again.
    if (!GameViewLayer::m_bCompare) return;
    GameViewLayer::m_bCompare = false;
    SoundUtil::sharedEngine()->changeBackMusic(0);
}

void LevelBonusGames::addJinchanButton() {
    if (GameViewLayer::m_bJinchan) return;
    JinchanOfferButton* button = JinchanOfferButton::add(&m_ui, GameViewLayer::offBottom(0.f));
    if (button == nullptr) return;
    // The callbacks capture the level rather than this object, so the level must outlive the
    // button. The request's argument tells the two steps apart: false for the tap, true once the
    // toad has flown.
    TollViewLayer* level = &m_level;
    button->onTap = [level] { level->SendComeJinchan(false); };
    button->onFlown = [level] { level->SendComeJinchan(true); };
}

void LevelBonusGames::openJinchanView() {
    engine::Scene* scene = m_level.getScene();
    if (scene == nullptr || GameJinchanView::find(scene) != nullptr) return;
    GameJinchanView::create(scene, &m_level);
}

void LevelBonusGames::onJinchanStart() {
    GameJinchanView::deliverStart(m_level.getScene());
}

void LevelBonusGames::onJinchanResult(const void* data, unsigned short size) {
    GameJinchanView::deliverResult(m_level.getScene(), data, size);
}

LevelBonusGames::BotMove LevelBonusGames::botMove(unsigned random, engine::Vec2& at) const {
    engine::Scene* scene = m_level.getScene();
    switch (GameCompareView::botMove(scene, random, at)) {
        case GameCompareView::BotMove::Tap:
            return BotMove::Tap;
        case GameCompareView::BotMove::Wait:
            return BotMove::Wait;
        case GameCompareView::BotMove::Idle:
            break;
    }
    if (GameViewLayer::m_bCompare) return BotMove::Wait;  // between the intro and the game
    // Reached only when the compare view is idle and its mode is off, so compare comes before the
    // golden toad.
    switch (GameJinchanView::botMove(scene, &m_ui, random, at)) {
        case GameJinchanView::BotMove::Tap:
            return BotMove::Tap;
        case GameJinchanView::BotMove::Wait:
            return BotMove::Wait;
        case GameJinchanView::BotMove::Idle:
            break;
    }
    // The view has no move, but a set flag means the golden-toad mode is still on, so the answer
    // is Wait rather than Idle.
    return GameViewLayer::m_bJinchan ? BotMove::Wait : BotMove::Idle;
}

void LevelBonusGames::counts(const std::function<void(const char*, long long)>& f) {
    f("compare_games", GameCompareView::totals().games);
    f("compare_won", GameCompareView::totals().won);
    f("jinchan_games", GameJinchanView::totals().games);
    f("jinchan_won", GameJinchanView::totals().won);
}

std::string LevelBonusGames::summary() {
    // The labels take 56 characters and four 64-bit numbers at most 20 each, so 137 bytes with the
    // terminator fit.
    char text[160];
    std::snprintf(text, sizeof text,
                  " compare_games=%ld compare_won=%lld jinchan_games=%ld jinchan_won=%lld",
                  GameCompareView::totals().games, GameCompareView::totals().won,
                  GameJinchanView::totals().games, GameJinchanView::totals().won);
    return text;
}
