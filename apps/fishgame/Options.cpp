#include "apps/fishgame/Options.h"

#include <cstdio>
#include <limits>

#include "engine/platform/ProgramOptions.h"

const char* usageText() {
    return "usage: fishgame [--windowed WxH] [--fullscreen] [--keep-aspect] [--data-dir DIR]\n"
           "                [--lang CODE] [--seed N] [--resources DIR] [--record FILE]\n"
           "                [--headless] [--autoplay] [--seconds S] [--screenshot-every T]\n"
           "                [--out DIR] [--bankroll COINS[,PEARLS]] [--start-level L] [--help]\n";
}

bool parseOptions(int argc, char** argv, GameOptions& o, std::string& error) {
    using engine::readWholeOption;
    engine::ProgramOptions cli("fishgame", usageText());
    cli.value("--windowed",
              [&o](const std::string& v, std::string& why) {
                  int w = 0, h = 0;
                  char tail = 0;
                  if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 ||
                      w > 16384 || h > 16384) {
                      why = "--windowed wants WxH, e.g. 1136x640";
                      return false;
                  }
                  o.width = w;
                  o.height = h;
                  o.fullscreen = false;
                  return true;
              })
        .flag("--fullscreen", o.fullscreen)
        .flag("--keep-aspect", o.keepAspect)
        .text("--data-dir", o.dataDir)
        .text("--lang", o.language)
        .value("--seed",
               [&o](const std::string& v, std::string& why) {
                   long long seed = 0;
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
                   if (!readWholeOption("--bankroll", v.substr(0, comma), 1, 2000000000LL, coins,
                                        why)) {
                       return false;
                   }
                   if (comma != std::string::npos &&
                       !readWholeOption("--bankroll's pearls", v.substr(comma + 1), 0, 2000000000LL,
                                        pearls, why)) {
                       return false;
                   }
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
        .text("--out", o.outDir);
    const bool ok = cli.parse(argc, argv, error);
    o.help = cli.helpAsked();
    return ok;
}
