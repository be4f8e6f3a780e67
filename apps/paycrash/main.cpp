// paycrash: kills the headless game between purchase answers and their
// credit and checks after every restart that each confirmed order was
// credited exactly once.
//   paycrash [--kills N] [--seed S] [--max-delay-ms D] [--content DIR] [--work DIR] [--keep]
// Exit status 0 when no restart found a lost or doubled credit.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/paycrash/PayCrashCampaign.h"
#include "apps/playbot/WorkFolder.h"
#include "engine/platform/ProgramUsage.h"

int main(int argc, char** argv) {
    const engine::ProgramUsage usage{"paycrash",
                                     "usage: paycrash [--kills N] [--seed S] [--max-delay-ms D] "
                                     "[--content DIR] [--work DIR] [--keep]\n"};
    if (usage.help(argc, argv)) return 0;
    paycrash::CampaignOptions options;
    options.contentDir = std::string(FISH_RESOURCES_OUT) + "/EHD";
    options.kills = 200;
    std::string work;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--kills" && hasValue) {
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
            return usage.refuse("unknown option, or an option without its value: " + arg);
        }
    }
    if (options.kills < 1 || options.maxDelayMs < 0)
        return usage.refuse("--kills must be 1 or more and --max-delay-ms 0 or more");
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
