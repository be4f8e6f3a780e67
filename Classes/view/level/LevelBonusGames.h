// LevelBonusGames: the compare and golden-toad games on the level screen.
//
// Compare: notification 127 readies the offer (the score panel's flag); the
// level's popCompareConfirm (2 s after a boss's win display, or when the
// share popup of a big win closes) opens the intro, popup 35 of the game's
// popup table; 128 and 129 go to the intro and the game popup here; the game
// ends with request 121 or 123 with 0, after which compareClosed() clears
// the mode and the level music returns.
// Golden toad: the level's goldenToadOffer (a win display worth more than
// twice the cannon, or the golden-toad fish's flight) adds the offer button
// (30 s); its tap pauses the level and makes the hidden screen, the toad's
// flight ends with request 127; 131 shows the screen, 132 plays the result,
// and the screen's exit resumes the level.
// The autoplay bot asks botMove what to tap while an offer or a bonus screen
// is up; summary() gives its counters.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"

class TollViewLayer;
class UILayer;
class WinEffects;

class LevelBonusGames {
public:
    LevelBonusGames(TollViewLayer& level, UILayer& ui, WinEffects& effects);
    ~LevelBonusGames();
    LevelBonusGames(const LevelBonusGames&) = delete;
    LevelBonusGames& operator=(const LevelBonusGames&) = delete;

    // --- notifications -----------------------------------------------------------
    void onCompareStart();                                        // 127
    void onCompareStake(const void* data, unsigned short size);   // 128
    void onCompareResult(const void* data, unsigned short size);  // 129
    void onJinchanStart();                                        // 131
    void onJinchanResult(const void* data, unsigned short size);  // 132

    // --- offers ----------------------------------------------------------------------
    // The golden-toad button on the score panel (none while one shows or the
    // golden-toad screen is up).
    void addJinchanButton();

    // --- the façade's requests -----------------------------------------------------
    // Request 121 or 123 with 0 went out: the compare mode ends, and with it
    // any offer still readied (it was of the game that closed).
    void compareClosed();
    // The golden-toad offer was tapped: the level is paused, the screen made.
    void openJinchanView();

    // --- the autoplay bot --------------------------------------------------------------
    enum class BotMove { Idle, Wait, Tap };
    BotMove botMove(unsigned random, engine::Vec2& at) const;
    // The bot's counters: f("compare_games", N), f("compare_won", coins),
    // f("jinchan_games", N), f("jinchan_won", coins).
    static void counts(const std::function<void(const char*, long long)>& f);
    // " compare_games=N compare_won=C jinchan_games=N jinchan_won=C".
    static std::string summary();

private:
    TollViewLayer& m_level;
    UILayer& m_ui;
    WinEffects& m_effects;
};
