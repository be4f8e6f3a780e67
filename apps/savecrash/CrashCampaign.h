// CrashCampaign: the game killed with SIGKILL at random moments, over and over.
//
// Each round forks a child that starts the headless server on the real
// SQLite store of the campaign's data folder, journals every store write
// before it starts (SaveJournal.h) and plays fast with many saves: shots and
// kills, cannon changes and unlocks, skills, relief and purchases through
// request 115. The parent kills it after a random delay (sometimes during
// start-up, mostly during play), reopens the store and checks it against the
// journal (StoreVerifier.h). The next round continues from that store.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace savecrash {

struct CampaignOptions {
    std::string contentDir;  // data files the child plays on
    std::string workDir;     // store and journal live here (created)
    int kills = 30;
    uint32_t seed = 1;
    int maxDelayMs = 60;        // longest wait after the child is ready
    int earlyKillPercent = 15;  // rounds killed before the child is ready
    int childSeconds = 20;      // a child that was not killed stops after this
    // Called after every round with its number and what it found (progress).
    std::function<void(int round, const std::vector<std::string>& problems)> onRound;
};

struct CampaignReport {
    int rounds = 0;
    int kills = 0;                        // rounds ended by SIGKILL
    int earlyKills = 0;                   // of them, before the child was ready
    int failedRounds = 0;                 // rounds with at least one problem
    int writesInFlight = 0;               // kills that caught a write and rolled it back
    int writesCaughtCommitted = 0;        // kills right after the last journalled write
    long long writes = 0;                 // store writes journalled over all rounds
    double meanStartMs = 0.0;             // child start-up (fork to ready), mean over ready rounds
    std::string firstRecord, lastRecord;  // player record after the first and last round
    std::vector<std::string> problems;    // "round N: ..." for every problem found
};

CampaignReport RunCrashCampaign(const CampaignOptions& options);

// The child's side of one round (also reachable from the command line):
// journal, start-up, tell the parent through readyFd, play until killed or
// until `seconds` have passed. Returns the exit status.
int RunCrashChild(const std::string& contentDir, const std::string& workDir, uint32_t seed,
                  int readyFd, int seconds);

}  // namespace savecrash
