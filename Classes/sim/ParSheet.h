// ParSheet: the game's math as measured by the simulator, for each level and
// cannon, next to the values docs/game-math.md derives.
//
// For every (level, cannon) it plays `runs` independent runs (seeds seed,
// seed + 1, ...) and states: the designed and the measured return with a
// 95 % confidence interval over the runs (Student's t), whether the design
// lies inside it, the return with the pools settled, the spread (standard
// deviation) of a session's result over stated session lengths, the hit
// frequency, average award and share of the return of every fish class,
// task kind and bonus game, the largest single award, the big-fish budget
// used, and how it was measured. Written as DIR/index.html and one CSV per
// table (DIR/summary.csv, DIR/L<level>_C<cannon>_<table>.csv).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/sim/SimOptions.h"
#include "Classes/sim/SimStats.h"

namespace fishsim {

struct ParPlan {
    std::vector<int> levels;   // empty: every level in the content's toll.conf
    std::vector<int> cannons;  // empty: 10, 100, 1000
    int runs = 8;
    double minutes = 60.0;
};

// The two-sided 95 % Student t quantile for `df` degrees of freedom (1.96 beyond 30).
double StudentT95(int df);

// Summary figures of one (level, cannon) cell.
struct ParFigures {
    double rtp = 0.0;        // total won / total bet
    double halfWidth = 0.0;  // 95 % interval half-width over the runs' returns
    double settled = 0.0;    // with the pools' growth counted back
    double settledHalfWidth = 0.0;
    bool designInside = false;
    bool settledInside = false;
};
ParFigures Figures(const std::vector<SimResult>& runs, double design);

// Session results (won - bet) / bet over windows of `minutes` of every run's
// samples; their standard deviation and how many sessions it is over.
struct SessionSpread {
    double minutes = 0.0;
    long long sessions = 0;
    double sd = 0.0;
    double sdCoins = 0.0;  // the same in coins per session
};
SessionSpread SessionVolatility(const std::vector<SimResult>& runs, double minutes);

// The task kind's name ("scope bomb", "shoal", ...); "task <id>" past 25.
std::string TaskKindName(int id);

// Plays the plan and writes the sheet. Progress lines go to `log`; false with
// a message when a run or a file fails.
bool WriteParSheet(const SimOptions& base, const ParPlan& plan, const std::string& dir,
                   std::FILE* log, std::string& error);

}  // namespace fishsim
