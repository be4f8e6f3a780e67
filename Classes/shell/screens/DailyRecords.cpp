#include "Classes/shell/screens/DailyRecords.h"

#include <cstdio>
#include <cstring>

#include "Classes/bonus/dailybonus/rules/DailyBonusLadder.h"
#include "Classes/common/DateUtil.h"
#include "Classes/common/LocalDataUtil.h"
#include "engine/core/NotificationCenter.h"

namespace {
bool save(bool (*setter)(const std::string&), long long time, int a, int b) {
    char text[96];
    std::snprintf(text, sizeof text, "%lld,%d,%d", time, a, b);
    return setter(text);
}

}  // namespace

DayRecord DailyRecords::parse(const char* text) {
    DayRecord r;
    if (text == nullptr || *text == '\0') return r;
    long long t = 0;
    int a = 0, b = 0;
    if (std::sscanf(text, "%lld,%d,%d", &t, &a, &b) != 3) return r;
    r.exists = true;
    r.lTime = t;
    r.a = a;
    r.b = b;
    return r;
}

DayRecord DailyRecords::loadDailyBonus() {
    char text[128] = {0};
    LocalDataUtil::getDailyBonus(text, sizeof text);
    return parse(text);
}

bool DailyRecords::saveDailyBonus(long long time, int day, int claimed) {
    return save(&LocalDataUtil::setDailyBonus, time, day, claimed);
}

DayRecord DailyRecords::loadShare() {
    char text[128] = {0};
    LocalDataUtil::getShareTimes(text, sizeof text);
    return parse(text);
}

bool DailyRecords::saveShare(long long time, int flag1, int flag2) {
    return save(&LocalDataUtil::setShareTimes, time, flag1, flag2);
}

bool DailyRecords::sameDay(long long a, long long b) {
    char da[DateUtil::kTextSize], db[DateUtil::kTextSize];
    DateUtil::FormatToDay(static_cast<long>(a), da);
    DateUtil::FormatToDay(static_cast<long>(b), db);
    return std::strcmp(da, db) == 0;
}

int DailyRecords::nextStreakDay(const DayRecord& stored, long long now) {
    return DailyBonusLadder::nextDay(stored.a, stored.lTime, now);
}

bool DailyRecords::advanceDailyBonus(long long now) {
    const DayRecord r = loadDailyBonus();
    const DailyBonusState s = DailyBonusLadder::step(r.exists, r.lTime, r.a, r.b, now);
    if (!s.rewrite) return false;
    saveDailyBonus(now, s.day, s.claimed ? 1 : 0);
    if (!r.exists) return false;
    engine::NotificationCenter::getInstance().postNotification("update_daily_bonus_info");
    return true;
}

bool DailyRecords::advanceShare(long long now) {
    const DayRecord r = loadShare();
    if (!r.exists) {
        saveShare(now, 1, 1);
        return false;
    }
    if (sameDay(r.lTime, now)) return false;
    saveShare(now, 1, 1);
    engine::NotificationCenter::getInstance().postNotification("update_share_bonus_times");
    return true;
}

bool DailyRecords::dailyBonusDue(const DayRecord& record, long long now) {
    return !record.exists || record.b == 0 || now - record.lTime > kBonusRetrySeconds;
}
