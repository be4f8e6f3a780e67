/*
 * Forks one child per round, kills it with SIGKILL at a random moment and compares what it
 * reported over a pipe with what the ledger in the shared store holds afterwards. The pipe carries
 * text lines: R with the start-up totals, S before an answer goes in, A once it is recorded. The
 * orders counted in the ledger after one kill decide the coins expected from the next child, so
 * rounds depend on each other and must run in sequence. A last round without purchases checks the
 * state left by the final kill.
 */
#include "apps/paycrash/PayCrashCampaign.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <thread>

#include "Classes/platform/commerce/OrderManager.h"
#include "Classes/platform/commerce/SkuInfoManager.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shop/rules/PurchaseFlow.h"
#include "Classes/shop/rules/PurchaseLedger.h"
#include "Classes/shop/screen/PayResultView.h"
#include "apps/playbot/HeadlessGame.h"
#include "engine/platform/UserDefault.h"

namespace paycrash {
namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kProduct = "fish.coin.1";

std::string DataDir(const std::string& workDir) {
    return workDir + "/data";
}

// The line goes out in one write to the descriptor, with no stdio buffer that a SIGKILL would
// lose, so a finished line can still be read from the pipe after the child is dead. A short or
// failed write ends the process with status 3. A negative descriptor turns reporting off.
void Report(int fd, const std::string& line) {
    const std::string text = line + "\n";
    if (fd >= 0 && ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        ::_exit(3);
}

// Lines the child wrote, read until `until` is seen (or the pipe closes or
// the time is up); the rest stays for the next call.
struct LineReader {
    int fd;
    std::string pending;
    bool closed = false;

    // Hands out one line without its newline. Bytes behind it stay in pending, so a single read
    // that brings an S and an A line serves two calls. The timeout applies to each poll, not to
    // the whole call. After end of file the complete lines still in pending are returned, but an
    // unfinished tail is not.
    bool next(std::string& line, int timeoutMs) {
        for (;;) {
            const std::size_t eol = pending.find('\n');
            if (eol != std::string::npos) {
                line = pending.substr(0, eol);
                pending.erase(0, eol + 1);
                return true;
            }
            if (closed) return false;
            pollfd p{fd, POLLIN, 0};
            // A hang-up also makes poll return 1, so the read below gets to see the end of file.
            if (::poll(&p, 1, timeoutMs) != 1) return false;
            char buf[4096];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) {
                closed = true;
                continue;
            }
            pending.append(buf, static_cast<std::size_t>(n));
        }
    }
};

}  // namespace

int RunPayCrashChild(const std::string& contentDir, const std::string& workDir, int round,
                     int reportFd, int seconds) {
    playbot::HeadlessGameOptions options;
    options.contentDir = contentDir;
    options.dataDir = DataDir(workDir);
    options.toll = 1;
    playbot::HeadlessGame game(options);
    SkuInfoManager::getInstance().load("payInfo.json", 1);
    OrderManager::getInstance().loadOrdersFromFile();
    PurchaseFlow& flow = PurchaseFlow::getInstance();
    flow.reset();
    // What the game's start does once the server is up.
    PayResultView::creditRecorded();
    const SkuInfo* sku = SkuInfoManager::getInstance().getSkuInfoByID(kProduct, 100);
    // Leaving before the R line makes the parent's first read run into end of file, which it
    // reports as a child that did not start.
    if (sku == nullptr) return 2;
    // Sent after the crediting above, so the coins already include orders left over from an
    // earlier kill. The second number is what still waits for credit, and the parent treats
    // anything but 0 as a problem.
    Report(reportFd, "R " + std::to_string(game.server().getRealScore()) + " " +
                         std::to_string(PurchaseLedger::toCredit().size()) + " " +
                         std::to_string(sku->creditedCoins()));
    if (seconds <= 0) return 0;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    for (int k = 1; Clock::now() < end; ++k) {
        // Round and counter keep the ids distinct within a campaign: the seventh answer of round 3
        // is PC3-7.
        const std::string order = "PC" + std::to_string(round) + "-" + std::to_string(k);
        const std::string answer = order + ",100," + kProduct + ",99,1";
        // S goes out before the callback and A after it, so a kill in between leaves an S without
        // its A.
        Report(reportFd, "S " + order);
        flow.onPayCallback(answer);
        if (flow.lastResult().outcome == PurchaseLedger::RECORDED) Report(reportFd, "A " + order);
        // Happens for k = 3, 6, 9 and so on, before this pass credits anything. No S or A is
        // written for the repeat, so the parent's counts cover first answers only.
        if (k % 3 == 0) flow.onPayCallback(answer);  // the store answers twice
        PayResultView::creditRecorded();
    }
    return 0;
}

