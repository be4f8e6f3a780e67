// Command-line parsing of the simulator options.
#include "Classes/sim/SimOptions.h"

#include "engine/platform/ProgramOptions.h"

namespace fishsim {

// Turns a command line into a SimOptions. ParseOptions gives the parser this text, ties each
// option to a field with its allowed range, lets the parser fill the fields, and then checks the
// rules that span two options. A field whose option is absent keeps the value the caller passed
// in, so the defaults quoted in the text have to be kept in step with the initialisers in
// SimOptions by hand.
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
           "  --quiet          no progress bar\n";
}

// Returns true both for usable options and when help was asked for, so the caller has to look at
// `help` before it starts a run.
bool ParseOptions(int argc, const char* const* argv, SimOptions& out, std::string& error,
                  bool& help) {
    engine::ProgramOptions cli("fishsim", UsageText());
    // The parser writes straight into `out`, so after a failed parse some fields may already be
    // changed and the struct should not be used.
    cli.flag("--json", out.json)
        .flag("--quiet", [&out] { out.progress = false; })
        .whole("--level", 1, 255, out.toll, &out.levelGiven)
        .real("--minutes", 0.001, 1e8, out.minutes, &out.minutesGiven)
        .whole("--shots", 1, 1000000000000LL, out.shots)
        .whole("--cannon", 1, 10000, out.cannon, &out.cannonGiven)
        .whole("--seed", 0, 2000000000LL, out.seed)
        .whole("--runs", 1, 100000, out.runs, &out.runsGiven)
        .whole("--jobs", 0, 1024, out.jobs)
        .value("--interval-ms",
               [&out](const std::string& v, std::string& why) {
                   long long ms = 0;
                   if (!engine::readWholeOption("--interval-ms", v, 25, 60000, ms, why)) {
                       return false;
                   }
                   // Time advances in server frames of 25 ms, so 260 is refused because it would
                   // fall between two frames.
                   if (ms % 25 != 0) {
                       why = "--interval-ms wants a multiple of 25, not '" +
                             engine::shownArgument(v) + "'";
                       return false;
                   }
                   // Stored as frames, not milliseconds: 250 ms becomes 10 frames.
                   out.fireFrames = static_cast<int>(ms / 25);
                   return true;
               })
        .whole("--coins", 0, 4000000000000000000LL, out.coins)
        .real("--bonus-share", 0.0, 1.0, out.bonusShare)
        .whole("--jinchan-chips", 0, 1000, out.jinchanChips)
        .whole("--compare-wins", 1, 6, out.compareWins)
        .text("--report", out.reportDir)
        .text("--par", out.parDir)
        .text("--record", out.record)
        .text("--resources", out.resources);
    const bool parsed = cli.parse(argc, argv, error);
    help = cli.helpAsked();
    // A request for help wins over a parse error and skips the checks below; without help, a
    // failed parse returns false here.
    if (help || !parsed) return help;
    // The smallest accepted --shots is 1, so a value above 0 means the option was given.
    if (!out.parDir.empty() && (!out.record.empty() || out.shots > 0)) {
        error = "--par plays by minutes and records nothing: drop --record and --shots";
        return false;
    }
    if (!out.record.empty() && out.runs != 1) {
        error = "--record records one run: use it with --runs 1";
        return false;
    }
    // `minutes` has a default of 60, so its value can't show whether the user typed it; the flag
    // filled by the parser can.
    if (out.shots > 0 && out.minutesGiven) {
        error = "--minutes and --shots exclude each other";
        return false;
    }
    return true;
}

}  // namespace fishsim
