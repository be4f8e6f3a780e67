/*
 * Turns the command line into a GameOptions. parseOptions() binds plain options straight to fields
 * and gives the others a handler that checks the text, fills in the error on failure and stores
 * the value once it has passed. clockOption() and knownLanguage() are the longer checks behind
 * --clock and --lang.
 */
#include "apps/fishgame/Options.h"

#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/platform/ProgramOptions.h"

namespace {
// The game's languages by their code or a locale of theirs ("th", "th_TH",
// "id_ID.UTF-8"; "id" is Indonesian's usual code, "in" the game's).
bool knownLanguage(const std::string& text) {
    // Lowered by hand for A to Z only, so the result does not depend on the C locale.
    std::string lower;
    for (char c : text)
        lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    for (const char* code : {"en", "th", "vi", "in", "id"}) {
        if (lower.rfind(code, 0) != 0) continue;
        // The prefix match guarantees two characters, and the size test comes first, so index 2 is
        // read only when it exists. "th_TH" passes by its underscore; "thai" fails because an "a"
        // follows the code.
        if (lower.size() == 2 || lower[2] == '_' || lower[2] == '-' || lower[2] == '.') return true;
    }
    return false;
}
}  // namespace

// Reads text as local time into out, in seconds since the epoch. On failure it returns false with
// error set and leaves out untouched.
bool clockOption(const char* name, const std::string& text, long& out, std::string& error) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // Yields 5 when the text stops at the minutes, and second then keeps its 0; yields 6 with
    // seconds given.
    const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour,
                              &minute, &second, &tail);
    // The error quotes the user's text, so control characters become "?" in a copy and cannot
    // disturb the terminal.
    std::string shown = text;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if ((n != 5 && n != 6) || year < 2001 || year > 2100 || month < 1 || month > 12 || day < 1 ||
        day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        error = std::string(name) + " wants a local time \"YYYY-MM-DD HH:MM[:SS]\", not '" + shown +
                "'";
        return false;
    }
    // struct tm counts years from 1900 and months from 0: 2027-03-05 is stored as 127, 2 and 5.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    // mktime also normalises tm in place, which the next check relies on: 2027-02-30 passes the
    // range test above but comes back as 2 March.
    const std::time_t t = std::mktime(&tm);
    // A day the month does not have (2027-02-30) comes back moved.
    if (t == static_cast<std::time_t>(-1) || tm.tm_mday != day || tm.tm_mon != month - 1) {
        error = std::string(name) + ": no such day '" + shown + "'";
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

// The handlers hold o by reference and run inside cli.parse(), so o must outlive this call's
// parsing. False means error says why.
bool parseOptions(int argc, char** argv, GameOptions& o, std::string& error) {
    using engine::readWholeOption;
    engine::ProgramOptions cli("fishgame", usageText());
    cli.value("--windowed",
              [&o](const std::string& v, std::string& why) {
                  int w = 0, h = 0;
                  char tail = 0;
                  // The trailing %c catches leftovers: "1136x640" fills two fields and passes,
                  // "1136x640px" fills three and is refused.
                  if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 ||
                      w > 16384 || h > 16384) {
                      why = "--windowed wants WxH, e.g. 1136x640";
                      return false;
                  }
                  o.width = w;
                  o.height = h;
                  // Asking for a window size also means not being fullscreen.
                  o.fullscreen = false;
                  return true;
              })
        .flag("--fullscreen", o.fullscreen)
        .flag("--keep-aspect", o.keepAspect)
        .text("--data-dir", o.dataDir)
        .value("--lang",
               [&o](const std::string& v, std::string& why) {
                   if (v.empty()) {
                       why = "--lang wants a value, not an empty text";
                       return false;
                   }
                   if (!knownLanguage(v)) {
                       std::string shown = v;
                       for (char& c : shown)
                           if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
                       why =
                           "--lang wants en, th, vi or in (or a locale of one, e.g. th_TH), "
                           "not '" +
                           shown + "'";
                       return false;
                   }
                   // Stored as typed, so readers may see "TH_th" as well as "th".
                   o.language = v;
                   return true;
               })
        .value("--seed",
               [&o](const std::string& v, std::string& why) {
                   long long seed = 0;
                   // The limits are those of long, not long long, so the cast below loses nothing
                   // where long has 32 bits.
                   if (!readWholeOption("--seed", v, std::numeric_limits<long>::min(),
                                        std::numeric_limits<long>::max(), seed, why)) {
                       return false;
                   }
                   o.seed = static_cast<long>(seed);
                   return true;
               })
        .text("--record", o.record)
        .text("--resources", o.resources)
        .flag("--headless", o.headless)
        .flag("--autoplay", o.autoplay)
        .real("--seconds", kMinSeconds, kMaxSeconds, o.seconds, &o.secondsGiven)
        .real("--screenshot-every", 0.0, kMaxSeconds, o.screenshotEvery)
        .value("--bankroll",
               // COINS or COINS,PEARLS.
               [&o](const std::string& v, std::string& why) {
                   const std::size_t comma = v.find(',');
                   long long coins = 0, pearls = 0;
                   // Without a comma, find() gives npos and substr() takes the whole text.
                   // "500,20" splits into 500 coins and 20 pearls. The upper limit of 2000000000
                   // still fits a 32-bit long.
                   if (!readWholeOption("--bankroll", v.substr(0, comma), 1, 2000000000LL, coins,
                                        why)) {
                       return false;
                   }
                   if (comma != std::string::npos &&
                       !readWholeOption("--bankroll's pearls", v.substr(comma + 1), 0, 2000000000LL,
                                        pearls, why)) {
                       return false;
                   }
                   // Both numbers are checked before either is stored, so bad pearls leave the
                   // bankroll as it was. Without a comma, bankrollPearls keeps its earlier value.
                   o.bankroll = static_cast<long>(coins);
                   if (comma != std::string::npos) o.bankrollPearls = static_cast<long>(pearls);
                   return true;
               })
        .value("--start-level",
               [&o](const std::string& v, std::string& why) {
                   long long level = 0;
                   if (!readWholeOption("--start-level", v, 1, 20, level, why)) return false;
                   o.startLevel = static_cast<int>(level);
                   return true;
               })
        .value("--clock",
               [&o](const std::string& v, std::string& why) {
                   long start = 0;
                   if (!clockOption("--clock", v, start, why)) return false;
                   o.clockStart = start;
                   return true;
               })
        .text("--out", o.outDir);
    const bool ok = cli.parse(argc, argv, error);
    // Copied whether or not parsing succeeded, so the caller can look at o.help in both cases.
    o.help = cli.helpAsked();
    return ok;
}
