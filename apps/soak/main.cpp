// soak: simulated play on the shipped content, one sample per simulated minute.
//   soak [--minutes N | --hour] [--warmup M] [--level-minutes L] [--seed S]
//        [--content DIR]
// --hour plays 60 simulated minutes (144 000 server frames). Prints the
// samples as a table and a summary; exit status 0 when no failed check
// outside the rules' own assertions was logged and the fish and group
// records never outnumbered the most alive at once on their level.
#include <cstdio>
#include <filesystem>
#include <string>

#include "apps/playbot/WorkFolder.h"
#include "apps/soak/SoakRun.h"
#include "engine/platform/ProgramOptions.h"

int main(int argc, char** argv) {
    soak::SoakOptions options;
    options.contentDir = std::string(FISH_RESOURCES_OUT) + "/EHD";
    engine::ProgramOptions cli("soak",
                               "usage: soak [--minutes N | --hour] [--warmup M] "
                               "[--level-minutes L] [--seed S] [--content DIR]\n");
    cli.flag("--hour",
             [&options] {
                 options.minutes = 60;
                 options.warmupMinutes = 10;
             })
        .whole("--minutes", 1, 100000, options.minutes)
        .whole("--warmup", 0, 100000, options.warmupMinutes)
        .whole("--level-minutes", 0, 100000, options.levelMinutes)
        .whole("--seed", 0, 4294967295LL, options.seed)
        .text("--content", options.contentDir);
    if (const auto stop = cli.parseOrStop(argc, argv)) return *stop;
    soak::SoakReport r;
    {
        const playbot::WorkFolder folder("", "soak", false);  // gone once the run is over
        if (!folder.ok()) return 2;
        options.dataDir = folder.path();
        r = soak::RunSoak(options);
    }

    std::printf("%s", soak::FormatSoakTable(r).c_str());
    std::printf("%lld frames in %.1f s wall (%.0fx real time)\n", r.frames, r.wallSeconds,
                r.wallSeconds > 0 ? r.frames * 0.025 / r.wallSeconds : 0.0);
    std::printf("resident memory growth after warm-up: %ld kB\n", r.rssGrowthKb);
    std::printf("samples with more fish or group records than ever lived at once: %d\n",
                r.samplesOverPeak);
    for (const auto& [site, n] : r.ruleChecks)
        std::printf("rule assertion %s: %d\n", site.c_str(), n);
    for (const auto& [site, n] : r.otherChecks)
        std::printf("FAILED CHECK %s: %d\n", site.c_str(), n);
    for (const std::string& line : r.errorLines) std::printf("log: %s\n", line.c_str());
    if (r.errorLineCount > static_cast<int>(r.errorLines.size())) {
        std::printf("log: ... %d warning/error lines in all\n", r.errorLineCount);
    }
    return r.otherChecks.empty() && r.samplesOverPeak == 0 ? 0 : 1;
}
