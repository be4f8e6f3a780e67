// paycrash: kills the headless game between purchase answers and their
// credit and checks after every restart that each confirmed order was
// credited exactly once.
//   paycrash [--kills N] [--seed S] [--max-delay-ms D] [--content DIR] [--work DIR] [--keep]
// Exit status 0 when no restart found a lost or doubled credit.
#include <cstdio>
#include <filesystem>
#include <string>

#include "apps/paycrash/PayCrashCampaign.h"
#include "apps/playbot/WorkFolder.h"
#include "engine/platform/ProgramOptions.h"

int main(int argc, char** argv) {
    paycrash::CampaignOptions options;
    options.contentDir = std::string(FISH_RESOURCES_OUT) + "/EHD";
    options.kills = 200;
    std::string work;
    bool keep = false;
    engine::ProgramOptions cli("paycrash",
                               "usage: paycrash [--kills N] [--seed S] [--max-delay-ms D] "
                               "[--content DIR] [--work DIR] [--keep]\n");
    cli.whole("--kills", 1, 1000000, options.kills)
        .whole("--seed", 0, 4294967295LL, options.seed)
        .whole("--max-delay-ms", 0, 3600000, options.maxDelayMs)
        .text("--content", options.contentDir)
        .text("--work", work)
        .flag("--keep", keep);
    if (const auto stop = cli.parseOrStop(argc, argv)) return *stop;
    const playbot::WorkFolder folder(work, "paycrash", keep);
    if (!folder.ok()) return 2;
    options.workDir = folder.path();
    options.onRound = [](int round, const std::vector<std::string>& problems) {
        for (const std::string& p : problems) std::printf("round %d: %s\n", round, p.c_str());
        if (round % 50 == 0) std::printf("... %d rounds\n", round);
        std::fflush(stdout);
    };
    const paycrash::CampaignReport r = paycrash::RunPayCrashCampaign(options);
    std::printf(
        "paycrash: %d kills, %lld answers sent, %lld orders confirmed and credited, %d kills "
        "between an answer and its credit, %d kills while an answer was being recorded; coins "
        "%lld -> %lld (%lld per order); %zu problems\n",
        r.kills, r.answersSent, r.ordersInLedger, r.killsBetweenAnswerAndCredit,
        r.killsDuringAnAnswer, r.startCoins, r.endCoins, r.coinsPerOrder, r.problems.size());
    return r.problems.empty() && r.kills == options.kills ? 0 : 1;
}