CampaignReport RunPayCrashCampaign(const CampaignOptions& options) {
    CampaignReport report;
    std::filesystem::create_directories(DataDir(options.workDir));
    const std::string store = DataDir(options.workDir) + "/UserDefault.sqlite";
    // The same seed repeats the same delays, but where a kill lands in the child's work still
    // depends on scheduling.
    std::mt19937 rng(options.seed);
    std::vector<std::string> sent;      // every order answered so far
    std::vector<std::string> recorded;  // every order the child saw recorded
    long long inLedger = 0;             // orders the ledger held after the last kill
    bool haveStart = false;

    // With kills = 2 and both signals landing, rounds 1 and 2 are killed and round 3 is the last
    // one. A round whose child was not killed by the signal does not advance the count, so there
    // can be more rounds than that.
    for (int round = 1; report.kills <= options.kills; ++round) {
        const bool last = report.kills == options.kills;  // a final start that only credits
        report.rounds = round;
        std::vector<std::string> problems;
        int fds[2];
        if (::pipe(fds) != 0) {
            report.problems.push_back("pipe failed");
            break;
        }
        // Fork copies whatever the stdio buffers hold, and that output could then appear twice.
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid < 0) {
            report.problems.push_back("fork failed");
            break;
        }
        // The child leaves through _exit, so exit handlers and static destructors copied from the
        // parent do not run in it.
        if (pid == 0) {
            ::close(fds[0]);
            ::_exit(RunPayCrashChild(options.contentDir, options.workDir, round, fds[1],
                                     last ? 0 : options.childSeconds));
        }
        ::close(fds[1]);
        LineReader reader{fds[0], std::string(), false};

        std::string line;
        // The random delay below starts only once this line has arrived, so a slow start-up does
        // not use it up and the kill falls into the purchase loop.
        if (!reader.next(line, 60000) || line.rfind("R ", 0) != 0) {
            problems.push_back("the child did not start");
        } else {
            std::istringstream in(line.substr(2));
            long long coins = 0, left = 0, perOrder = 0;
            in >> coins >> left >> perOrder;
            report.coinsPerOrder = perOrder;
            // The first child that reports sets the baseline. In round 1 inLedger is 0, so coins
            // already in the store are accepted as they are.
            if (!haveStart) {
                haveStart = true;
                report.startCoins = coins;
            }
            // With 1000 coins at the first start, 500 per order and 3 orders in the ledger, the
            // child must report 2500. More points to a double credit, less to a lost one.
            const long long expected = report.startCoins + perOrder * inLedger;
            if (coins != expected) {
                problems.push_back("coins " + std::to_string(coins) + " after the restart, " +
                                   std::to_string(expected) + " expected for " +
                                   std::to_string(inLedger) + " confirmed orders");
            }
            if (left != 0)
                problems.push_back(std::to_string(left) + " recorded orders left uncredited");
            report.endCoins = coins;
        }
        // This child was given 0 seconds and leaves by itself, so waiting is enough and no signal
        // is sent.
        if (last) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            ::close(fds[0]);
            report.problems.insert(report.problems.end(), problems.begin(), problems.end());
            if (options.onRound) options.onRound(round, problems);
            break;
        }

        const int delayUs = std::uniform_int_distribution<int>(0, options.maxDelayMs * 1000)(rng);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that has already exited is only a zombie until waitpid, so the signal changes
        // nothing and the status shows a normal exit.
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            ++report.kills;
        else
            problems.push_back("child ended by itself before the kill");
        std::string lastSent, lastRecorded;
        // The child is dead and can add nothing more, so a zero timeout is enough to drain the
        // pipe.
        while (reader.next(line, 0)) {
            if (line.rfind("S ", 0) == 0) {
                lastSent = line.substr(2);
                sent.push_back(lastSent);
                ++report.answersSent;
            } else if (line.rfind("A ", 0) == 0) {
                lastRecorded = line.substr(2);
                recorded.push_back(lastRecorded);
            }
        }
        ::close(fds[0]);
        // Answers are handled one at a time, so only the newest can be open. Killed between S
        // PC2-5 and its A, the child leaves PC2-5 against PC2-4.
        if (!lastSent.empty() && lastSent != lastRecorded) ++report.killsDuringAnAnswer;

        // The ledger as the kill left it.
        engine::UserDefault::resetInstance(store);
        // Counted afresh over the orders of every round so far, not added to the previous total.
        inLedger = 0;
        bool uncredited = false;
        for (const std::string& order : sent) {
            LedgerEntry e;
            // An order that was sent but is not in the ledger is no problem: the kill may have
            // come before it was recorded, and the next child then owes no coins for it.
            if (!PurchaseLedger::find(order, e)) continue;
            ++inLedger;
            if (!e.credited) uncredited = true;
        }
        // An A line states that the order was recorded, so its entry must outlive this kill and
        // all later ones. That is why the whole list is checked again each round.
        for (const std::string& order : recorded) {
            LedgerEntry e;
            if (!PurchaseLedger::find(order, e))
                problems.push_back("order " + order + " was recorded and is gone");
        }
        // Gives the parent a store of its own before the next fork, so its current store is not
        // the database the next child works on.
        engine::UserDefault::resetInstance(options.workDir + "/parent.sqlite");
        // Counts kills, not orders: several uncredited orders in one round still add 1.
        if (uncredited) ++report.killsBetweenAnswerAndCredit;
        report.ordersInLedger = inLedger;
        for (const std::string& p : problems)
            report.problems.push_back("round " + std::to_string(round) + ": " + p);
        if (options.onRound) options.onRound(round, problems);
    }
    return report;
}

}  // namespace paycrash
