// The running light of the slot ring: how many update ticks each step
// waits. The light speeds up over the first ten steps of a round, runs a
// step a tick, and slows down over the last nine onto the target.
#pragma once

#include <cstdint>

namespace marylight {

// Ticks before the next step, after `steps` steps with `left` steps to go.
inline uint16_t TicksPerStep(uint16_t steps, uint16_t left) {
    static constexpr uint8_t kStart[10] = {8, 6, 5, 5, 4, 4, 3, 3, 2, 2};
    static constexpr uint8_t kEnd[10] = {1, 12, 8, 6, 5, 4, 3, 3, 2, 2};  // by steps left
    if (left <= 9) return kEnd[left];
    if (steps < 10) return kStart[steps];
    return 1;
}

// Steps from a resting ring cell (0..19) to a round's wCellIndex (60..79).
inline uint16_t StepsToTarget(uint16_t startCell, uint16_t wCellIndex) {
    return static_cast<uint16_t>(wCellIndex - startCell);
}

}  // namespace marylight
