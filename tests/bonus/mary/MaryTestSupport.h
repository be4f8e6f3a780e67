// The shipped slot-ring items as a MaryConfig, and a control with a game
// pending on them.
#pragma once

#include <cstring>

#include "Classes/bonus/mary/MaryConfig.h"

namespace marytest {

inline FishSpace::MaryConfig SampleConfig() {
    FishSpace::MaryConfig cfg{};
    const uint8_t ring[20] = {18, 3, 6, 15, 9, 3, 12, 6, 74, 3, 18, 9, 6, 3, 12, 9, 15, 6, 74, 3};
    std::memcpy(cfg.cbRing, ring, sizeof ring);
    const uint8_t types[7] = {3, 6, 9, 12, 15, 18, 74};
    const uint16_t mulity[7] = {2, 5, 10, 20, 30, 50, 0};
    const uint16_t rate[7] = {2600, 2200, 1800, 1300, 900, 500, 700};
    for (int k = 0; k < 7; ++k) cfg.item[k] = {types[k], mulity[k], rate[k]};
    cfg.wMiniMulity = 30;
    cfg.wRound = 30;
    return cfg;
}

}  // namespace marytest
