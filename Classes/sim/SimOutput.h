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
// Writes DIR/index.html. False with a message when the folder or file fails.
bool WriteReport(const std::string& dir, const SimOptions& options,
                 const std::vector<SimResult>& runs, std::string& error);

}  // namespace fishsim
