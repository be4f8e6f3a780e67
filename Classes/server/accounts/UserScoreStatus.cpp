/*
 * Converts the player record to its one-line save text and back. UserScoreToChar writes eight
 * fields separated by bars, and two readers take them in the same order. CharToUserScore is
 * lenient and fills in what it can, while ParseUserScoreLine refuses a line that breaks a rule and
 * says why. A field added or moved has to change in the writer and both readers together. Neither
 * reader sets lChangeScore or wLastCannon, so the caller must.
 */
#include "Classes/server/accounts/UserScoreStatus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"

int UserScoreToChar(const UserScoreStatus* status, char* out, std::size_t size) {
    const int n = std::snprintf(
        out, size, "%lld|%lld|%lld|%d|%d|%d|%d|%d", static_cast<long long>(status->lUserScore),
        static_cast<long long>(status->lExpression), static_cast<long long>(status->lUserPearl),
        static_cast<int>(status->wLockCannon), static_cast<int>(status->wCannon), status->nVipLevel,
        status->nPayMoney, status->nGiftPack);
    if (n < 0) return 0;
    // snprintf returns the length the whole line would have had, so a cut line is reported as size
    // - 1. The size must be at least 1. The widest values make 110 characters, well within
    // kUserScoreLineMax.
    return static_cast<std::size_t>(n) < size ? n : static_cast<int>(size) - 1;
}

bool CharToUserScore(UserScoreStatus& status, const char* in) {
    if (in == nullptr || in[0] == '\0') return false;

    // Eight fields split at each "|"; a field that is missing reads 0.
    constexpr int kFields = 8;
    long long v[kFields] = {0, 0, 0, 0, 0, 0, 0, 0};
    const char* p = in;
    for (int i = 0; i < kFields; ++i) {
        // Each missing field is logged separately: a line of five fields fails this check three
        // times.
        if (p == nullptr) {
            FISH_CHECK_FAILED();
            continue;
        }
        // Reading stops at the first character that is not part of the number, so "12x" gives 12
        // and an empty field gives 0.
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

bool ParseUserScoreLine(const char* in, UserScoreStatus& status, std::string& why) {
    if (in == nullptr || in[0] == '\0') {
        why = "empty";
        return false;
    }
    struct Field {
        const char* name;
        long long lo, hi;
    };
    // The order must match the assignments at the end. The ranges also make the narrowing casts
    // there lossless.
    static const Field kFields[] = {
        {"coins", -kUserScoreAmountMax, kUserScoreAmountMax},
        {"experience", -kUserScoreAmountMax, kUserScoreAmountMax},
        {"pearls", -kUserScoreAmountMax, kUserScoreAmountMax},
        {"unlocked multiple", 1, UINT16_MAX},
        {"current multiple", 0, UINT16_MAX},
        {"VIP level", INT32_MIN, 9},
        {"money paid", INT32_MIN, INT32_MAX},
        {"gift-pack flag", INT32_MIN, INT32_MAX},
    };
    constexpr int kCount = static_cast<int>(sizeof kFields / sizeof kFields[0]);
    // The fourth field may not be below 1, so it cannot be left to default to 0. Zero lies within
    // the range of each of the last four.
    constexpr int kRequired = 4;
    long long v[kCount] = {0, 0, 0, 0, 0, 0, 0, 0};
    const std::string text = in;
    std::size_t start = 0;
    int count = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        const std::string field = text.substr(start, bar == std::string::npos ? bar : bar - start);
        // Tested before kFields is indexed, so a ninth field is refused without reading past the
        // table. A bar after the eighth field is enough to trigger it.
        if (count == kCount) {
            why = "more than " + std::to_string(kCount) + " fields";
            return false;
        }
        const Field& f = kFields[count];
        if (!engine::parseWholeNumber(field, f.lo, f.hi, v[count])) {
            why = std::string(f.name) + " '" + field + "' is not a number from " +
                  std::to_string(f.lo) + " to " + std::to_string(f.hi);
            return false;
        }
        ++count;
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    if (count < kRequired) {
        why = std::to_string(count) + " fields, at least " + std::to_string(kRequired) + " needed";
        return false;
    }
    // The record is written after all checks have passed, so a refused line leaves status as it
    // was.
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
