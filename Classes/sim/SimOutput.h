// What the simulator prints: the JSON object, the summary table and the
// HTML report with inline SVG plots (readable offline, no scripts).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/sim/SimOptions.h"
#include "Classes/sim/SimStats.h"

namespace fishsim {

// The return to player the content is designed for (docs/game-math.md).
constexpr double kDesignRtp = 0.975;

// Every run's counters added up.
SimResult Total(const std::vector<SimResult>& runs);
// One JSON object; the same runs always give the same bytes (no wall time).
std::string ToJson(const SimOptions& options, const std::vector<SimResult>& runs);
// The human-readable summary (shots, coins, returns, kills, pools, levels).
void PrintSummary(std::FILE* out, const SimOptions& options, const std::vector<SimResult>& runs);
// Round-number ticks covering [lo, hi]: steps of 1, 2, 2.5 or 5 times a power
// of ten, about `wanted` of them; the axis runs from the first to the last
// tick, and every label of the axis shows `decimals` decimals.
struct AxisTicks {
    double lo = 0.0, hi = 1.0, step = 1.0;
    int decimals = 0;
    std::vector<double> values;
};
AxisTicks NiceTicks(double lo, double hi, int wanted);
// A tick label: fixed decimals, thousands apart by a thin space.
std::string TickText(double v, int decimals);
// Writes DIR/index.html. False with a message when the folder or file fails.
bool WriteReport(const std::string& dir, const SimOptions& options,
                 const std::vector<SimResult>& runs, std::string& error);

}  // namespace fishsim
