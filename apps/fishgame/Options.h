// Command line of fishgame.
//   --windowed WxH  --fullscreen  --keep-aspect  --data-dir DIR  --lang CODE
//   --seed N  --resources DIR  --record FILE
//   --headless  --autoplay  --seconds S  --screenshot-every T  --out DIR
#pragma once

#include <optional>
#include <string>

struct GameOptions {
    int width = 1136;
    int height = 640;
    bool fullscreen = false;
    bool keepAspect = false;
    std::string dataDir;
    std::string language;  // empty: from the environment
    std::optional<long> seed;
    std::string resources;
    std::string record;  // session recording (a relative name lands in the writable directory)
    bool headless = false;
    bool autoplay = false;
    double seconds = 30.0;
    bool secondsGiven = false;
    double screenshotEvery = 0.0;
    std::string outDir = ".";
};

// Parses argv; false (with a message in error) for a bad or unknown option.
bool parseOptions(int argc, char** argv, GameOptions& out, std::string& error);
const char* usageText();
