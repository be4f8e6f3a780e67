// Command line of fishgame.
//   --windowed WxH  --fullscreen  --keep-aspect  --data-dir DIR  --lang CODE
//   --seed N  --resources DIR  --record FILE
//   --headless  --autoplay  --seconds S  --screenshot-every T  --out DIR  --help
//   --bankroll C[,P]  the coins (1..2000000000) and pearls (0..2000000000) a
//                     fresh store's player starts with
//   --start-level L   the level (1..20) a fresh store's player starts at
//   --clock "YYYY-MM-DD HH:MM[:SS]"  headless runs: the game's clock starts at
//                     that local time and moves with the frames (the relief
//                     timetable, its notifications and the daily records then
//                     run at chosen hours)
//   (a store that already holds a player is left as it is)
#pragma once

#include <optional>
#include <string>

struct GameOptions {
    int width = 1136;
    int height = 640;
    bool fullscreen = false;
    bool keepAspect = false;
    std::string dataDir;
    std::string language;  // empty: from the environment; else en, th, vi, in or a locale
    std::optional<long> seed;
    std::string resources;
    std::string record;  // session recording (a relative name lands in the writable directory)
    bool headless = false;
    bool autoplay = false;
    double seconds = 30.0;
    bool secondsGiven = false;
    double screenshotEvery = 0.0;
    std::string outDir = ".";
    bool help = false;
    std::optional<long> bankroll;        // coins
    std::optional<long> bankrollPearls;  // pearls
    std::optional<int> startLevel;
    std::optional<long> clockStart;  // seconds since the epoch
};

// Shortest and longest run --seconds accepts: one frame, and 30 days.
constexpr double kMinSeconds = 1.0 / 60.0;
constexpr double kMaxSeconds = 30.0 * 24 * 3600;

// Parses argv; false (with one line in error) for a bad or unknown option:
// a number that is not finite, overflows or lies outside its range, and an
// empty folder, language or output name are refused. help is set for
// --help or -h anywhere, even beside a refused option.
bool parseOptions(int argc, char** argv, GameOptions& out, std::string& error);
const char* usageText();
// "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS", local time, years 2001..2100;
// false with one line naming the option otherwise.
bool clockOption(const char* name, const std::string& text, long& out, std::string& error);
