// LevelStats: the counters of a level run, read by the autoplay summary.
//
// To count something new: add a field and one line to forEach (its summary
// key); the summary line prints every counter in that order.
#pragma once

struct LevelStats {
    long shotsAccepted = 0;  // notifications 102
    long shotsSent = 0;      // requests 101
    long impacts = 0;        // requests 102
    long kills = 0;          // fish listed in notifications 100
    long long won = 0;       // coins of notifications 100
    long taskFinishes = 0;   // notifications 107 shown
    long doubleCannons = 0;  // times the cannon took its double form
    long chainDrags = 0;     // chain-lightning drags reported done (request 113 with 1)
    long skillsUsed = 0;     // skills started (notifications 117, and auto-fire switched on)
    long lockShots = 0;      // shots the lock-on fired at its fish
    long maryGames = 0;      // slot-ring games played (notifications 130)
    long long maryWon = 0;   // coins those games paid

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
    }
};
