/*
 * Converts a player record to bar-separated text and back. Both directions rely on the same order
 * of eight fields, so a change to one must be made in the other.
 */
#include "Classes/server/accounts/UserScoreStatus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Log.h"

int UserScoreToChar(const UserScoreStatus* status, char* out, std::size_t size) {
    const int n = std::snprintf(
        out, size, "%lld|%lld|%lld|%d|%d|%d|%d|%d", static_cast<long long>(status->lUserScore),
        static_cast<long long>(status->lExpression), static_cast<long long>(status->lUserPearl),
        static_cast<int>(status->wLockCannon), static_cast<int>(status->wCannon), status->nVipLevel,
        status->nPayMoney, status->nGiftPack);
    if (n < 0) return 0;
    // snprintf returns the length the full text needs. With size 16 and 20 characters needed, 15
    // were written and 15 is returned; size must be at least 1.
    return static_cast<std::size_t>(n) < size ? n : static_cast<int>(size) - 1;
}

bool CharToUserScore(UserScoreStatus& status, const char* in) {
    if (in == nullptr || in[0] == '\0') return false;

    // Eight fields split at each "|"; a field that is missing reads 0.
    constexpr int kFields = 8;
    long long v[kFields] = {0, 0, 0, 0, 0, 0, 0, 0};
    const char* p = in;
    for (int i = 0; i < kFields; ++i) {
        if (p == nullptr) {
            FISH_CHECK_FAILED();
            continue;
        }
        // strtoll stops at the bar by itself, so fields need no copying. "100|5" gives 100 and 5,
        // then six failed checks and zeros, and the result is still true.
        v[i] = std::strtoll(p, nullptr, 10);
        const char* bar = std::strchr(p, '|');
        p = bar != nullptr ? bar + 1 : nullptr;
    }
    status.lUserScore = v[0];
    status.lExpression = v[1];
    status.lUserPearl = v[2];
    status.wLockCannon = static_cast<uint16_t>(v[3]);
    status.wCannon = static_cast<uint16_t>(v[4]);
    status.nVipLevel = static_cast<int32_t>(v[5]);
    status.nPayMoney = static_cast<int32_t>(v[6]);
    status.nGiftPack = static_cast<int32_t>(v[7]);
    return true;
}
