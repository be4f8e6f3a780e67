// savecrash: kills the headless game with SIGKILL at random moments and
// checks the store after every kill.
//   savecrash [--kills N | --long] [--seed S] [--max-delay-ms D]
//             [--content DIR] [--work DIR] [--keep]
// --long runs 1000 kills. Without --work a temporary folder is used and
// removed afterwards (unless --keep). Exit status 0 when no kill found a
// damaged or lost save.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "apps/playbot/WorkFolder.h"
#include "apps/savecrash/CrashCampaign.h"
#include "engine/platform/ProgramUsage.h"

namespace {

const engine::ProgramUsage kUsage{"savecrash",
                                  "usage: savecrash [--kills N | --long] [--seed S] "
                                  "[--max-delay-ms D] [--content DIR] [--work DIR] [--keep]\n"};

}  // namespace

int main(int argc, char** argv) {
    if (kUsage.help(argc, argv)) return 0;
    savecrash::CampaignOptions options;
    options.contentDir = std::string(FISH_RESOURCES_OUT) + "/EHD";
    std::string work;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--long") {
            options.kills = 1000;
        } else if (arg == "--kills" && hasValue) {
            options.kills = std::atoi(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--max-delay-ms" && hasValue) {
            options.maxDelayMs = std::atoi(argv[++i]);
        } else if (arg == "--content" && hasValue) {
            options.contentDir = argv[++i];
        } else if (arg == "--work" && hasValue) {
            work = argv[++i];
        } else if (arg == "--keep") {
            keep = true;
        } else {
            return kUsage.refuse("unknown option, or an option without its value: " + arg);
        }
    }
    if (options.kills < 1 || options.maxDelayMs < 0)
        return kUsage.refuse("--kills must be 1 or more and --max-delay-ms 0 or more");
    const playbot::WorkFolder folder(work, "savecrash", keep);
    if (!folder.ok()) return 2;
    options.workDir = folder.path();
    options.onRound = [](int round, const std::vector<std::string>& problems) {
        for (const std::string& p : problems) std::printf("round %d: %s\n", round, p.c_str());
        if (round % 100 == 0) std::printf("... %d rounds\n", round);
        std::fflush(stdout);
    };

    const savecrash::CampaignReport r = savecrash::RunCrashCampaign(options);
    std::printf(
        "savecrash: %d rounds, %d kills (%d during start-up), %d failed rounds, %lld store "
        "writes journalled, %d kills caught a write in flight (rolled back), child start-up "
        "%.0f ms\n"
        "record after round 1: %s\nrecord after the last round: %s\n",
        r.rounds, r.kills, r.earlyKills, r.failedRounds, r.writes, r.writesInFlight, r.meanStartMs,
        r.firstRecord.c_str(), r.lastRecord.c_str());
    if (!folder.removedAtEnd())
        std::printf("store and journal kept in %s\n", folder.path().c_str());
    return r.failedRounds == 0 && r.problems.empty() ? 0 : 1;
}
