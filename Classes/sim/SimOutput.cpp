// The JSON object and the summary table.
#include "Classes/sim/SimOutput.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>

namespace fishsim {

namespace {

// Adds the results of all runs together and prints them in two forms, as one JSON object and as
// text tables. Both printers start from Total and pass their quotients through Ratio, which yields
// 0 for an empty denominator, so a class without bets or a game without stakes prints 0 instead of
// an infinity or NaN, which JSON can't hold. The per-run parts read each run's own result and its
// last sample. The Json class tracks the commas, so its calls have to be made in document order.
double Ratio(double a, double b) {
    return b > 0 ? a / b : 0.0;
}

// A small append-only JSON writer with fixed number formats.
class Json {
public:
    // The bracket is itself a value, so it may need a comma before it; after it the first element
    // must not have one.
    void Open(char c) {
        Comma();
        m_s += c;
        m_first = true;
    }
    // Clears the flag even for an empty object or array, so whatever follows the closed value gets
    // its comma.
    void Close(char c) {
        m_s += c;
        m_first = false;
    }
    // Sets the flag again after the colon, since the value that comes next must not be preceded by
    // a comma.
    void Key(const std::string& k) {
        Comma();
        m_s += '"' + k + "\":";
        m_first = true;
    }
    void Int(long long v) { Raw("%lld", v); }
    void Num(double v) { Raw("%.6f", v); }
    void Str(const std::string& v) {
        Comma();
        m_s += '"';
        for (char c : v) {
            if (c == '"' || c == '\\') m_s += '\\';
            if (static_cast<unsigned char>(c) >= 0x20) m_s += c;
        }
        m_s += '"';
        m_first = false;
    }
    void KInt(const std::string& k, long long v) {
        Key(k);
        Int(v);
    }
    void KNum(const std::string& k, double v) {
        Key(k);
        Num(v);
    }
    const std::string& str() const { return m_s; }

private:
    // Called before each key and value. For {"a":1,"b":2} the flag is set after the brace and
    // after each colon, and cleared by the value 1, so the one comma comes out before "b".
    void Comma() {
        if (!m_first) m_s += ',';
        m_first = false;
    }
    // Takes one number per call. The buffer has ample room for a long long, which needs 20
    // characters at most; vsnprintf cuts a longer text. The attribute counts the hidden `this` as
    // argument 1, hence 2 and 3.
    void Raw(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        Comma();
        char buf[64];
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(buf, sizeof(buf), fmt, ap);
        va_end(ap);
        m_s += buf;
        m_first = false;
    }
    std::string m_s;
    bool m_first = true;
};

}  // namespace

// Seed, level and cannon identify a run and can't be added up, so they are taken from the first
// run. An empty list gives a default SimResult.
SimResult Total(const std::vector<SimResult>& runs) {
    SimResult t;
    for (const SimResult& r : runs) t.Accumulate(r);
    if (!runs.empty()) {
        t.seed = runs.front().seed;
        t.toll = runs.front().toll;
        t.cannon = runs.front().cannon;
    }
    return t;
}

std::string ToJson(const SimOptions& o, const std::vector<SimResult>& runs) {
    const SimResult t = Total(runs);
    Json j;
    j.Open('{');
    j.KInt("level", o.toll);
    // The cannon comes from the results, not the options, because a run may raise it to the lowest
    // one the level allows.
    j.KInt("cannon", t.cannon);
    j.KInt("seed", o.seed);
    j.KInt("runs", static_cast<long long>(runs.size()));
    j.KInt("interval_ms", o.fireFrames * 25LL);
    j.KInt("shots", t.shots);
    j.KInt("bet", t.bet);
    j.KInt("won", t.won);
    j.KNum("rtp", t.rtp());
    j.KNum("design_rtp", kDesignRtp);
    j.KInt("frames", t.frames);
    j.KNum("seconds", t.seconds());
    j.KInt("refused", t.refused);
    j.KInt("impacts", t.impacts);
    j.KInt("empty_nets", t.emptyNets);
    j.KInt("gifts", t.gifts);
    // Gifts are kept out of "won", so this adds them back: with 1000 bet, 950 won and 20 in gifts,
    // rtp is 0.95 and this is 0.97.
    j.KNum("rtp_with_gifts",
           Ratio(static_cast<double>(t.won + t.gifts), static_cast<double>(t.bet)));
    j.KInt("won_unattributed", t.wonUnattributed);
    j.KInt("pool_growth", t.poolGrowth());
    // Treats what the pools gained as if it had been paid out: with 1000 bet, 950 won and a growth
    // of 25 it gives 0.975.
    j.KNum("rtp_pools_settled",
           Ratio(static_cast<double>(t.won + t.poolGrowth()), static_cast<double>(t.bet)));
    j.KInt("pearls_won", t.pearlsWon);
    j.KInt("pearls_gift", t.pearlsGift);
    j.KInt("level_ups", t.levelUps);

    j.Key("rtp_by_class");
    j.Open('{');
    for (int c = 0; c < kClassCount; ++c) {
        const ClassStat& s = t.classes[c];
        j.Key(FishClassName(c));
        j.Open('{');
        j.KInt("entries", s.entries);
        j.KInt("kills", s.kills);
        // A net's cost is split evenly among the fish it catches, so a class's bet can be a
        // fraction and is written as a real number.
        j.KNum("bet", s.bet);
        j.KInt("won", s.won);
        j.KNum("rtp", Ratio(static_cast<double>(s.won), s.bet));
        j.Close('}');
    }
    // Sits beside the class objects but is a plain number, so a reader that loops over this object
    // has to treat it apart.
    j.KNum("unlanded_bet", t.betUnattributed);
    j.Close('}');

    j.Key("rtp_by_task");
    j.Open('{');
    for (const auto& [k, v] : t.tasks) {
        j.Key(std::to_string(k));
        j.Open('{');
        j.KInt("appear", v.appear);
        j.KInt("finish", v.finish);
        j.KInt("won", v.won);
        // Divides by the whole bet, not by a stake of the task's own, so this is the part of the
        // overall return that came from the task.
        j.KNum("rtp_share", Ratio(static_cast<double>(v.won), static_cast<double>(t.bet)));
        j.Close('}');
    }
    j.Close('}');

    j.Key("bonus_games");
    j.Open('{');
    for (const auto& [k, v] : t.bonus) {
        j.Key(k);
        j.Open('{');
        j.KInt("offers", v.offers);
        j.KInt("taken", v.taken);
        j.KInt("games", v.games);
        j.KInt("rounds", v.rounds);
        j.KInt("staked", v.staked);
        j.KInt("won", v.won);
        // Two different bases: this one is the game's own return on what was staked in it, while
        // the share below relates the same winnings to all coins bet on shots.
        j.KNum("return_per_stake",
               Ratio(static_cast<double>(v.won), static_cast<double>(v.staked)));
        j.KNum("rtp_share", Ratio(static_cast<double>(v.won), static_cast<double>(t.bet)));
        j.Close('}');
    }
    j.Close('}');

    j.Key("slot_ring");
    j.Open('{');
    j.KInt("games", t.mary.games);
    j.KInt("rounds", t.mary.rounds);
    j.KInt("exits", t.mary.exits);
    j.KInt("won", t.mary.won);
    j.KNum("rtp_share", Ratio(static_cast<double>(t.mary.won), static_cast<double>(t.bet)));
    j.Close('}');

    j.Key("kills_by_type");
    j.Open('{');
    for (const auto& [k, v] : t.killsByType) {
        j.Key(std::to_string(k));
        j.Open('{');
        j.KInt("kills", v.kills);
        j.KInt("won", v.won);
        j.Close('}');
    }
    j.Close('}');

    j.Key("per_run");
    j.Open('[');
    // The pools, budget, account and level here come from the run's last sample, so they show the
    // state at its end, not a sum.
    for (const SimResult& r : runs) {
        j.Open('{');
        j.KInt("seed", r.seed);
        j.KInt("shots", r.shots);
        j.KInt("bet", r.bet);
        j.KInt("won", r.won);
        j.KNum("rtp", r.rtp());
        j.KInt("frames", r.frames);
        j.Key("pools");
        j.Open('[');
        for (long long p : r.last.pools) j.Int(p);
        j.Close(']');
        j.KInt("big_fish_budget", r.last.dayLimit);
        j.KInt("big_fish_paid", r.last.bigFishSend);
        j.KInt("player_account", r.last.userAcc);
        j.KInt("exp", r.last.exp);
        j.KInt("player_level", r.last.level);
        j.Close('}');
    }
    j.Close(']');
    j.Close('}');
    return j.str() + "\n";
}

// Takes its figures from the same totals as ToJson but also prints wall time, so two outputs of
// the same runs can differ here.
void PrintSummary(std::FILE* out, const SimOptions& o, const std::vector<SimResult>& runs) {
    const SimResult t = Total(runs);
    const double bet = static_cast<double>(t.bet);
    std::fprintf(out, "level %d, cannon %d, %zu run(s) from seed %ld, a shot every %d ms\n", o.toll,
                 t.cannon, runs.size(), o.seed, o.fireFrames * 25);
    // The speed is game time over wall time: 3600 game seconds in 2 wall seconds print as 1800. A
    // wall time of zero prints 0.
    std::fprintf(out, "game time %.1f h (%lld frames), wall %.1f s: %.0f x real time per core\n",
                 t.seconds() / 3600.0, t.frames, t.wallSeconds,
                 t.wallSeconds > 0 ? t.seconds() / t.wallSeconds : 0.0);
    std::fprintf(out, "shots %lld (refused %lld), coins bet %lld, coins won %lld\n", t.shots,
                 t.refused, t.bet, t.won);
    std::fprintf(out, "return to player %.4f (design %.3f); with level-up gifts (%lld) %.4f\n",
                 t.rtp(), kDesignRtp, t.gifts, Ratio(static_cast<double>(t.won + t.gifts), bet));
    std::fprintf(out, "pools gained %lld coins over the runs: return if they paid it all %.4f\n",
                 t.poolGrowth(), Ratio(static_cast<double>(t.won + t.poolGrowth()), bet));
    std::fprintf(out, "\n%-8s %10s %10s %14s %14s %8s\n", "class", "entries", "kills", "bet", "won",
                 "return");
    for (int c = 0; c < kClassCount; ++c) {
        const ClassStat& s = t.classes[c];
        std::fprintf(out, "%-8s %10lld %10lld %14.0f %14lld %8.4f\n", FishClassName(c), s.entries,
                     s.kills, s.bet, s.won, Ratio(static_cast<double>(s.won), s.bet));
    }
    std::fprintf(out, "(bet of nets that caught nothing: %.0f; wins not tied to a fish: %lld)\n",
                 t.betUnattributed, t.wonUnattributed);
    std::fprintf(out, "\n%-5s %8s %8s %14s %10s\n", "task", "appear", "finish", "won", "share");
    for (const auto& [k, v] : t.tasks) {
        std::fprintf(out, "%-5d %8lld %8lld %14lld %10.5f\n", k, v.appear, v.finish, v.won,
                     Ratio(static_cast<double>(v.won), bet));
    }
    // The bonus table is left out altogether when no bonus game was recorded, while the task
    // header above is printed even without rows.
    if (!t.bonus.empty()) {
        std::fprintf(out, "\n%-8s %8s %8s %8s %8s %14s %14s %10s %10s\n", "bonus", "offers",
                     "taken", "games", "rounds", "staked", "won", "per stake", "share");
        for (const auto& [k, v] : t.bonus) {
            std::fprintf(out, "%-8s %8lld %8lld %8lld %8lld %14lld %14lld %10.4f %10.5f\n",
                         k.c_str(), v.offers, v.taken, v.games, v.rounds, v.staked, v.won,
                         Ratio(static_cast<double>(v.won), static_cast<double>(v.staked)),
                         Ratio(static_cast<double>(v.won), bet));
        }
    }
    std::fprintf(out,
                 "\nslot ring: %lld games, %lld rounds (%lld ended on the exit), %lld coins won, "
                 "share of the return %.5f\n",
                 t.mary.games, t.mary.rounds, t.mary.exits, t.mary.won,
                 Ratio(static_cast<double>(t.mary.won), bet));
    // Shows the first run alone, since pool levels of separate runs can't be joined into one
    // course over time.
    if (!runs.empty() && !runs.front().series.empty()) {
        const std::vector<SimSample>& s = runs.front().series;
        std::fprintf(out, "\nfirst run over time:\n%8s %10s %10s %10s %10s %10s %10s %10s %8s\n",
                     "hours", "return", "pool0", "pool1", "pool2", "pool3", "budget", "paid",
                     "account");
        // Thins the series to a short table: 100 samples give a step of 12 and the 9 rows 0, 12,
        // ... 96. Fewer than 8 samples would give a step of 0 and a loop without end, hence the
        // minimum of 1.
        const size_t step = std::max<size_t>(1, s.size() / 8);
        for (size_t i = 0; i < s.size(); i += step) {
            const SimSample& p = s[i];
            std::fprintf(out, "%8.2f %10.4f %10lld %10lld %10lld %10lld %10lld %10lld %8lld\n",
                         p.seconds / 3600.0,
                         Ratio(static_cast<double>(p.won), static_cast<double>(p.bet)), p.pools[0],
                         p.pools[1], p.pools[2], p.pools[3], p.dayLimit, p.bigFishSend, p.userAcc);
        }
    }
    std::fprintf(out, "\nkills by type:");
    for (const auto& [k, v] : t.killsByType) std::fprintf(out, " %d:%lld", k, v.kills);
    std::fprintf(out, "\n\n%-6s %10s %12s %12s %12s %12s %10s %10s %12s %6s\n", "seed", "rtp",
                 "pool0", "pool1", "pool2", "pool3", "budget", "paid", "exp", "level");
    // One line per run with its own return and closing state, so a run that strays from the others
    // can be repeated by its seed.
    for (const SimResult& r : runs) {
        std::fprintf(out, "%-6ld %10.4f %12lld %12lld %12lld %12lld %10lld %10lld %12lld %6d\n",
                     r.seed, r.rtp(), r.last.pools[0], r.last.pools[1], r.last.pools[2],
                     r.last.pools[3], r.last.dayLimit, r.last.bigFishSend, r.last.exp,
                     r.last.level);
    }
}

}  // namespace fishsim
