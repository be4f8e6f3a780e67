#include "apps/fishgame/Options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool toDouble(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0';
}

bool toLong(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0';
}
}  // namespace

const char* usageText() {
    return "usage: fishgame [--windowed WxH] [--fullscreen] [--keep-aspect] [--data-dir DIR]\n"
           "                [--lang CODE] [--seed N] [--resources DIR]\n"
           "                [--headless] [--autoplay] [--seconds S] [--screenshot-every T]\n"
           "                [--out DIR] [--bankroll COINS[,PEARLS]] [--start-level L]\n";
}

bool parseOptions(int argc, char** argv, GameOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (std::strcmp(a, "--windowed") == 0) {
            if (!value(v)) return false;
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 ||
                h > 16384) {
                error = "--windowed wants WxH, e.g. 1136x640";
                return false;
            }
            o.width = w;
            o.height = h;
            o.fullscreen = false;
        } else if (std::strcmp(a, "--fullscreen") == 0) {
            o.fullscreen = true;
        } else if (std::strcmp(a, "--keep-aspect") == 0) {
            o.keepAspect = true;
        } else if (std::strcmp(a, "--data-dir") == 0) {
            if (!value(v)) return false;
            o.dataDir = v;
        } else if (std::strcmp(a, "--lang") == 0) {
            if (!value(v)) return false;
            o.language = v;
        } else if (std::strcmp(a, "--seed") == 0) {
            long seed = 0;
            if (!value(v)) return false;
            if (!toLong(v, seed)) {
                error = "--seed wants a whole number";
                return false;
            }
            o.seed = seed;
        } else if (std::strcmp(a, "--resources") == 0) {
            if (!value(v)) return false;
            o.resources = v;
        } else if (std::strcmp(a, "--headless") == 0) {
            o.headless = true;
        } else if (std::strcmp(a, "--autoplay") == 0) {
            o.autoplay = true;
        } else if (std::strcmp(a, "--seconds") == 0) {
            if (!value(v)) return false;
            if (!toDouble(v, o.seconds) || !(o.seconds > 0)) {
                error = "--seconds wants a positive number";
                return false;
            }
            o.secondsGiven = true;
        } else if (std::strcmp(a, "--screenshot-every") == 0) {
            if (!value(v)) return false;
            if (!toDouble(v, o.screenshotEvery) || o.screenshotEvery < 0) {
                error = "--screenshot-every wants a number of seconds";
                return false;
            }
        } else if (std::strcmp(a, "--bankroll") == 0) {
            if (!value(v)) return false;
            const std::string text(v);
            const std::size_t comma = text.find(',');
            long coins = 0, pearls = 0;
            const bool ok =
                toLong(text.substr(0, comma).c_str(), coins) && coins >= 1 &&
                coins <= 2000000000L &&
                (comma == std::string::npos || (toLong(text.substr(comma + 1).c_str(), pearls) &&
                                                pearls >= 0 && pearls <= 2000000000L));
            if (!ok) {
                error =
                    "--bankroll wants COINS[,PEARLS]: coins 1..2000000000, pearls "
                    "0..2000000000";
                return false;
            }
            o.bankroll = coins;
            if (comma != std::string::npos) o.bankrollPearls = pearls;
        } else if (std::strcmp(a, "--start-level") == 0) {
            long level = 0;
            if (!value(v)) return false;
            if (!toLong(v, level) || level < 1 || level > 20) {
                error = "--start-level wants a level from 1 to 20";
                return false;
            }
            o.startLevel = static_cast<int>(level);
        } else if (std::strcmp(a, "--out") == 0) {
            if (!value(v)) return false;
            o.outDir = v;
        } else {
            error = std::string("unknown option ") + a;
            return false;
        }
    }
    return true;
}
