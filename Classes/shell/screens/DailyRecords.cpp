/*
 * Turns the stored texts into checked DayRecord values and moves them on to a new day. A load
 * passes the text through parse() and then checks the ranges; whatever fails comes back as an
 * empty record with exists false. The advance functions load, decide, save with the new time and
 * then post their notification. Nothing is kept in memory between calls, so the stored text is the
 * single source of the state.
 */
#include "Classes/shell/screens/DailyRecords.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "Classes/bonus/dailybonus/rules/DailyBonusLadder.h"
#include "Classes/common/DateUtil.h"
#include "Classes/common/LocalDataUtil.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"

namespace {
// The setter is a parameter so that both records share one format. The longest text has 20 + 11 +
// 11 digits and signs plus two commas, 44 characters, and fits the buffer.
bool save(bool (*setter)(const std::string&), long long time, int a, int b) {
    char text[96];
    std::snprintf(text, sizeof text, "%lld,%d,%d", time, a, b);
    return setter(text);
}

}  // namespace

DayRecord DailyRecords::parse(const char* text) {
    DayRecord r;
    if (text == nullptr || *text == '\0') return r;
    // Three plain numbers; anything else (junk, overflow) is no record.
    const std::string all = text;
    long long v[3] = {0, 0, 0};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // The last piece takes the whole rest of the text, so a fourth value spoils it: "5,1,0,7"
        // leaves "0,7", which is not a whole number.
        const std::size_t comma = i < 2 ? all.find(',', start) : std::string::npos;
        if (i < 2 && comma == std::string::npos) return r;
        const std::string piece =
            all.substr(start, comma == std::string::npos ? comma : comma - start);
        const long long lo = i == 0 ? 0 : INT32_MIN;
        const long long hi = i == 0 ? kMaxRecordTime : INT32_MAX;
        if (!engine::parseWholeNumber(piece, lo, hi, v[i])) return r;
        // After the last piece comma is npos and the sum wraps to 0, but the loop ends there and
        // start is not read again.
        start = comma + 1;
    }
    // Set only after all three pieces have passed, so each earlier return hands back a record that
    // does not exist.
    r.exists = true;
    r.lTime = v[0];
    r.a = static_cast<int>(v[1]);
    r.b = static_cast<int>(v[2]);
    return r;
}

DayRecord DailyRecords::loadDailyBonus() {
    char text[128] = {0};
    LocalDataUtil::getDailyBonus(text, sizeof text);
    DayRecord r = parse(text);
    // A streak day off the ladder or a flag that is not one is no record:
    // the ladder starts again rather than read outside its table.
    if (r.exists && (r.a < 0 || r.a > kLastStreakDay || r.b < 0 || r.b > 1)) {
        engine::log("daily bonus record \"%s\" is not one (day 0..%d, flag 0/1): starting over",
                    text, kLastStreakDay);
        r = DayRecord();
    }
    return r;
}

bool DailyRecords::saveDailyBonus(long long time, int day, int claimed) {
    return save(&LocalDataUtil::setDailyBonus, time, day, claimed);
}

DayRecord DailyRecords::loadShare() {
    char text[128] = {0};
    LocalDataUtil::getShareTimes(text, sizeof text);
    DayRecord r = parse(text);
    if (r.exists && (r.a < 0 || r.a > 1 || r.b < 0 || r.b > 1)) {
        engine::log("share record \"%s\" is not one (flags 0/1): starting over", text);
        r = DayRecord();
    }
    return r;
}

bool DailyRecords::saveShare(long long time, int flag1, int flag2) {
    return save(&LocalDataUtil::setShareTimes, time, flag1, flag2);
}

bool DailyRecords::sameDay(long long a, long long b) {
    char da[DateUtil::kTextSize], db[DateUtil::kTextSize];
    // The day texts are compared, not the distance in seconds: two times a minute apart across
    // midnight are different days.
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
    // Saved before the notification, so an observer that loads the record in answer finds the new
    // day.
    saveDailyBonus(now, s.day, s.claimed ? 1 : 0);
    // A first record is stored silently; only a change to an existing one is announced.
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
    // Without this check each timer step would set both flags back to 1 and offer a used reward
    // again on the same day.
    if (sameDay(r.lTime, now)) return false;
    saveShare(now, 1, 1);
    engine::NotificationCenter::getInstance().postNotification("update_share_bonus_times");
    return true;
}

bool DailyRecords::dailyBonusDue(const DayRecord& record, long long now) {
    // The limit itself is not yet due: a bonus claimed at 1000 is offered again from 44201, not at
    // 44200.
    return !record.exists || record.b == 0 || now - record.lTime > kBonusRetrySeconds;
}
