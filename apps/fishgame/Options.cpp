#include "apps/fishgame/Options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

#include "engine/platform/NumberText.h"

namespace {
// The text of an argument as an error line shows it: control bytes become
// '?' so the line stays one line.
std::string shown(const char* text) {
    std::string out(text);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}
}  // namespace

bool realOption(const char* name, const char* text, double lo, double hi, double& out,
                std::string& error) {
    if (engine::parseRealNumber(text, lo, hi, out)) return true;
    char range[96];
    std::snprintf(range, sizeof range, " wants a number from %.10g to %.10g, not '", lo, hi);
    error = shown(name) + range + shown(text) + "'";
    return false;
}

bool wholeOption(const char* name, const char* text, long long lo, long long hi, long long& out,
                 std::string& error) {
    if (engine::parseWholeNumber(text, lo, hi, out)) return true;
    error = shown(name) + " wants a whole number from " + std::to_string(lo) + " to " +
            std::to_string(hi) + ", not '" + shown(text) + "'";
    return false;
}

bool textOption(const char* name, const char* text, std::string& out, std::string& error) {
    if (text[0] == '\0') {
        error = shown(name) + " wants a value, not an empty text";
        return false;
    }
    out = text;
    return true;
}

bool clockOption(const char* name, const char* text, long& out, std::string& error) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    const int n = std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour,
                              &minute, &second, &tail);
    const bool shape = n == 5 || n == 6;
    if (!shape || year < 2001 || year > 2100 || month < 1 || month > 12 || day < 1 || day > 31 ||
        hour > 23 || minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0) {
        error = shown(name) + " wants a local time \"YYYY-MM-DD HH:MM[:SS]\", not '" + shown(text) +
                "'";
        return false;
    }
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // A day the month does not have (2027-02-30) comes back moved.
    if (t == static_cast<std::time_t>(-1) || tm.tm_mday != day || tm.tm_mon != month - 1) {
        error = shown(name) + ": no such day '" + shown(text) + "'";
        return false;
    }
    out = static_cast<long>(t);
    return true;
}

const char* usageText() {
    return "usage: fishgame [--windowed WxH] [--fullscreen] [--keep-aspect] [--data-dir DIR]\n"
           "                [--lang CODE] [--seed N] [--resources DIR] [--record FILE]\n"
           "                [--headless] [--autoplay] [--seconds S] [--screenshot-every T]\n"
           "                [--out DIR] [--bankroll COINS[,PEARLS]] [--start-level L]\n"
           "                [--clock \"YYYY-MM-DD HH:MM[:SS]\"] [--help]\n";
}

bool parseOptions(int argc, char** argv, GameOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                error = shown(a) + " needs a value";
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
        } else if (std::strcmp(a, "--help") == 0) {
            o.help = true;
        } else if (std::strcmp(a, "--fullscreen") == 0) {
            o.fullscreen = true;
        } else if (std::strcmp(a, "--keep-aspect") == 0) {
            o.keepAspect = true;
        } else if (std::strcmp(a, "--data-dir") == 0) {
            if (!value(v) || !textOption(a, v, o.dataDir, error)) return false;
        } else if (std::strcmp(a, "--lang") == 0) {
            if (!value(v) || !textOption(a, v, o.language, error)) return false;
        } else if (std::strcmp(a, "--seed") == 0) {
            long long seed = 0;
            if (!value(v) || !wholeOption(a, v, std::numeric_limits<long>::min(),
                                          std::numeric_limits<long>::max(), seed, error)) {
                return false;
            }
            o.seed = static_cast<long>(seed);
        } else if (std::strcmp(a, "--record") == 0) {
            if (!value(v) || !textOption(a, v, o.record, error)) return false;
        } else if (std::strcmp(a, "--resources") == 0) {
            if (!value(v) || !textOption(a, v, o.resources, error)) return false;
        } else if (std::strcmp(a, "--headless") == 0) {
            o.headless = true;
        } else if (std::strcmp(a, "--autoplay") == 0) {
            o.autoplay = true;
        } else if (std::strcmp(a, "--seconds") == 0) {
            if (!value(v) || !realOption(a, v, kMinSeconds, kMaxSeconds, o.seconds, error)) {
                return false;
            }
            o.secondsGiven = true;
        } else if (std::strcmp(a, "--screenshot-every") == 0) {
            if (!value(v) || !realOption(a, v, 0.0, kMaxSeconds, o.screenshotEvery, error)) {
                return false;
            }
        } else if (std::strcmp(a, "--bankroll") == 0) {
            // COINS or COINS,PEARLS.
            if (!value(v)) return false;
            const std::string text(v);
            const std::size_t comma = text.find(',');
            long long coins = 0, pearls = 0;
            if (!wholeOption(a, text.substr(0, comma).c_str(), 1, 2000000000LL, coins, error))
                return false;
            if (comma != std::string::npos &&
                !wholeOption("--bankroll's pearls", text.substr(comma + 1).c_str(), 0, 2000000000LL,
                             pearls, error))
                return false;
            o.bankroll = static_cast<long>(coins);
            if (comma != std::string::npos) o.bankrollPearls = static_cast<long>(pearls);
        } else if (std::strcmp(a, "--start-level") == 0) {
            long long level = 0;
            if (!value(v) || !wholeOption(a, v, 1, 20, level, error)) return false;
            o.startLevel = static_cast<int>(level);
        } else if (std::strcmp(a, "--clock") == 0) {
            long start = 0;
            if (!value(v) || !clockOption(a, v, start, error)) return false;
            o.clockStart = start;
        } else if (std::strcmp(a, "--out") == 0) {
            if (!value(v) || !textOption(a, v, o.outDir, error)) return false;
        } else {
            error = "unknown option " + shown(a);
            return false;
        }
    }
    return true;
}
