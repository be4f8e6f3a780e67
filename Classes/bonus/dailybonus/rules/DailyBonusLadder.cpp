/*
 * Decides which ladder day applies now and what it pays, from a stored record and the current time
 * alone. step is the entry point: it filters out bad records with validRecord, compares calendar
 * days as formatted text, and asks nextDay only when the day has changed. It writes nothing
 * itself; the rewrite flag tells the caller to save.
 */
#include "Classes/bonus/dailybonus/rules/DailyBonusLadder.h"

#include <cstring>

#include "Classes/common/DateUtil.h"
#include "engine/platform/Log.h"

namespace {
constexpr int kRewards[DailyBonusLadder::kDays] = {200, 500, 700, 1000, 1500, 2000, 3000};

// Seconds since the epoch of the local midnight that starts t's day.
long long startOfDay(long long t) {
    char day[DateUtil::kTextSize];
    DateUtil::FormatToDay(static_cast<long>(t), day);
    unsigned long start = 0;
    DateUtil::StrToTime(day, start);
    return static_cast<long long>(start);
}

bool sameDay(long long a, long long b) {
    char da[DateUtil::kTextSize], db[DateUtil::kTextSize];
    DateUtil::FormatToDay(static_cast<long>(a), da);
    DateUtil::FormatToDay(static_cast<long>(b), db);
    return std::strcmp(da, db) == 0;
}
}  // namespace

int DailyBonusLadder::reward(int day) {
    if (day < 0 || day >= kDays) {
        FISH_CHECK_FAILED();
        return 0;
    }
    return kRewards[day];
}

int DailyBonusLadder::adReward(int day) {
    // Every reward is a multiple of 5, so this is int(reward x 1.2) exactly,
    // without the float rounding down a product such as 700 x 1.2.
    return reward(day) * 6 / 5;
}

int DailyBonusLadder::nextDay(int storedDay, long long storedTime, long long now) {
    // Counted from the midnight that starts the stored day, not from the stored time: a record
    // made on Monday at 23:00 carries on through Tuesday and breaks after 00:00 on Wednesday.
    if (now - startOfDay(storedTime) > kStreakBreakSeconds) return 0;
    const int day = storedDay + 1;
    return day >= kDays ? 0 : day;
}

bool DailyBonusLadder::validRecord(int day, int claimed) {
    return day >= 0 && day < kDays && (claimed == 0 || claimed == 1);
}

DailyBonusState DailyBonusLadder::step(bool exists, long long storedTime, int storedDay,
                                       int storedClaimed, long long now) {
    DailyBonusState s;
    if (exists && !validRecord(storedDay, storedClaimed)) {
        engine::log("daily bonus: stored day %d / flag %d out of range, ladder restarts", storedDay,
                    storedClaimed);
        // Falls into the branch below, which returns the default state: day 0, unclaimed.
        exists = false;
    }
    if (!exists) {
        s.rewrite = true;
        return s;
    }
    if (!sameDay(storedTime, now)) {
        // The day advances whether or not the stored one was claimed, and claimed stays false for
        // the new day.
        s.day = nextDay(storedDay, storedTime, now);
        s.rewrite = true;
        return s;
    }
    s.day = storedDay;
    s.claimed = storedClaimed == 1;
    return s;
}
