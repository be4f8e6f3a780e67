/*
 * Plays the simulator over a grid of levels and cannons and turns the runs into an HTML page with
 * one CSV beside it per table. WriteParSheet drives it: it settles the grid, plays it into cells,
 * derives figures from each cell, collects them as tables of ready-made text, and writes those out
 * last. Figures and SessionVolatility do the statistics on the runs of one cell, while the small
 * text helpers format and escape. Play comes wholly before output, so a failed run leaves no
 * tables behind, but a failed write can leave some of the CSVs in place.
 */
#include "Classes/sim/ParSheet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Classes/fishworld/FishTollGate.h"
#include "Classes/sim/SimOutput.h"
#include "Classes/sim/SimRun.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace fishsim {

namespace {

// Session lengths of the volatility table, in game minutes.
constexpr double kSessionMinutes[] = {10.0, 30.0, 60.0};

// A zero denominator yields 0, so a class that was never hit or a game that was never played shows
// 0 in its cell instead of inf or nan.
double Ratio(double a, double b) {
    return b != 0.0 ? a / b : 0.0;
}

std::string Num(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// Takes a fraction, not a percentage: 0.125 becomes "12.50 %".
std::string Pct(double v) {
    return Num(100.0 * v, 2) + " %";
}

std::string Int(long long v) {
    return std::to_string(v);
}

// One table: a title, its column names and rows of texts, written as HTML
// and as a CSV of the same cells.
struct Table {
    // Cells are kept unescaped here; Csv and Html each apply their own quoting when the table is
    // written.
    std::string title;
    std::string file;  // CSV name
    std::vector<std::string> head;
    std::vector<std::vector<std::string>> rows;
};

// A cell with a comma, quote or line break is wrapped in quotes and its inner quotes are doubled,
// so a, "b" becomes "a, ""b""". Other cells pass unchanged.
std::string Csv(const std::string& cell) {
    if (cell.find_first_of(",\"\n") == std::string::npos) return cell;
    std::string out = "\"";
    for (char c : cell) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string Html(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

bool WriteCsv(const fs::path& dir, const Table& t, std::string& error) {
    std::ofstream out(dir / t.file);
    for (std::size_t i = 0; i < t.head.size(); ++i) out << (i ? "," : "") << Csv(t.head[i]);
    out << "\n";
    for (const auto& row : t.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) out << (i ? "," : "") << Csv(row[i]);
        out << "\n";
    }
    // If the file could not be opened, the stream is already in a failed state and the writes
    // above did nothing, so this one test reports it.
    if (!out) {
        error = (dir / t.file).string() + ": cannot write";
        return false;
    }
    return true;
}

void HtmlTable(std::ostream& out, const Table& t) {
    // The link is a bare file name, so the CSV has to lie in the same directory as the page.
    out << "<h3>" << Html(t.title) << " <small>(<a href=\"" << t.file << "\">" << t.file
        << "</a>)</small></h3>\n<table><tr>";
    for (const auto& h : t.head) out << "<th>" << Html(h) << "</th>";
    out << "</tr>\n";
    for (const auto& row : t.rows) {
        out << "<tr>";
        // The first column holds the row's label and stays left-aligned; the others get class n,
        // which the page's style aligns right.
        for (std::size_t i = 0; i < row.size(); ++i)
            out << (i == 0 ? "<td>" : "<td class=n>") << Html(row[i]) << "</td>";
        out << "</tr>\n";
    }
    out << "</table>\n";
}

// Finds the levels by loading the content's toll gates and probing the ids 1 to 255. It borrows
// two pieces of global state, the file search paths and the toll gate table. The paths are put
// back at the end, but the table is left empty, so gates loaded before the call are gone and must
// be loaded again. An unresolved content directory returns an empty list before either is touched.
std::vector<int> ContentLevels(const SimOptions& base) {
    const std::string content = ResolveContentDir(base.resources);
    std::vector<int> levels;
    if (content.empty()) return levels;
    auto& files = engine::FileUtils::getInstance();
    const auto saved = files.getSearchPaths();
    files.setSearchPaths({content});
    FishSpace::FishTollGate::ClearAllTollGateData();
    FishSpace::FishTollGate::LoadAllTollGateData();
    for (int t = 1; t <= 255; ++t)
        if (FishSpace::FishTollGate::FindTollGate(t) != nullptr) levels.push_back(t);
    FishSpace::FishTollGate::ClearAllTollGateData();
    files.setSearchPaths(saved);
    return levels;
}

// The runs of one level and cannon. The cannon is the one really fired, which may be higher than
// the one the plan asked for.
struct Cell {
    int toll = 0;
    int cannon = 0;
    std::vector<SimResult> runs;
};

}  // namespace

// Entry 0 is a filler so that df indexes the table directly: 8 runs have 7 degrees of freedom and
// use t[7] = 2.365. Below 1 there is no spread to scale, and the result is 0.
double StudentT95(int df) {
    static const double t[] = {0,     12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365,
                               2.306, 2.262,  2.228, 2.201, 2.179, 2.160, 2.145, 2.131,
                               2.120, 2.110,  2.101, 2.093, 2.086, 2.080, 2.074, 2.069,
                               2.064, 2.060,  2.056, 2.052, 2.048, 2.045, 2.042};
    if (df < 1) return 0.0;
    return df <= 30 ? t[df] : 1.96;
}

// The returns are ratios of totals, so a run with more bets weighs more: 90 won on 100 and 300 won
// on 300 give 390 / 400 = 0.975, not the 0.95 that averaging the two runs would give. The
// half-widths come from the unweighted spread of the per-run returns and are then applied around
// the pooled figure. Without runs the figures stay 0.
ParFigures Figures(const std::vector<SimResult>& runs, double design) {
    ParFigures f;
    double bet = 0, won = 0, growth = 0;
    for (const SimResult& r : runs) {
        bet += static_cast<double>(r.bet);
        won += static_cast<double>(r.won);
        growth += static_cast<double>(r.poolGrowth());
    }
    f.rtp = Ratio(won, bet);
    f.settled = Ratio(won + growth, bet);
    const int n = static_cast<int>(runs.size());
    // Half-width of the 95 % interval of one figure over the runs.
    auto half = [n, &runs](auto figure) {
        if (n < 2) return 0.0;
        double sum = 0, sq = 0;
        for (const SimResult& r : runs) sum += figure(r);
        const double mean = sum / n;
        for (const SimResult& r : runs) sq += (figure(r) - mean) * (figure(r) - mean);
        return StudentT95(n - 1) * std::sqrt(sq / (n - 1)) / std::sqrt(static_cast<double>(n));
    };
    f.halfWidth = half([](const SimResult& r) { return r.rtp(); });
    f.settledHalfWidth = half([](const SimResult& r) {
        return Ratio(static_cast<double>(r.won + r.poolGrowth()), static_cast<double>(r.bet));
    });
    // A single run has half-width 0 because no spread can be measured, so it is reported as not
    // inside rather than compared with an interval of no width.
    f.designInside = n >= 2 && std::fabs(f.rtp - design) <= f.halfWidth;
    f.settledInside = n >= 2 && std::fabs(f.settled - design) <= f.settledHalfWidth;
    return f;
}

// Cuts each run into consecutive windows and pools the windows of all runs into one sample. Totals
// in a sample are cumulative, so a window's result is the difference between its two end samples.
// What remains after the last full window of a run is dropped.
SessionSpread SessionVolatility(const std::vector<SimResult>& runs, double minutes) {
    SessionSpread s;
    s.minutes = minutes;
    std::vector<double> results, coins;
    for (const SimResult& r : runs) {
        // Window edges: the first sample at or after each multiple of the length.
        const SimSample* from = &r.first;
        double edge = minutes * 60.0;
        for (const SimSample& x : r.series) {
            // The small tolerance accepts a sample whose time falls just short of the edge through
            // rounding.
            if (x.seconds + 1e-6 < edge) continue;
            const double bet = static_cast<double>(x.bet - from->bet);
            const double net = static_cast<double>((x.won - from->won) - (x.bet - from->bet));
            // A window without bets has no return and is left out of both lists, yet the window
            // start below still moves on.
            if (bet > 0) {
                results.push_back(net / bet);
                coins.push_back(net);
            }
            from = &x;
            // The next edge counts from the sample found, not from the ideal grid: with 10-minute
            // windows and a first sample at 605 s, the next edge is 1205 s.
            edge = x.seconds + minutes * 60.0;
        }
    }
    s.sessions = static_cast<long long>(results.size());
    // Sample deviation with n - 1 in the divisor, hence 0 for fewer than two windows.
    auto sd = [](const std::vector<double>& v) {
        if (v.size() < 2) return 0.0;
        double mean = 0, sq = 0;
        for (double x : v) mean += x;
        mean /= static_cast<double>(v.size());
        for (double x : v) sq += (x - mean) * (x - mean);
        return std::sqrt(sq / static_cast<double>(v.size() - 1));
    };
    s.sd = sd(results);
    s.sdCoins = sd(coins);
    return s;
}

// The position in the list is the task id, so entries must not be reordered, and the bound in the
// test below has to grow with the list.
std::string TaskKindName(int id) {
    static const char* const names[26] = {"scope bomb",         "shoal",
                                          "double-reward fish", "formation of 3",
                                          "same-kind bomb",     "screen bomb",
                                          "super boss",         "treasure chest",
                                          "chest triggers",     "plain task fish",
                                          "formation of 4",     "growing boss",
                                          "big boss",           "small boss",
                                          "formation of 3 (b)", "formation of 4 (b)",
                                          "two-kind sweep",     "chain lightning",
                                          "pirate ship",        "big boss (b)",
                                          "listed formation",   "listed formation (b)",
                                          "formation of 5",     "random-multiple boss",
                                          "slot-ring fish",     "golden toad"};
    if (id >= 0 && id < 26) return names[id];
    return "task " + std::to_string(id);
}

// Returns false at the first failure, with the reason in error. Log may be null, which silences
// the progress lines.
bool WriteParSheet(const SimOptions& base, const ParPlan& plan, const std::string& dir,
                   std::FILE* log, std::string& error) {
    std::vector<int> levels = plan.levels.empty() ? ContentLevels(base) : plan.levels;
    if (levels.empty()) {
        error = "no levels in the content under " + base.resources;
        return false;
    }
    const std::vector<int> cannons =
        plan.cannons.empty() ? std::vector<int>{10, 100, 1000} : plan.cannons;
    // The directory is made before any play, so a bad path fails at once and not after hours of
    // simulated games.
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = dir + ": " + ec.message();
        return false;
    }

    std::vector<Cell> cells;
    for (int toll : levels) {
        for (int cannon : cannons) {
            // Each cell starts from a fresh copy of the base options. The shot count, record and
            // report directory are reset so that settings meant for a single simulation do not
            // carry over into the grid.
            SimOptions o = base;
            o.toll = toll;
            o.cannon = cannon;
            o.runs = plan.runs;
            o.minutes = plan.minutes;
            o.shots = 0;
            o.record.clear();
            o.reportDir.clear();
            Cell c{toll, cannon, {}};
            if (!RunAll(o, c.runs, error)) return false;
            // Below the level's lowest cannon the player fires that one: one cell each.
            if (!c.runs.empty()) c.cannon = c.runs.front().cannon;
            // The cannon really fired is known only after the runs, so duplicates are found here
            // and their runs thrown away. If a level's lowest cannon is 100, requests for 10 and
            // 100 both end as 100 and only the first is kept.
            const bool seen = std::any_of(cells.begin(), cells.end(), [&c](const Cell& d) {
                return d.toll == c.toll && d.cannon == c.cannon;
            });
            if (seen) continue;
            if (log != nullptr)
                std::fprintf(log, "par: level %d cannon %d: %d runs of %.0f minutes done\n", toll,
                             c.cannon, plan.runs, plan.minutes);
            // The cell is moved from here, so c must not be read after this line.
            cells.push_back(std::move(c));
        }
    }

    std::vector<Table> tables;
    Table summary{
        "Return to player by level and cannon",
        "summary.csv",
        {"level", "cannon", "designed RTP", "measured RTP", "95 % interval", "design inside",
         "RTP, pools settled", "95 % interval, pools settled", "design inside, pools settled",
         "shots", "game hours", "largest award", "largest / bet", "big-fish budget used"},
        {}};
    for (const Cell& c : cells) {
        const SimResult t = Total(c.runs);
        const ParFigures f = Figures(c.runs, kDesignRtp);
        double budget = 0, sent = 0;
        // Budget and spending are summed over the runs' last samples before dividing, which gives
        // one share for the whole cell.
        for (const SimResult& r : c.runs) {
            budget += static_cast<double>(r.last.dayLimit);
            sent += static_cast<double>(r.last.bigFishSend);
        }
        const double bet = static_cast<double>(t.bet);
        summary.rows.push_back({Int(c.toll), Int(c.cannon), Num(kDesignRtp, 4), Num(f.rtp, 4),
                                Num(f.rtp - f.halfWidth, 4) + " .. " + Num(f.rtp + f.halfWidth, 4),
                                f.designInside ? "yes" : "no", Num(f.settled, 4),
                                Num(f.settled - f.settledHalfWidth, 4) + " .. " +
                                    Num(f.settled + f.settledHalfWidth, 4),
                                f.settledInside ? "yes" : "no", Int(t.shots),
                                Num(t.seconds() / 3600.0, 1), Int(t.largestWin),
                                Num(Ratio(static_cast<double>(t.largestWin), c.cannon), 0) + "x",
                                Pct(Ratio(sent, budget))});

        const std::string prefix = "L" + std::to_string(c.toll) + "_C" + std::to_string(c.cannon);
        Table vol{"Level " + std::to_string(c.toll) + ", cannon " + std::to_string(c.cannon) +
                      ": session volatility",
                  prefix + "_volatility.csv",
                  {"session length", "sessions", "SD of (won - bet) / bet", "SD in coins"},
                  {}};
        for (double m : kSessionMinutes) {
            // A session longer than the run could never fill a window, so its row is left out:
            // runs of 30 minutes list 10 and 30 but not 60. The tolerance guards the equal case.
            if (m > plan.minutes + 1e-9) continue;
            const SessionSpread s = SessionVolatility(c.runs, m);
            vol.rows.push_back(
                {Num(m, 0) + " min", Int(s.sessions), Num(s.sd, 4), Num(s.sdCoins, 0)});
        }
        Table cls{"Level " + std::to_string(c.toll) + ", cannon " + std::to_string(c.cannon) +
                      ": fish classes",
                  prefix + "_classes.csv",
                  {"class", "net entries", "kills", "hit frequency", "average award",
                   "share of bets", "class return", "share of the return"},
                  {}};
        // Share of bets times class return equals share of the return, because the class's own
        // bets cancel out; this is a handy check when a column is changed.
        for (int k = 0; k < kClassCount; ++k) {
            const ClassStat& s = t.classes[k];
            cls.rows.push_back(
                {FishClassName(k), Int(s.entries), Int(s.kills),
                 Pct(Ratio(static_cast<double>(s.kills), static_cast<double>(s.entries))),
                 Num(Ratio(static_cast<double>(s.won), static_cast<double>(s.kills)), 1),
                 Pct(Ratio(s.bet, bet)), Num(Ratio(static_cast<double>(s.won), s.bet), 4),
                 Pct(Ratio(static_cast<double>(s.won), bet))});
        }
        Table tasks{"Level " + std::to_string(c.toll) + ", cannon " + std::to_string(c.cannon) +
                        ": task kinds",
                    prefix + "_tasks.csv",
                    {"task", "kind", "appearances", "finishes", "finished per appearance",
                     "average award", "share of the return"},
                    {}};
        for (const auto& [id, s] : t.tasks) {
            // The award is averaged over finishes, not appearances, while the last column divides
            // by all coins bet in the cell, as the class and bonus tables do.
            tasks.rows.push_back(
                {Int(id), TaskKindName(id), Int(s.appear), Int(s.finish),
                 Pct(Ratio(static_cast<double>(s.finish), static_cast<double>(s.appear))),
                 Num(Ratio(static_cast<double>(s.won), static_cast<double>(s.finish)), 1),
                 Pct(Ratio(static_cast<double>(s.won), bet))});
        }
        Table bonus{"Level " + std::to_string(c.toll) + ", cannon " + std::to_string(c.cannon) +
                        ": bonus games",
                    prefix + "_bonus.csv",
                    {"game", "offers", "games", "games per 1000 shots", "average award",
                     "coins staked", "share of the return"},
                    {}};
        const double shots = static_cast<double>(t.shots);
        // The slot ring is counted apart from the other bonus games, with no offers or stakes, so
        // those two cells hold a dash.
        bonus.rows.push_back(
            {"slot ring", "-", Int(t.mary.games),
             Num(Ratio(1000.0 * static_cast<double>(t.mary.games), shots), 3),
             Num(Ratio(static_cast<double>(t.mary.won), static_cast<double>(t.mary.games)), 1), "-",
             Pct(Ratio(static_cast<double>(t.mary.won), bet))});
        // The compare and golden-toad games: signed results, part of the return.
        for (const auto& [name, b] : t.bonus) {
            bonus.rows.push_back(
                {name == "jinchan" ? "golden toad" : name, Int(b.offers), Int(b.games),
                 Num(Ratio(1000.0 * static_cast<double>(b.games), shots), 3),
                 Num(Ratio(static_cast<double>(b.won), static_cast<double>(b.games)), 1),
                 Int(b.staked), Pct(Ratio(static_cast<double>(b.won), bet))});
        }
        // The tables are moved out, so this has to stay the last use of them in the loop. The
        // order here is their order on the page within a cell.
        for (Table* table : {&vol, &cls, &tasks, &bonus}) tables.push_back(std::move(*table));
    }

    // The page is built in memory and saved after the CSVs, so index.html is not written when one
    // of them fails.
    std::ostringstream html;
    // The seed range assumes that run k uses seed + k: seed 1 with 8 runs reads 1 to 8. A frame is
    // counted as 25 ms, so 8 fire frames read as 200 ms.
    html << "<!doctype html><html><head><meta charset=\"utf-8\"><title>PAR sheet</title><style>"
            "body{font-family:sans-serif;margin:2em;max-width:70em}table{border-collapse:collapse;"
            "margin-bottom:1.5em}td,th{border:1px solid #bbb;padding:.25em .6em}td.n{text-align:"
            "right;font-variant-numeric:tabular-nums}th{background:#eee}</style></head><body>\n"
         << "<h1>PAR sheet</h1>\n<p>Measured with the game's own rules server on this build's "
            "content by fishsim: for each level and cannon "
         << plan.runs << " independent runs (seeds " << base.seed << " to "
         << base.seed + plan.runs - 1 << ") of " << Num(plan.minutes, 0)
         << " game minutes, a shot every " << base.fireFrames * 25
         << " ms at a fish on screen, every slot-ring game played. The designed return ("
         << Num(kDesignRtp, 3)
         << ") is derived in docs/game-math.md; the interval is the 95 % Student-t interval of "
            "the runs' returns. A cannon below a level's lowest is played at the lowest. Returns "
            "count kills, task events and bonus games over coins bet "
            "(level-up gifts not counted); \"pools settled\" adds what the four event pools "
            "gained. Session volatility is the standard deviation of (won - bet) / bet over "
            "consecutive sessions of the stated length.</p>\n";
    HtmlTable(html, summary);
    if (!WriteCsv(dir, summary, error)) return false;
    for (const Table& t : tables) {
        HtmlTable(html, t);
        if (!WriteCsv(dir, t, error)) return false;
    }
    html << "</body></html>\n";
    std::ofstream out(fs::path(dir) / "index.html");
    out << html.str();
    if (!out) {
        error = dir + "/index.html: cannot write";
        return false;
    }
    return true;
}

}  // namespace fishsim
