// ShellHooks: where the screens of other parts plug into the shell's flow.
//
// Each hook is optional; without one the shell logs what it would have done
// and carries on. Install them once at launch (the app does).
//   createTollView   the level screen on its scene (the loading screen calls it
//                    when every picture is in; without it a placeholder level
//                    screen is shown)
//   openDailyBonus   the daily-bonus popup on the running scene
//   openSpin         the lucky wheel on the running scene
//   createShop       the shop layer (added to the running scene, z 1000, tag 11)
//   onPayResult      a purchase answer to credit and show ("pay_result")
//   startup          extra one-time start-up steps of the logo screen, run in
//                    order after the order store (the lucky-wheel ratios)
//   startupWithServer the same, once the server and the scene locks are set up
//                    (the daily tasks of the server's unlocked cannon)
//   autoplayLevel    the app's autoplay calls it every frame while a level
//                    screen is shown (time in seconds since the run began)
// The level screen's library installs its hooks through a function
// `void installLevelScreen(ShellHooks&)` declared in
// "Classes/view/level/LevelScreenHooks.h"; the app calls it when that header exists.
#pragma once

#include <functional>
#include <vector>

class GameScene;
namespace engine {
class Layer;
class Node;
class Scene;
}  // namespace engine

struct ShellHooks {
    std::function<engine::Layer*(GameScene* scene)> createTollView;
    std::function<void(engine::Scene* running)> openDailyBonus;
    std::function<void(engine::Scene* running)> openSpin;
    std::function<engine::Node*()> createShop;
    std::function<void()> onPayResult;
    std::vector<std::function<void()>> startup;
    std::vector<std::function<void()>> startupWithServer;
    std::function<void(double time)> autoplayLevel;

    static ShellHooks& get();
    void clear() { *this = ShellHooks(); }
};
