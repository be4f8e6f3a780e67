// savecrash: kills the headless game with SIGKILL at random moments and
// checks the store after every kill.
//   savecrash [--kills N | --long] [--seed S] [--max-delay-ms D]
//             [--content DIR] [--work DIR] [--keep]
// --long runs 1000 kills. Without --work a temporary folder is used and
// removed afterwards (unless --keep). Exit status 0 when no kill found a
// damaged or lost save.
#include <cstdio>
#include <filesystem>
#include <string>

#include "apps/playbot/WorkFolder.h"
#include "apps/savecrash/CrashCampaign.h"
#include "engine/platform/ProgramOptions.h"

int main(int argc, char** argv) {
    savecrash::CampaignOptions options;
    options.contentDir = std::string(FISH_RESOURCES_OUT) + "/EHD";
    std::string work;
    bool keep = false;
    engine::ProgramOptions cli("savecrash",
                               "usage: savecrash [--kills N | --long] [--seed S] "
                               "[--max-delay-ms D] [--content DIR] [--work DIR] [--keep]\n");
    cli.flag("--long", [&options] { options.kills = 1000; })
        .whole("--kills", 1, 1000000, options.kills)
        .whole("--seed", 0, 4294967295LL, options.seed)
        .whole("--max-delay-ms", 0, 3600000, options.maxDelayMs)
        .text("--content", options.contentDir)
        .text("--work", work)
        .flag("--keep", keep);
    if (const auto stop = cli.parseOrStop(argc, argv)) return *stop;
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
