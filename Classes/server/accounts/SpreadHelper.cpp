/*
 * Holds a fixed reward table and a stored count per share kind for the current day. Both count
 * methods go through loadShares, which resets entries of other days in memory; only addShareCount
 * writes the list back. The limits in the table are not checked while counting, so a count can
 * pass its iLimit.
 */
#include "Classes/server/accounts/SpreadHelper.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Classes/common/DateUtil.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/StoreKeys.h"

namespace {

struct ShareEntry {
    uint16_t wCount;
    uint8_t cbKind;
    long lDate;
};

// The stored list; entries of another day are read back as count 0 today.
std::vector<ShareEntry> loadShares() {
    std::vector<ShareEntry> list;
    const std::string text = LocalDataUtil::getObject(StoreKeys::kShareInfo);
    const long now = DateUtil::GetSystemSecond();
    const char* p = text.c_str();
    while (*p != '\0') {
        int count = 0;
        int kind = 0;
        long date = 0;
        int used = 0;
        // The count of 3 leaves out %n, so used == 0 is what reveals a missing final bar; parsing
        // stops there and keeps the earlier entries.
        if (std::sscanf(p, "%d|%d|%ld|%n", &count, &kind, &date, &used) != 3 || used == 0) break;
        ShareEntry entry{static_cast<uint16_t>(count), static_cast<uint8_t>(kind), date};
        // An entry "3|1|date|" from yesterday is read as count 0 dated now, so the next
        // addShareCount for kind 1 stores count 1. Moving the date matters too: with the old one
        // the new count would read as 0 again.
        if (!DateUtil::CheckSameDate(entry.lDate, now)) {
            entry.wCount = 0;
            entry.lDate = now;
        }
        list.push_back(entry);
        p += used;
    }
    return list;
}

void storeShares(const std::vector<ShareEntry>& list) {
    std::string text;
    char one[64];
    for (const ShareEntry& e : list) {
        std::snprintf(one, sizeof(one), "%d|%d|%ld|", e.wCount, e.cbKind, e.lDate);
        text += one;
    }
    LocalDataUtil::setShareInfo(text);
}

}  // namespace

ShareReward SpreadHelper::getShareReward(uint8_t cbKind) {
    switch (cbKind) {
        case 1:
        case 2:
        case 4:
        case 5:
            // The order is limit, coins, pearls.
            return {1, 500, 50};
        case 3:
            return {10, 100, 10};
        case 100:
            return {10, 1000, 100};
        default:
            return {0, 0, 0};
    }
}

int SpreadHelper::getShareCount(uint8_t cbKind) {
    for (const ShareEntry& e : loadShares()) {
        if (e.cbKind == cbKind) return e.wCount;
    }
    return 0;
}

void SpreadHelper::addShareCount(uint8_t cbKind) {
    std::vector<ShareEntry> list = loadShares();
    for (ShareEntry& e : list) {
        if (e.cbKind == cbKind) {
            ++e.wCount;
            // Writes the whole list, so the resets loadShares made for other kinds are stored as
            // well.
            storeShares(list);
            return;
        }
    }
    list.push_back({1, cbKind, static_cast<long>(DateUtil::GetSystemSecond())});
    storeShares(list);
}
