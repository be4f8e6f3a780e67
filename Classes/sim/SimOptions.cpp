// Command-line parsing of the simulator options.
#include "Classes/sim/SimOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace fishsim {

namespace {
bool ToLong(const char* text, long long lo, long long hi, long long& out) {
    if (text == nullptr || *text == '\0') return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ToDouble(const char* text, double lo, double hi, double& out) {
    if (text == nullptr || *text == '\0') return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (errno != 0 || *end != '\0' || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}
}  // namespace

const char* UsageText() {
    return "usage: fishsim [options]\n"
           "  --level N        level (toll) to play, 1..6 (default 1)\n"
           "  --minutes M      game minutes per run (default 60)\n"
           "  --shots N        accepted shots per run instead of minutes\n"
           "  --cannon C       cannon multiple (default 10; raised to the level's lowest)\n"
           "  --seed S         seed of run 0; run k uses S + k (default 1)\n"
           "  --runs K         independent runs (default 1)\n"
           "  --jobs J         runs at once, each in its own process (default: cores;\n"
           "                   1 = one after another in this process)\n"
           "  --interval-ms T  time between shots, a multiple of 25 (default 250)\n"
           "  --coins N        the player's bankroll (default 1e12)\n"
           "  --bonus-share P  share of compare and golden-toad offers taken, 0..1\n"
           "                   (default 0.5)\n"
           "  --jinchan-chips N  chips of the cannon's multiple bet per golden-toad game\n"
           "                   (default 4)\n"
           "  --compare-wins K take the compare winnings after K wins, 1..6 (default 6:\n"
           "                   play on until a card loses or the game ends)\n"
           "  --json           print one JSON object on stdout\n"
           "  --report DIR     write DIR/index.html with plots\n"
           "  --resources DIR  resource root holding EHD/ (default: the build's)\n"
           "  --record FILE    record the run for fishreplay (with --runs 1)\n"
           "  --par DIR        write a PAR sheet (HTML and CSV) to DIR: every level at\n"
           "                   cannons 10, 100 and 1000 (or the --level and --cannon given),\n"
           "                   --runs runs (default 8) of --minutes (default 60) each\n"
           "  --par DIR        write a PAR sheet (HTML and CSV) to DIR: every level at\n"
           "                   cannons 10, 100 and 1000 (or the --level and --cannon given),\n"
           "                   --runs runs (default 8) of --minutes (default 60) each\n"
           "  --quiet          no progress bar\n";
}

bool ParseOptions(int argc, const char* const* argv, SimOptions& out, std::string& error,
                  bool& help) {
    help = false;
    bool minutesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long long n = 0;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            help = true;
            return true;
        } else if (std::strcmp(arg, "--json") == 0) {
            out.json = true;
        } else if (std::strcmp(arg, "--quiet") == 0) {
            out.progress = false;
        } else if (std::strcmp(arg, "--level") == 0) {
            if (!ToLong(value(), 1, 255, n)) return error = "--level needs 1..255", false;
            out.toll = static_cast<int>(n);
            out.levelGiven = true;
        } else if (std::strcmp(arg, "--minutes") == 0) {
            if (!ToDouble(value(), 0.001, 1e8, out.minutes))
                return error = "--minutes needs a positive number", false;
            minutesGiven = true;
            out.minutesGiven = true;
        } else if (std::strcmp(arg, "--shots") == 0) {
            if (!ToLong(value(), 1, 1000000000000LL, n))
                return error = "--shots needs a positive count", false;
            out.shots = n;
        } else if (std::strcmp(arg, "--cannon") == 0) {
            if (!ToLong(value(), 1, 10000, n)) return error = "--cannon needs 1..10000", false;
            out.cannon = static_cast<int>(n);
            out.cannonGiven = true;
        } else if (std::strcmp(arg, "--seed") == 0) {
            if (!ToLong(value(), 0, 2000000000LL, n))
                return error = "--seed needs 0..2000000000", false;
            out.seed = static_cast<long>(n);
        } else if (std::strcmp(arg, "--runs") == 0) {
            if (!ToLong(value(), 1, 100000, n)) return error = "--runs needs 1..100000", false;
            out.runs = static_cast<int>(n);
            out.runsGiven = true;
        } else if (std::strcmp(arg, "--jobs") == 0) {
            if (!ToLong(value(), 0, 1024, n)) return error = "--jobs needs 0..1024", false;
            out.jobs = static_cast<int>(n);
        } else if (std::strcmp(arg, "--interval-ms") == 0) {
            if (!ToLong(value(), 25, 60000, n) || n % 25 != 0)
                return error = "--interval-ms needs a multiple of 25", false;
            out.fireFrames = static_cast<int>(n / 25);
        } else if (std::strcmp(arg, "--coins") == 0) {
            if (!ToLong(value(), 0, 4000000000000000000LL, n))
                return error = "--coins needs a count", false;
            out.coins = n;
        } else if (std::strcmp(arg, "--bonus-share") == 0) {
            if (!ToDouble(value(), 0.0, 1.0, out.bonusShare))
                return error = "--bonus-share needs 0..1", false;
        } else if (std::strcmp(arg, "--jinchan-chips") == 0) {
            if (!ToLong(value(), 0, 1000, n)) return error = "--jinchan-chips needs 0..1000", false;
            out.jinchanChips = static_cast<int>(n);
        } else if (std::strcmp(arg, "--compare-wins") == 0) {
            if (!ToLong(value(), 1, 6, n)) return error = "--compare-wins needs 1..6", false;
            out.compareWins = static_cast<int>(n);
        } else if (std::strcmp(arg, "--report") == 0) {
            const char* v = value();
            if (v == nullptr || *v == '\0') return error = "--report needs a folder", false;
            out.reportDir = v;
        } else if (std::strcmp(arg, "--par") == 0) {
            const char* v = value();
            if (v == nullptr || *v == '\0') return error = "--par needs a folder", false;
            out.parDir = v;
        } else if (std::strcmp(arg, "--record") == 0) {
            const char* v = value();
            if (v == nullptr || *v == '\0') return error = "--record needs a file name", false;
            out.record = v;
        } else if (std::strcmp(arg, "--resources") == 0) {
            const char* v = value();
            if (v == nullptr || *v == '\0') return error = "--resources needs a folder", false;
            out.resources = v;
        } else {
            error = std::string("unknown option ") + arg;
            return false;
        }
    }
    if (!out.parDir.empty() && (!out.record.empty() || out.shots > 0)) {
        error = "--par plays by minutes and records nothing: drop --record and --shots";
        return false;
    }
    if (!out.record.empty() && out.runs != 1) {
        error = "--record records one run: use it with --runs 1";
        return false;
    }
    if (out.shots > 0 && minutesGiven) {
        error = "--minutes and --shots exclude each other";
        return false;
    }
    return true;
}

}  // namespace fishsim
