// LevelStats: the counters of a level run, read by the autoplay summary.
//
// To count something new: add a field, one line to forEach (its summary key)
// and one to add; the summary line prints every counter in that order.
// RunStats adds them up over the levels of a run.
#pragma once

#include <optional>

struct LevelStats {
    long shotsAccepted = 0;    // notifications 102
    long shotsSent = 0;        // requests 101
    long impacts = 0;          // requests 102
    long kills = 0;            // fish listed in notifications 100
    long long won = 0;         // coins of notifications 100
    long reliefClaims = 0;     // relief steps paid (notifications 122)
    long exitOpens = 0;        // leave questions opened (back key, menu)
    long timetableClaims = 0;  // relief-timetable gifts paid from the leave question (129)
    long taskFinishes = 0;     // notifications 107 shown
    long doubleCannons = 0;    // times the cannon took its double form
    long chainDrags = 0;       // chain-lightning drags reported done (request 113 with 1)
    long skillsUsed = 0;       // skills started (notifications 117, and auto-fire switched on)
    long lockShots = 0;        // shots the lock-on fired at its fish
    long maryGames = 0;        // slot-ring games played (notifications 130)
    long long maryWon = 0;     // coins those games paid

    // Calls f(key, value) for every counter, in summary order.
    template <class F>
    void forEach(F&& f) const {
        f("shots", static_cast<long long>(shotsAccepted));
        f("shots_sent", static_cast<long long>(shotsSent));
        f("impacts", static_cast<long long>(impacts));
        f("kills", static_cast<long long>(kills));
        f("won", won);
        f("task_finishes", static_cast<long long>(taskFinishes));
        f("double_cannon", static_cast<long long>(doubleCannons));
        f("chain_drags", static_cast<long long>(chainDrags));
        f("skills_used", static_cast<long long>(skillsUsed));
        f("lock_shots", static_cast<long long>(lockShots));
        f("mary_games", static_cast<long long>(maryGames));
        f("mary_won", maryWon);
        f("relief_claims", static_cast<long long>(reliefClaims));
        f("exit_opens", static_cast<long long>(exitOpens));
        f("timetable_claims", static_cast<long long>(timetableClaims));
    }

    void add(const LevelStats& o) {
        shotsAccepted += o.shotsAccepted;
        shotsSent += o.shotsSent;
        impacts += o.impacts;
        kills += o.kills;
        won += o.won;
        reliefClaims += o.reliefClaims;
        exitOpens += o.exitOpens;
        timetableClaims += o.timetableClaims;
        skillsUsed += o.skillsUsed;
        lockShots += o.lockShots;
        maryGames += o.maryGames;
        maryWon += o.maryWon;
        taskFinishes += o.taskFinishes;
        doubleCannons += o.doubleCannons;
        chainDrags += o.chainDrags;
    }
};

// The counters of the whole run, across every level played: a level adds its
// own when it goes, so a summary printed after the last level still counts it.
struct RunStats {
    // The levels that have gone.
    static LevelStats& finished() {
        static LevelStats totals;
        return totals;
    }
    // The coins when the first level of the run opened (unset before).
    static std::optional<long long>& coinsAtFirstLevel() {
        static std::optional<long long> coins;
        return coins;
    }
    // Tests start a fresh run.
    static void reset() {
        finished() = LevelStats{};
        coinsAtFirstLevel().reset();
    }
};
