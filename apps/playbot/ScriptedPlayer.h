// ScriptedPlayer: a player that plays a HeadlessGame frame by frame.
//
// Each step() runs one 25 ms server frame and, on its own schedule, does what
// a player does: fires at the current cannon and nets a few live fish, picks
// another unlocked cannon, unlocks the next ladder step when its level and
// coins allow, buys a skill with pearls, claims the relief ladder, and buys
// coins and pearls (request 115) when the coins run low or when the
// schedule says so. Like the level screen it reports each chain-lightning
// strike as dragged (request 113), which lets the chain go on. Only requests the rules accept are
// sent, so a failed check during play points at the rules, not at the script. The choices come from
// the player's own generator, never from lrand48, so the server's draws stay as in the game.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "apps/playbot/HeadlessGame.h"

namespace playbot {

// How often the player acts, in server frames (0 = never).
struct PlayerTempo {
    int shotEvery = 10;         // 250 ms between shots
    int netSize = 3;            // fish per net, at most
    int cannonEvery = 400;      // pick another unlocked cannon
    int unlockEvery = 400;      // try the next ladder step
    int skillEvery = 1200;      // buy a skill when the pearls allow it
    int reliefEvery = 4800;     // relief ladder step 0
    int purchaseEvery = 0;      // buy on a schedule as well as when the coins run low
    int dragEvery = 20;         // a chain-lightning strike dragged away (request 113)
    long long lowCoins = 2000;  // buy when coins drop below this
};

// What the player did so far.
struct PlayerStats {
    long long frames = 0, shots = 0, acceptedShots = 0, nets = 0, kills = 0;
    long long unlocks = 0, cannonChanges = 0, skills = 0, reliefs = 0, purchases = 0;
};

class ScriptedPlayer {
public:
    ScriptedPlayer(HeadlessGame& game, uint32_t seed, PlayerTempo tempo = {});

    // One server frame and whatever the schedule holds for it.
    void step();
    const PlayerStats& stats() const { return m_stats; }
    const PlayerTempo& tempo() const { return m_tempo; }

    // The single actions (also used directly by the harnesses).
    bool shootAndNet();
    bool unlockNextCannon();
    bool changeCannon();
    bool buySkill();
    bool claimRelief();
    bool purchase();
    bool finishDrag();

private:
    int randomInt(int lo, int hi);

    HeadlessGame& m_game;
    std::mt19937 m_rng;
    PlayerTempo m_tempo;
    PlayerStats m_stats;
    uint16_t m_bullet = 0;
    std::vector<unsigned char> m_impact;
    std::vector<int> m_candidates;
};

}  // namespace playbot
