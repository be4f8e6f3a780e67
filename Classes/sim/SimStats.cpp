// Merging and the process-to-process text form of run results.
#include "Classes/sim/SimStats.h"

#include <algorithm>

#include <istream>
#include <ostream>
#include <sstream>

namespace fishsim {

// Any value outside the four classes, kClassCount included, gives "?", so a caller may pass an
// unchecked index. The strings are literals and need no freeing.
const char* FishClassName(int c) {
    switch (c) {
        case kClassSmall:
            return "small";
        case kClassMedium:
            return "medium";
        case kClassBig:
            return "big";
        case kClassTask:
            return "task";
        default:
            return "?";
    }
}

// Signed: negative when the pools together paid out more than they took in. Needs both first and
// last filled in.
long long SimResult::poolGrowth() const {
    long long g = 0;
    for (int i = 0; i < 4; ++i) g += last.pools[i] - first.pools[i];
    return g;
}

// With 400 points stored, the next call keeps indices 0, 2, ... 398 (200 points) and appends the
// new one, leaving 201. Index 0 survives every thinning. New points still arrive at the caller's
// rate, so older ones end up further apart; place a point by its seconds, not by its index.
void SimResult::AddSample(const SimSample& s) {
    if (series.size() >= kMaxSamples) {
        std::vector<SimSample> kept;
        kept.reserve(kMaxSamples / 2 + 1);
        for (size_t i = 0; i < series.size(); i += 2) kept.push_back(series[i]);
        series.swap(kept);
    }
    series.push_back(s);
}

// Seed, toll and cannon of this result stay as they are, so a default-constructed SimResult can
// serve as the running total.
void SimResult::Accumulate(const SimResult& o) {
    frames += o.frames;
    shots += o.shots;
    refused += o.refused;
    bet += o.bet;
    won += o.won;
    // A maximum, not a sum, since it describes one single credit.
    largestWin = std::max(largestWin, o.largestWin);
    wonUnattributed += o.wonUnattributed;
    gifts += o.gifts;
    pearlsWon += o.pearlsWon;
    pearlsGift += o.pearlsGift;
    impacts += o.impacts;
    emptyNets += o.emptyNets;
    levelUps += o.levelUps;
    betUnattributed += o.betUnattributed;
    for (int c = 0; c < kClassCount; ++c) {
        classes[c].bet += o.classes[c].bet;
        classes[c].won += o.classes[c].won;
        classes[c].entries += o.classes[c].entries;
        classes[c].kills += o.classes[c].kills;
    }
    // Indexing the map creates a zeroed entry for a key seen only in the other run, so the totals
    // hold the union of the keys.
    for (const auto& [k, v] : o.tasks) {
        TaskStat& t = tasks[k];
        t.appear += v.appear;
        t.finish += v.finish;
        t.won += v.won;
    }
    for (const auto& [k, v] : o.bonus) {
        BonusStat& b = bonus[k];
        b.offers += v.offers;
        b.taken += v.taken;
        b.games += v.games;
        b.rounds += v.rounds;
        b.staked += v.staked;
        b.won += v.won;
    }
    mary.games += o.mary.games;
    mary.rounds += o.mary.rounds;
    mary.exits += o.mary.exits;
    mary.won += o.mary.won;
    for (const auto& [k, v] : o.killsByType) {
        killsByType[k].kills += v.kills;
        killsByType[k].won += v.won;
    }
    for (const auto& [k, v] : o.killsByMulity) {
        killsByMulity[k].kills += v.kills;
        killsByMulity[k].won += v.won;
    }
    // Summed per run, so for runs that overlapped in time this exceeds the elapsed time.
    wallSeconds += o.wallSeconds;
    // Both ends are added so that poolGrowth() of the total equals the sum of the runs' growths:
    // pools going 100 to 130 and 100 to 90 give 220 - 200 = 20.
    for (int i = 0; i < 4; ++i) {
        first.pools[i] += o.first.pools[i];
        last.pools[i] += o.last.pools[i];
    }
}

namespace {
// The field order is a contract with ReadSample. The number precision is whatever Write has set on
// the stream.
void WriteSample(std::ostream& out, const char* tag, const SimSample& s) {
    out << tag << ' ' << s.seconds << ' ' << s.shots << ' ' << s.bet << ' ' << s.won;
    for (long long p : s.pools) out << ' ' << p;
    out << ' ' << s.dayLimit << ' ' << s.bigFishSend << ' ' << s.userAcc << ' ' << s.exp << ' '
        << s.level << '\n';
}

// Expects the tag to be consumed already. After one failed extraction the later ones do nothing,
// so a single check at the end covers every field.
bool ReadSample(std::istream& in, SimSample& s) {
    in >> s.seconds >> s.shots >> s.bet >> s.won;
    for (long long& p : s.pools) in >> p;
    in >> s.dayLimit >> s.bigFishSend >> s.userAcc >> s.exp >> s.level;
    return static_cast<bool>(in);
}
}  // namespace

void SimResult::Write(std::ostream& out) const {
    // 17 significant digits bring a double back exactly; the setting stays on the caller's stream.
    out.precision(17);
    out << "run " << seed << ' ' << toll << ' ' << cannon << ' ' << frames << ' ' << shots << ' '
        << refused << ' ' << bet << ' ' << won << ' ' << wonUnattributed << ' ' << gifts << ' '
        << pearlsWon << ' ' << pearlsGift << ' ' << impacts << ' ' << emptyNets << ' ' << levelUps
        << ' ' << betUnattributed << ' ' << wallSeconds << '\n';
    for (int c = 0; c < kClassCount; ++c) {
        const ClassStat& s = classes[c];
        out << "class " << c << ' ' << s.bet << ' ' << s.won << ' ' << s.entries << ' ' << s.kills
            << '\n';
    }
    for (const auto& [k, v] : tasks)
        out << "task " << k << ' ' << v.appear << ' ' << v.finish << ' ' << v.won << '\n';
    out << "largest " << largestWin << '\n';
    // The key is read back as one whitespace-delimited word, so it must not contain spaces.
    for (const auto& [k, v] : bonus)
        out << "bonus " << k << ' ' << v.offers << ' ' << v.taken << ' ' << v.games << ' '
            << v.rounds << ' ' << v.staked << ' ' << v.won << '\n';
    out << "mary " << mary.games << ' ' << mary.rounds << ' ' << mary.exits << ' ' << mary.won
        << '\n';
    for (const auto& [k, v] : killsByType)
        out << "type " << k << ' ' << v.kills << ' ' << v.won << '\n';
    for (const auto& [k, v] : killsByMulity)
        out << "mulity " << k << ' ' << v.kills << ' ' << v.won << '\n';
    for (const SimSample& s : series) WriteSample(out, "sample", s);
    WriteSample(out, "first", first);
    WriteSample(out, "last", last);
    // Lets Read tell a complete result from one cut off midway.
    out << "end\n";
}

// Stops right after the "end" line and leaves the rest of the stream unread. On false, the object
// holds whatever was parsed so far.
bool SimResult::Read(std::istream& in) {
    *this = SimResult{};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag == "end") return true;
        if (tag == "run") {
            // Must list the fields in the same order as the "run" line in Write.
            ls >> seed >> toll >> cannon >> frames >> shots >> refused >> bet >> won >>
                wonUnattributed >> gifts >> pearlsWon >> pearlsGift >> impacts >> emptyNets >>
                levelUps >> betUnattributed >> wallSeconds;
        } else if (tag == "class") {
            int c = 0;
            ls >> c;
            // Checked before c is used as an array index.
            if (c < 0 || c >= kClassCount) return false;
            ls >> classes[c].bet >> classes[c].won >> classes[c].entries >> classes[c].kills;
        } else if (tag == "task") {
            int k = 0;
            ls >> k;
            TaskStat& t = tasks[k];
            ls >> t.appear >> t.finish >> t.won;
        } else if (tag == "largest") {
            ls >> largestWin;
        } else if (tag == "bonus") {
            std::string k;
            ls >> k;
            BonusStat& b = bonus[k];
            ls >> b.offers >> b.taken >> b.games >> b.rounds >> b.staked >> b.won;
        } else if (tag == "mary") {
            ls >> mary.games >> mary.rounds >> mary.exits >> mary.won;
        } else if (tag == "type" || tag == "mulity") {
            int k = 0;
            ls >> k;
            KillStat& s = tag == "type" ? killsByType[k] : killsByMulity[k];
            ls >> s.kills >> s.won;
        } else if (tag == "sample") {
            SimSample s;
            if (!ReadSample(ls, s)) return false;
            // Appended directly, not through AddSample, so the series arrives as written, without
            // further thinning.
            series.push_back(s);
        } else if (tag == "first" || tag == "last") {
            if (!ReadSample(ls, tag == "first" ? first : last)) return false;
        } else {
            return false;
        }
        // Catches missing or non-numeric fields from the branches above. Reaching the end of the
        // line after the last number sets only eofbit, which does not count as failure here.
        if (!ls) return false;
    }
    // The input ran out before "end".
    return false;
}

}  // namespace fishsim
