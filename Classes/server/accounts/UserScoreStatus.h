// UserScoreStatus: the player record the server keeps and saves, and its
// save line "%lld|%lld|%lld|%d|%d|%d|%d|%d" (coins, experience, pearls,
// unlocked multiple, current multiple, VIP level, money paid, gift-pack flag).
#pragma once

#include <cstddef>
#include <cstdint>

struct UserScoreStatus {
    int64_t lUserScore;    // coins
    int64_t lExpression;   // experience
    int64_t lUserPearl;    // pearls
    uint16_t wLockCannon;  // highest unlocked multiple
    uint16_t wCannon;      // current multiple (10000 while the super cannon runs)
    int64_t lChangeScore;  // coin changes since the last save (not saved)
    uint16_t wLastCannon;  // multiple before the super cannon (not saved)
    int32_t nVipLevel;     // 0..9
    int32_t nPayMoney;     // money paid in total
    int32_t nGiftPack;     // non-zero: the gift pack is no longer offered
};

// Longest save line, terminator excluded.
constexpr std::size_t kUserScoreLineMax = 255;

// Writes the save line into out (at most size - 1 characters); returns its length.
int UserScoreToChar(const UserScoreStatus* status, char* out, std::size_t size);
// Reads a save line: false for an empty text; otherwise the fields in save
// order, split at "|", a missing field reading 0 (logged), and true.
bool CharToUserScore(UserScoreStatus& status, const char* in);
