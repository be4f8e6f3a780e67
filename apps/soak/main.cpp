// soak: simulated play on the shipped content, one sample per simulated minute.
//   soak [--minutes N | --hour] [--warmup M] [--level-minutes L] [--seed S]
//        [--content DIR]
// --hour plays 60 simulated minutes (144 000 server frames). Prints the
// samples as a table and a summary; exit status 0 when no failed check
// outside the rules' own assertions was logged and the fish and group
// records never outnumbered the most alive at once on their level.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/playbot/WorkFolder.h"
#include "apps/soak/SoakRun.h"
#include "engine/platform/ProgramUsage.h"

int main(int argc, char** argv) {
    const engine::ProgramUsage usage{"soak",
                                     "usage: soak [--minutes N | --hour] [--warmup M] "
                                     "[--level-minutes L] [--seed S] [--content DIR]\n"};
    if (usage.help(argc, argv)) return 0;
    soak::SoakOptions options;
    options.contentDir = std::string(FISH_RESOURCES_OUT) + "/EHD";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--hour") {
            options.minutes = 60;
            options.warmupMinutes = 10;
        } else if (arg == "--minutes" && hasValue) {
            options.minutes = std::atoi(argv[++i]);
        } else if (arg == "--warmup" && hasValue) {
            options.warmupMinutes = std::atoi(argv[++i]);
        } else if (arg == "--level-minutes" && hasValue) {
            options.levelMinutes = std::atoi(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--content" && hasValue) {
            options.contentDir = argv[++i];
        } else {
            return usage.refuse("unknown option, or an option without its value: " + arg);
        }
    }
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
