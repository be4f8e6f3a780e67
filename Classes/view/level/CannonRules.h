// The automatic cannon change after a shot, as a pure rule.
//
// With S coins, current multiple C, the level's lowest multiple L and the
// highest unlocked multiple M:
//   S >= C                      keep
//   super or double cannon on   only the tip "tip_not_no_gold"
//   S < 0 or S < L              the shop (auto-fire stops)
//   S > 100                     min(max(L, 100), M), unless C is already at or below it
//   10 < S <= 100               min(max(L, 10), M), the same way
//   1 <= S <= 10                L (1 when L is 0)
//   S = 0                       keep
#pragma once

#include <cstdint>

struct AutoCannonChoice {
    enum Kind { Keep, Tip, Shop, Change };
    Kind kind = Keep;
    uint16_t cannon = 0;  // the multiple to ask for (Change)
};

AutoCannonChoice chooseAutoCannon(long long coins, uint16_t current, uint16_t lowest,
                                  uint16_t highest, bool superOrDouble);
