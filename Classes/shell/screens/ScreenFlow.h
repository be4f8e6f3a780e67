// ScreenFlow: the moves between screens. Every screen is one layer on its
// own scene; a move replaces the director's running scene.
//   launch -> logo -> start (0.2 s cross-fade) -> loading of level 1 (no
//   transition) -> level (no transition) -> start (2 s fade through black)
#pragma once

#include <string>

class GameScene;
namespace engine {
class Layer;
class Scene;
}  // namespace engine

class ScreenFlow {
public:
    enum class Transition { None, CrossFade, FadeBlack };

    // A new plain scene holding a new start screen replaces the running one.
    static void showStartScreen(Transition transition);
    // Opens the loading screen of that level on a new GameScene, without
    // transition (from the start screen, or from inside a level to switch
    // levels); the loading screen sets g_GlobalUnits.m_cbToll as it enters.
    // A level the level table does not hold is refused with an error line.
    static void openLevel(int toll);
    // Leaving a level: the server is told (UserLeavel(0)), then the start
    // screen comes with a 2-second fade through black. The level screen's
    // backToLogonLayer() calls this.
    static void backToLogonLayer();
    // The level screen on a new GameScene (the registered factory, else the
    // placeholder level screen) made the running scene without transition.
    static engine::Layer* showLevelScreen(int toll);

    // Name of the screen layer shown on a scene ("LogoLayer", "LogonLayer",
    // "GameViewLoadLayer", "TollViewLayer", ...), "" when none is known.
    static std::string screenName(engine::Scene* scene);
};
