// The view's copy of the player record (coins, experience, pearls, cannon).
//
// Created zero-filled when the server's scene info (notification 112) arrives
// and refreshed by every score event; the level screen frees it. Every
// accessor of GameViewLayer is safe while no record exists.
#pragma once

#include <cstdint>

struct UserGameInfo {
    int64_t lExpression = 0;                               // experience
    uint16_t wCannon = 0;                                  // current cannon multiple
    int64_t lScore = 0;                                    // coins
    uint16_t wMaxCannon = 0;                               // highest unlocked multiple
    int64_t lPearl = 0;                                    // pearls
    bool bSkill[5] = {false, false, false, false, false};  // skills 1..5 at 0..4
    uint8_t cbChangeCount = 0;                             // cannon changes modulo 6 (bullet style)
    int64_t lStartScore = 0;                               // coins when the record was made
};
