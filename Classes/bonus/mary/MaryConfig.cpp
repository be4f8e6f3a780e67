/*
 * Copies the slot ring's settings out of the loaded configuration and checks them for the draw.
 * MaryConfigFrom() copies without judging; CheckMaryConfig() tests the rules in a fixed order and
 * returns a text for the first one broken.
 */
#include "Classes/bonus/mary/MaryConfig.h"

#include <cstdio>

#include "Classes/core/ServerConfigRecords.h"

namespace FishSpace {

MaryConfig MaryConfigFrom(const SysCfg& cfg) {
    MaryConfig out{};
    for (int k = 0; k < MaryConfig::kItemCount; ++k) {
        out.item[k].cbFishType = cfg.FishType[k];
        out.item[k].wMulity = cfg.FishMulity[k];
        // Weights follow the seven multiples in the same array: item 0 has its multiple at index 0
        // and its weight at 7, item 6 at 6 and 13.
        out.item[k].wRate = cfg.FishMulity[MaryConfig::kItemCount + k];
    }
    for (int c = 0; c < MaryConfig::kRingCells; ++c) out.cbRing[c] = cfg.FishPosition[c];
    out.wMiniMulity = cfg.FishMiniMulity;
    out.wRound = cfg.FishRound;
    return out;
}

namespace {

std::string Format(const char* fmt, int a, int b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, fmt, a, b);
    return text;
}

}  // namespace

std::string CheckMaryConfig(const MaryConfig& cfg) {
    const int exitType = cfg.item[MaryConfig::kExitItem].cbFishType;
    if (exitType < MaryConfig::kExitTypeMin)
        return Format("FishType: the exit item (the 7th) has type %d, it must be %d or more",
                      exitType, MaryConfig::kExitTypeMin);
    for (int k = 0; k < MaryConfig::kExitItem; ++k) {
        const int type = cfg.item[k].cbFishType;
        // Type 50 fits neither range, so a type alone tells a plain item from the exit.
        if (type == 0 || type > MaryConfig::kPlainTypeMax)
            return Format("FishType: item %d has type %d, it must be 1 to 49", k + 1, type);
    }
    for (int k = 0; k < MaryConfig::kItemCount; ++k) {
        bool shown = false;
        for (uint8_t cell : cfg.cbRing) shown = shown || cell == cfg.item[k].cbFishType;
        // GetItemIndex() needs at least one cell for whichever type is drawn.
        if (!shown)
            return Format("FishPosition: no ring cell shows item %d (type %d)", k + 1,
                          cfg.item[k].cbFishType);
    }
    int weights = 0;
    for (const MaryItem& item : cfg.item) weights += item.wRate;
    // RandItem() draws from 0 to 9999; with a smaller sum the highest draws would match no item.
    if (weights != MaryConfig::kWeightTotal)
        return Format("FishMulity: the seven weights add up to %d, not %d", weights,
                      MaryConfig::kWeightTotal);
    if (cfg.wRound < 1 || cfg.wRound > MaryConfig::kMaxRounds)
        return Format("FishRound: %d rounds, it must be 1 to %d", cfg.wRound,
                      MaryConfig::kMaxRounds);
    return {};
}

}  // namespace FishSpace
