/*
 * Sorts the configured fish into four 5-times and four 20-times slots, checks the board against
 * them, and finds the slot of a fish. Build fills the slots first because its board check goes
 * through slotOf.
 */
#include "Classes/bonus/jinchan/JinchanSlots.h"

#include "Classes/core/ServerConfigRecords.h"
#include "engine/platform/Log.h"

bool JinchanSlots::Build(const SysCfg& cfg, JinchanSlots& out) {
    out = JinchanSlots{};
    int low = 0;
    int high = 4;
    for (int i = 0; i < kSlots; ++i) {
        const bool isLow = cfg.win_rate[i] == kLowMulity;
        int& at = isLow ? low : high;
        // A fifth fish in either group stops here; as there are eight fish, passing all eight also
        // proves that neither group is short.
        if (!FISH_CHECK(at < (isLow ? 4 : kSlots))) return false;
        out.cbSlotType[at] = cfg.fish_type[i];
        out.cbSlotMulity[at] = isLow ? kLowMulity : kHighMulity;
        ++at;
    }
    for (int i = 0; i < kSlots; ++i) {
        for (int j = i + 1; j < kSlots; ++j) {
            if (!FISH_CHECK(out.cbSlotType[i] != out.cbSlotType[j])) return false;
        }
    }
    for (int c = 0; c < kCells; ++c) {
        out.cbBoard[c] = cfg.fish_seq[c];
        if (!FISH_CHECK(out.slotOf(out.cbBoard[c]) >= 0)) return false;
    }
    return true;
}

int JinchanSlots::slotOf(uint8_t cbType) const {
    for (int i = kSlots - 1; i >= 0; --i) {
        if (cbSlotType[i] == cbType) return i;
    }
    return -1;
}
