// DailyBonusLadder: the seven-day ladder of the daily bonus, without screen.
//
// Record (key "__DATA_KEY_DAILY_BONUS__", "%lld,%d,%d"): time in seconds
// since the epoch, ladder day 0..6, claimed flag 0/1.
// Day step: no record -> day 0, unclaimed, written with now. A record of an
// earlier calendar day -> day + 1 (0 after 6), or 0 when more than two days
// passed since the start of the stored day; unclaimed, written with now.
// The same calendar day keeps day and flag. A record whose day or flag is
// out of range is refused (logged) and counts as no record.
#pragma once

struct DailyBonusState {
    int day = 0;
    bool claimed = false;
    bool rewrite = false;  // the record must be written (now, day, claimed)
};

class DailyBonusLadder {
public:
    static constexpr int kDays = 7;
    static constexpr long long kStreakBreakSeconds = 172800;

    // Coins of a ladder day 0..6 (200 .. 3000); 0 with the check logged outside.
    static int reward(int day);
    // The reward after a rewarded advertisement: int(reward x 1.2).
    static int adReward(int day);

    // The day that follows a record of an earlier calendar day.
    static int nextDay(int storedDay, long long storedTime, long long now);
    // True when the stored day and flag are in range.
    static bool validRecord(int day, int claimed);
    // The day step over a stored record (exists false: none stored).
    static DailyBonusState step(bool exists, long long storedTime, int storedDay, int storedClaimed,
                                long long now);
};
