// Options of a simulation and their command-line form.
#pragma once

#include <string>

namespace fishsim {

struct SimOptions {
    int toll = 1;           // --level
    double minutes = 60.0;  // --minutes: game minutes per run (unless --shots)
    long long shots = 0;    // --shots: accepted shots per run; 0 = use minutes
    int cannon = 10;        // --cannon: multiple fired at
    long seed = 1;          // --seed: run k uses seed + k
    int runs = 1;           // --runs
    int jobs = 0;           // --jobs: runs at once (0 = one per core, 1 = in this process)
    bool json = false;      // --json
    std::string reportDir;  // --report
    std::string resources;  // --resources: the resource root (holding EHD) or EHD itself
    int fireFrames = 10;    // --interval-ms / 25: frames between shots
    long long coins = 1000000000000LL;  // --coins: bankroll, so the player never runs dry
    bool progress = true;               // --quiet turns the progress bar off
    std::string record;                 // --record FILE: the run's session (one run only)
    std::string parDir;                 // --par DIR: the PAR sheet of every level and cannon
    // Which of these the command line gave (the PAR sheet's defaults differ).
    bool levelGiven = false;
    bool cannonGiven = false;
    bool runsGiven = false;
    bool minutesGiven = false;
    double bonusShare = 0.5;  // --bonus-share: share of compare and golden-toad offers taken
    int jinchanChips = 4;     // --jinchan-chips: chips of the cannon's multiple per toad game
    int compareWins = 6;      // --compare-wins: the compare winnings are taken after this many wins
};

// Fills `out` from the command line. False with a message in `error` on bad
// input; `help` is set for --help.
bool ParseOptions(int argc, const char* const* argv, SimOptions& out, std::string& error,
                  bool& help);
// The usage text.
const char* UsageText();

}  // namespace fishsim
