// What one simulated run measured, and how runs are merged and passed
// between processes.
//
// Coins are whole coins. "won" is every coin the rules paid during level
// play (kills and task events); level-up gifts are kept apart in "gifts".
// Bets and wins are also split by fish class (by the multiple of the fish a
// net touched, the shot's cost shared equally among the net's entries) and
// wins by task kind, so that each part of the return can be checked.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace fishsim {

// Fish classes of the return table.
enum FishClass : int { kClassSmall = 0, kClassMedium, kClassBig, kClassTask, kClassCount };
const char* FishClassName(int c);

struct ClassStat {
    double bet = 0.0;  // share of the shots' cost attributed to this class
    long long won = 0;
    long long entries = 0;  // net entries
    long long kills = 0;
};

struct TaskStat {
    long long appear = 0;
    long long finish = 0;
    long long won = 0;
};

// One bonus game: offers seen, offers taken, games and rounds (cards or
// spins) played, coins staked, and the signed coins the games moved.
struct BonusStat {
    long long offers = 0;
    long long taken = 0;
    long long games = 0;
    long long rounds = 0;
    long long staked = 0;
    long long won = 0;
};

struct KillStat {
    long long kills = 0;
    long long won = 0;
};

// The slot-ring games the player won and played (request 124 after each
// catch of the slot-ring fish).
struct MaryStat {
    long long games = 0;
    long long rounds = 0;  // rounds listed by notification 130
    long long exits = 0;   // games that ended on the exit cell
    long long won = 0;     // coins credited by the games
};

// One point of the time series, sampled every few game minutes.
struct SimSample {
    double seconds = 0.0;
    long long shots = 0;
    long long bet = 0;
    long long won = 0;
    std::array<long long, 4> pools{};  // pool balances, coins
    long long dayLimit = 0;            // big-fish budget
    long long bigFishSend = 0;         // boosted big-fish payouts so far
    long long userAcc = 0;             // player account
    long long exp = 0;
    int level = 0;
};

struct SimResult {
    long seed = 0;
    int toll = 0;
    int cannon = 0;
    long long frames = 0;
    long long shots = 0;    // accepted shots
    long long refused = 0;  // shot requests the server refused
    long long bet = 0;
    long long won = 0;
    long long wonUnattributed = 0;  // part of won not tied to a fish or a task
    long long gifts = 0;            // level-up coins
    long long pearlsWon = 0;        // chest pearls
    long long pearlsGift = 0;       // level-up pearls
    long long impacts = 0;          // impact requests sent
    long long emptyNets = 0;        // net groups that closed without a fish
    long long levelUps = 0;
    long long largestWin = 0;  // the largest single credit of level play
    std::array<ClassStat, kClassCount> classes{};
    double betUnattributed = 0.0;  // shots whose net never reported a fish
    std::map<int, TaskStat> tasks;
    MaryStat mary;
    std::map<int, KillStat> killsByType;
    std::map<int, KillStat> killsByMulity;  // by the dead fish's multiple
    // By bonus game ("compare", "jinchan"); their signed coins are part of won.
    std::map<std::string, BonusStat> bonus;
    std::vector<SimSample> series;  // thinned to at most kMaxSamples
    SimSample first;                // state when the player sat down
    SimSample last;                 // state at the end of the run
    double wallSeconds = 0.0;       // measured, never printed in the JSON

    static constexpr size_t kMaxSamples = 400;

    double seconds() const { return static_cast<double>(frames) * 0.025; }
    double rtp() const { return bet > 0 ? static_cast<double>(won) / static_cast<double>(bet) : 0; }
    // Coins the four pools gained over the run (end minus opening balances):
    // what the task events and bonus games still owe the player.
    long long poolGrowth() const;

    // Appends a sample, halving the series (every other point) when full.
    void AddSample(const SimSample& s);
    // Adds the counters of another run (series and end state stay per run;
    // the pool growth is summed into the end state's pools).
    void Accumulate(const SimResult& other);

    // Line-based text form for passing a run between processes.
    void Write(std::ostream& out) const;
    bool Read(std::istream& in);
};

}  // namespace fishsim
