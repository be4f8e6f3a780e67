// SoakRun: long simulated play on the shipped content, faster than real time.
//
// A scripted player plays the headless game frame by frame (25 ms of game
// time each, the wall clock of the rules advanced to match) and changes
// level every few simulated minutes. Once per simulated minute the run
// samples resident memory (/proc/self/statm), the fish world's pools (live
// and free fish records, groups, shots in flight) and the failed-check lines
// logged so far. Failed checks from the rules' own assertions (a negative
// balance, a repeated unlock, a short save line) are counted apart from the
// others, which point at a fault.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace soak {

struct SoakOptions {
    std::string contentDir;  // shipped data files
    std::string dataDir;     // writable directory (store)
    int minutes = 2;         // simulated minutes (2400 frames each)
    int warmupMinutes = 1;   // samples before this are warm-up
    int levelMinutes = 10;   // change level every so many minutes (0: never)
    uint32_t seed = 1;
};

struct SoakSample {
    int minute = 0;
    long rssKb = 0;
    std::size_t liveFish = 0, freeFish = 0, liveGroups = 0, freeGroups = 0, liveShots = 0;
    // Most fish alive at the end of any frame since the level was entered:
    // fish records are made only when none is free, so live + free records
    // stay at this number unless records leak or are made needlessly.
    std::size_t peakLiveFish = 0;
    std::size_t peakLiveGroups = 0;
    int toll = 0;
    long long coins = 0, kills = 0, shots = 0;
    int ruleChecks = 0, otherChecks = 0;  // failed-check lines so far
};

struct SoakReport {
    std::vector<SoakSample> samples;
    long long frames = 0;
    double wallSeconds = 0.0;
    // "file function" -> count, for every failed-check line seen.
    std::map<std::string, int> ruleChecks, otherChecks;
    // Other warning and error lines (first few, with their count).
    std::vector<std::string> errorLines;
    int errorLineCount = 0;
    // Resident memory growth after warm-up (highest sample minus the last
    // warm-up sample).
    long rssGrowthKb = 0;
    // Samples where the fish or group records (live + free) outnumber the
    // most alive at once on that level: records leaked or made needlessly.
    int samplesOverPeak = 0;
};

SoakReport RunSoak(const SoakOptions& options);

// True for a failed check that one of the rules raises on purpose (the
// function is one whose assertion the rules define).
bool IsRuleAssertion(const std::string& function);

// The report as a small text table, one row per sample.
std::string FormatSoakTable(const SoakReport& report);

}  // namespace soak
