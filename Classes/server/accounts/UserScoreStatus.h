// UserScoreStatus: the player record the server keeps and saves, and its
// save line "%lld|%lld|%lld|%d|%d|%d|%d|%d" (coins, experience, pearls,
// unlocked multiple, current multiple, VIP level, money paid, gift-pack flag).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// Largest coin, experience or pearl amount a saved record may hold: far
// beyond any real play, and far enough below the 64-bit limit that no
// shot or payout on it can overflow.
constexpr int64_t kUserScoreAmountMax = 1000000000000000LL;  // 10^15

// Reads a save line strictly, as a whole: four to eight fields, each a
// plain decimal number (no other text), amounts within
// +-kUserScoreAmountMax, the unlocked multiple 1..65535, the current one
// 0..65535, the VIP level at most 9 and money and gift flag within 32 bits.
// False, with the reason in why, for anything else (empty text included).
// Missing trailing fields read 0. The load's corrections (negative values
// to 0, the multiple on the ladder) come after.
bool ParseUserScoreLine(const char* in, UserScoreStatus& status, std::string& why);
