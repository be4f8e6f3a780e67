// Autoplay: drives a headless run like a player would. On the start screen
// it opens and closes the quit question with the back key, then presses
// start (closing any message first; before that it collects the daily
// bonus, spins the wheel and buys a pack when low, StartScreenChores.h), lets the loading screen
// work, and in the level hands over to the level's own bot
// (ShellHooks::autoplayLevel); the placeholder level is left with the back
// key after a few seconds. It also records the screens seen, in order.
#pragma once

#include <string>
#include <vector>

#include "apps/fishgame/StartScreenChores.h"

namespace engine::sdl {
class SdlApp;
}

class Autoplay {
public:
    explicit Autoplay(engine::sdl::SdlApp& app, bool drive);
    // Called before each frame.
    void frame(double time);
    // Screens in the order first entered (repeats after another screen count again).
    const std::vector<std::string>& screens() const { return m_screens; }
    int startPresses() const { return m_iStartPresses; }

private:
    void tap(float x, float y);

    engine::sdl::SdlApp& m_app;
    bool m_bDrive = false;
    std::vector<std::string> m_screens;
    std::string m_current;
    double m_enteredAt = 0;
    double m_lastAction = -10;
    int m_iStartPresses = 0;
    bool m_bAskedQuit = false;
    StartScreenChores m_chores;
};

// Short name of a screen for the summary ("logo", "start", "loading", "level").
std::string shortScreenName(const std::string& layerName);
