// JinchanSlots: the eight fish of the golden-toad board arranged into bet
// slots, shared by the rules and the screen so that every bet array means
// the same fish at the same index.
//
// Slots 0..3 hold the fish whose "win_rate" is 5, in their order in
// "fish_type" (multiple 5); slots 4..7 the others in their order (multiple
// 20). The board's sixteen cells show the fish of "fish_seq".
#pragma once

#include <cstdint>

struct SysCfg;

struct JinchanSlots {
    static constexpr int kSlots = 8;
    static constexpr int kCells = 16;
    static constexpr uint8_t kLowMulity = 5;
    static constexpr uint8_t kHighMulity = 20;

    uint8_t cbSlotType[kSlots] = {};
    uint8_t cbSlotMulity[kSlots] = {};
    uint8_t cbBoard[kCells] = {};

    // Builds the arrangement from the configuration. False (logged) unless
    // exactly four fish fall in each group, no fish repeats and every board
    // cell shows one of the eight fish; `out` is then unusable.
    static bool Build(const SysCfg& cfg, JinchanSlots& out);

    // The slot betting on a fish type; -1 when none. When a type repeats,
    // the last slot holding it.
    int slotOf(uint8_t cbType) const;
};
