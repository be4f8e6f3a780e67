// DoubleCannon: the cannon's double form after the double-reward event.
//
//   normal -> charging (the double-reward fish flies into the cannon, the
//   "Double Energy!" text rises) -> double (the 15-second CircleClock on the
//   UI layer, tag 23) -> normal (the double-reward state ended).
//
// doubleActive(fish)  task 2 finished: the fish stops, moves in 1 s to the
//                     gun's base + (0, 30); charging (no shot); then doubleReach.
// doubleReach(node)   sound 24; the node, if a fish, ends; the text rises
//                     (or, while the big-win plate shows, startPower at once).
// startPower(node)    the node goes; "change_cannon_anim", changeDoubleCannon,
//                     "change_cannon_anim1".
// changeDoubleCannon  the level's startTimer() (clock, tip, request 107);
//                     not charging; m_cbDouble = 1; the cannon's double form.
// doubleTimeup        the clock goes; normal cannon (a failed check when the
//                     double form was not on; the cannon is restored anyway).
#pragma once

#include <functional>

#include "Classes/core/FishInterfaces.h"

class GunLayer;
class UILayer;
class CircleClock;
struct LevelStats;
namespace engine {
class Node;
}

class DoubleCannon {
public:
    static constexpr int kTagClock = 23;
    static constexpr int kClockZ = 100;
    static constexpr float kFlySeconds = 1.f;
    static constexpr int kReachSound = 24;

    DoubleCannon(GunLayer& gun, UILayer& ui, FishCallback& level, LevelStats& stats);

    void doubleActive(engine::Node* fish);
    void doubleReach(engine::Node* node);
    void startPower(engine::Node* node);
    void changeDoubleCannon();
    void doubleTimeup();

    // The UI's clock (UILayer::drawCircle / removeCircle).
    void drawCircle();
    void removeCircle();
    CircleClock* getClock() const;
    // True while the big-win plate shows (startPower follows doubleReach at once).
    std::function<bool()> plateShowing;

private:
    GunLayer& m_gun;
    UILayer& m_ui;
    FishCallback& m_level;
    LevelStats& m_stats;
};
