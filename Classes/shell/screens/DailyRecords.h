// The two day-keyed records of the start screen, stored as "%lld,%d,%d":
//   daily bonus "__DATA_KEY_DAILY_BONUS__": time, streak day 0..6, claimed 0/1
//   share reward "__DATA_KEY_SHARE_TIMES__": time, then one flag per channel
//     (1 = today's reward still available)
// and the rules that move them on when the calendar day changes.
#pragma once

#include <cstdint>

struct DayRecord {
    bool exists = false;
    long long lTime = 0;
    int a = 0;  // daily bonus: streak day; share: channel 1 flag
    int b = 0;  // daily bonus: claimed flag; share: channel 2 flag
};

class DailyRecords {
public:
    static constexpr long long kStreakBreakSeconds = 172800;  // two days
    static constexpr long long kBonusRetrySeconds = 43200;    // twelve hours
    static constexpr int kLastStreakDay = 6;
    // Latest time a record may hold (year 5138): later is not a time.
    static constexpr long long kMaxRecordTime = 100000000000LL;

    // Reads a stored record; a text that is not exactly three plain numbers
    // (a time from 0 to kMaxRecordTime, two 32-bit values) counts as no
    // record. The loads also refuse values outside their meaning (a streak
    // day outside 0..6, a flag other than 0 or 1), logged.
    static DayRecord parse(const char* text);
    static DayRecord loadDailyBonus();
    static bool saveDailyBonus(long long time, int day, int claimed);
    static DayRecord loadShare();
    static bool saveShare(long long time, int flag1, int flag2);

    // True when both times fall on the same local calendar day (as
    // DateUtil::FormatToDay writes them).
    static bool sameDay(long long a, long long b);
    // The streak day that follows `stored` when the day changed: 0 when more
    // than two days passed since the start of the stored day, else day + 1
    // (0 after 6).
    static int nextStreakDay(const DayRecord& stored, long long now);

    // The 60-second timer's steps. Each returns true when it posted its
    // notification ("update_daily_bonus_info" / "update_share_bonus_times").
    static bool advanceDailyBonus(long long now);
    static bool advanceShare(long long now);

    // The start screen's rule: offer the daily-bonus popup when there is no
    // record, it is not claimed, or more than 12 hours passed since its time.
    static bool dailyBonusDue(const DayRecord& record, long long now);
};
