// The login-day counter of EveryTaskHelper (request 119), stored as
// "%u|%d|%d" under "__DATA_KEY_LANDED__": time of the last claim, login day
// 1..7 and week counter 2..31.
#include <cstdio>

#include "Classes/common/DateUtil.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/server/accounts/EveryTaskHelper.h"

namespace {

// The login day turns over at 09:00 local time, not at midnight.
constexpr long kDayShift = 32400;
constexpr int kFirstWeek = 2;
constexpr int kLastWeek = 31;

void storeLanded(long lTime, int iDay, int iWeek) {
    char text[64];
    std::snprintf(text, sizeof(text), "%u|%d|%d", static_cast<unsigned>(lTime), iDay, iWeek);
    LocalDataUtil::setLanded(text);
}

}  // namespace

int EveryTaskHelper::ReceiveLand(int& iWeek) {
    return ReceiveLandAt(DateUtil::GetWebTime(), iWeek);
}

int EveryTaskHelper::ReceiveLandAt(long lWebTime, int& iWeek) {
    if (lWebTime == 0) return 0;

    char text[64] = {0};
    LocalDataUtil::getLanded(text, sizeof(text));
    unsigned lastTime = 0;
    int lastDay = 0;
    int lastWeek = 0;
    if (std::sscanf(text, "%u|%d|%d", &lastTime, &lastDay, &lastWeek) < 1) {
        storeLanded(lWebTime, 1, kFirstWeek);
        iWeek = kFirstWeek;
        return 1;
    }
    if (DateUtil::CheckSameDate(static_cast<long>(lastTime) - kDayShift, lWebTime - kDayShift)) {
        return 0;
    }

    // A week counter below the first (0: none stored yet; less: damage)
    // starts at the first week.
    int week = lastWeek < kFirstWeek ? kFirstWeek : lastWeek;
    // The day after the stored one; after a week of seven claims (or a
    // stored day below 1) day 1 again. The week counter stops at the last
    // week, so neither count can overflow on a damaged record.
    int day = lastDay >= 0 && lastDay < 7 ? lastDay + 1 : 1;
    if (lastDay >= 7 && week < kLastWeek) week = week + 1;
    if (week > kLastWeek) week = kLastWeek;
    storeLanded(lWebTime, day, week);
    iWeek = week;
    return day;
}
