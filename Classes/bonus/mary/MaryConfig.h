// The slot ring's configuration (section "MARY2" of "fish_config.ini") and
// the consistency the draw relies on.
//
// Seven items: types "FishType"[0..6], multiples "FishMulity"[0..6], draw
// weights out of 10000 "FishMulity"[7..13]; the last item is the exit. The
// 20 ring cells show the types of "FishPosition". A configuration that
// breaks a rule is refused whole (no game is drawn from it), with one log
// line naming the file and the key.
#pragma once

#include <cstdint>
#include <string>

struct SysCfg;

namespace FishSpace {

struct MaryItem {
    uint8_t cbFishType;
    uint16_t wMulity;
    uint16_t wRate;  // weight out of 10000
};

struct MaryConfig {
    static constexpr int kItemCount = 7;
    static constexpr int kExitItem = kItemCount - 1;  // index of the exit item
    static constexpr int kRingCells = 20;
    static constexpr int kMaxRounds = 50;  // slots of notification 130
    static constexpr int kWeightTotal = 10000;
    static constexpr uint8_t kExitTypeMin = 51;   // the exit item's type is at least this
    static constexpr uint8_t kPlainTypeMax = 49;  // every other item's type is at most this

    MaryItem item[kItemCount];
    uint8_t cbRing[kRingCells];  // fish type of ring cell 0..19
    uint16_t wMiniMulity;        // "FishMiniMulity"
    uint16_t wRound;             // "FishRound"
};

// The slot ring's part of the loaded configuration.
MaryConfig MaryConfigFrom(const SysCfg& cfg);

// Empty when the configuration is sound; otherwise "<key>: <reason>" for the
// first rule it breaks: the exit type >= 51, the other types <= 49 (and not
// 0), every type on a ring cell, the weights adding up to 10000, "FishRound"
// between 1 and 50.
std::string CheckMaryConfig(const MaryConfig& cfg);

}  // namespace FishSpace
