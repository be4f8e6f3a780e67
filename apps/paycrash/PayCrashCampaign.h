// PayCrashCampaign: purchases under SIGKILL.
//
// Each round forks a child that starts the headless game on the campaign's
// store, credits what an earlier child left recorded (as the game's start
// does), reports its coins, then answers purchases of one pack as fast as it
// can: each answer goes through the purchase flow (recorded in the ledger),
// one in three is answered a second time, and then the recorded orders are
// credited through request 115. It tells the parent on a pipe when it sends
// an answer and when the answer is recorded. The parent kills it after a
// random delay and reads the ledger: every recorded answer must still be
// there, and the next child's coins must equal the first start's coins plus
// one pack for every order the ledger holds, no more, no less.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace paycrash {

struct CampaignOptions {
    std::string contentDir;  // data files the child plays on
    std::string workDir;     // store lives here (created)
    int kills = 20;
    uint32_t seed = 1;
    int maxDelayMs = 40;  // longest wait after the child is ready
    int childSeconds = 20;
    std::function<void(int round, const std::vector<std::string>& problems)> onRound;
};

struct CampaignReport {
    int rounds = 0;
    int kills = 0;
    long long answersSent = 0;            // purchase answers delivered (first answers)
    long long ordersInLedger = 0;         // orders the ledger held at the end
    int killsBetweenAnswerAndCredit = 0;  // kills that left an order recorded, not credited
    int killsDuringAnAnswer = 0;          // kills after an answer was sent, before it was recorded
    long long startCoins = 0, endCoins = 0;
    long long coinsPerOrder = 0;
    std::vector<std::string> problems;
};

CampaignReport RunPayCrashCampaign(const CampaignOptions& options);

// The child's side (also reachable from the command line).
int RunPayCrashChild(const std::string& contentDir, const std::string& workDir, int round,
                     int reportFd, int seconds);

}  // namespace paycrash
