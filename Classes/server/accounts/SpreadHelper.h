// SpreadHelper: the share and card rewards and today's share counts.
//
// Rewards per kind: 1, 2, 4, 5 -> limit 1, 500 coins, 50 pearls; 3 -> 10,
// 100, 10; 100 -> 10, 1000, 100; any other kind 0, 0, 0. The counts live
// under "__DATA_KEY_SHARE_INFO__" as "%d|%d|%ld|" per entry (count, kind,
// date); an entry of another day counts 0.
#pragma once

#include <cstdint>

struct ShareReward {
    int32_t iLimit;
    int32_t lScore;
    int32_t lPearl;
};

class SpreadHelper {
public:
    static ShareReward getShareReward(uint8_t cbKind);
    // Today's count of a kind (0 without an entry or with one of another day).
    static int getShareCount(uint8_t cbKind);
    // Raises today's count of a kind by one and stores the list.
    static void addShareCount(uint8_t cbKind);
};
