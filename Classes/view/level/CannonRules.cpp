/*
 * Decides what happens when the coins no longer cover the current multiple. The checks run in
 * order, so a super or double cannon gets the tip before the shop is considered.
 */
#include "Classes/view/level/CannonRules.h"

#include <algorithm>

AutoCannonChoice chooseAutoCannon(long long coins, uint16_t current, uint16_t lowest,
                                  uint16_t highest, bool superOrDouble) {
    AutoCannonChoice out;
    if (coins >= current) return out;
    if (superOrDouble) {
        out.kind = AutoCannonChoice::Tip;
        return out;
    }
    if (coins < 0 || coins < lowest) {
        out.kind = AutoCannonChoice::Shop;
        return out;
    }
    uint16_t target = 0;
    if (coins > 10) {
        const uint16_t floor = coins > 100 ? 100 : 10;
        // With 250 coins, lowest 50 and highest 1000, the floor is 100 and so is the target.
        target = std::min<uint16_t>(std::max<uint16_t>(lowest, floor), highest);
        if (current <= target) target = current;
    } else if (coins >= 1) {
        target = lowest != 0 ? lowest : 1;
    } else {
        return out;  // no coins and no lowest multiple: nothing to change to
    }
    out.kind = AutoCannonChoice::Change;
    out.cannon = target;
    return out;
}
