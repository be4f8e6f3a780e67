// TaskEventView: the level screen's side of the task notifications.
//
//   106 appear    task 8 nothing; task 17 the chain-lightning mode
//                 (m_bLight, the chain frame, sound 35); any other the task
//                 fish on the fish layer (addFishTask).
//   107 finish    bombs 0 and 5: the blast at the bomb, the win display, the
//                 bomb goes. 2: the double-reward fish flies into the cannon
//                 (DoubleCannon). 7: the pearls fly out of the chest, the
//                 chest goes. 17: the win display, every struck fish dies,
//                 the score label is refreshed, m_bLight off. 24: the
//                 slot-ring fish spins into the centre, pulses, shoots up
//                 and the level hands over to the slot-ring game (the
//                 pause of TollViewLayer::setMaryView). Any other: every
//                 sprite of the task dies; formations, bosses, 16 and 25
//                 also get coins, a coin stack and the win number at their
//                 centre; the win display; bosses shake the background;
//                 25 flies the golden-toad icon to its button. Any finish
//                 that starts the double-reward state (byte 24) charges the
//                 cannon. A win that differs from base x the sprites'
//                 multiples (x 2 when doubled) is a failed check
//                 ("onTaskEvent"), and the finish is shown anyway; for the
//                 tasks paid multiples drawn at their finish (formations,
//                 25) the win must be one their types can draw.
//   109 time-up   logged "time up task[%d]"; task 2 with flag 0 ends the
//                 double cannon, any other frees the task fish.
//   110 task fish markers (1, 17) and the chain's struck fish (117), which
//                 go to the chain drag (a fish not found: request 113 with 0).
//   111 notice    the boss banner (BossNotice).
// Every finish leaves no task sprite swimming: each is dying or freed at
// the next sweep.
#pragma once

#include <cstdint>
#include <vector>

#include "Classes/core/CMD_Fish.h"
#include "engine/core/Geometry.h"

class TollViewLayer;
namespace FishSpace {
class FishSprite;
}

class TaskEventView {
public:
    static constexpr int kChainSound = 35;
    static constexpr float kToadSpeed = 800.f;

    explicit TaskEventView(TollViewLayer& level);

    void appear(const CMD_S_TaskAppear& rec);
    void finish(const CMD_S_TaskAppear& rec);
    void timeUp(const CMD_S_TaskAppear& rec);
    void taskFish(const CMD_S_TaskFish& rec);
    void notice(const CMD_S_TaskNotice& rec);

    // True when a finish's win is base x the sprites' multiples (x 2 doubled).
    static bool winMatches(long long win, int base, long long sumMulity, bool bDouble);
    // True when the win is at least that much (the check of the kind sweeps 4 and 16).
    static bool winCovers(long long win, int base, long long sumMulity, bool bDouble);
    // True when the win is base (x 2 doubled) times a multiple from lowest
    // to highest: the check of the tasks whose multiple the server draws
    // afresh at their finish (paysFreshMulity), which their sprites' own
    // draws need not equal.
    static bool winWithin(long long win, int base, long long lowest, long long highest,
                          bool bDouble);
    // The formations other than the two-kind sweep, and the golden-toad fish:
    // paid fresh multiples of their types, drawn when they finish.
    static bool paysFreshMulity(std::uint8_t task);
    // Formations, bosses, 16 and 25: their finish shows coins at their centre.
    static bool showsCoins(std::uint8_t task);

private:
    void bombFinish(const CMD_S_TaskAppear& rec);
    void chestFinish(const CMD_S_TaskAppear& rec);
    void chainFinish(const CMD_S_TaskAppear& rec);
    void slotRingFinish(const CMD_S_TaskAppear& rec);
    void spritesFinish(const CMD_S_TaskAppear& rec);
    void flyGoldenToad(const engine::Vec2& from);
    void roundEffect(const CMD_S_TaskAppear& rec);

    TollViewLayer& m_level;
    std::vector<FishSpace::FishSprite*> m_found;  // reused by every finish
};
