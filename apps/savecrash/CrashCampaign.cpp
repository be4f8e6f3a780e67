/*
 * Runs rounds in which a forked child plays on a lasting store until the parent kills it, then has
 * the store checked against the journal the child wrote. The child sends one byte through a pipe
 * once it has started; the parent either waits for that byte or kills after a delay drawn from its
 * running estimate of the start-up time. The store and the verifier carry over from round to
 * round, while the journal is removed before each one. The loop ends on the number of kills, not
 * of rounds.
 */
#include "apps/savecrash/CrashCampaign.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "Classes/server/game/FishesManageServer.h"
#include "apps/playbot/HeadlessGame.h"
#include "apps/playbot/ScriptedPlayer.h"
#include "apps/savecrash/SaveJournal.h"
#include "apps/savecrash/StoreVerifier.h"

namespace savecrash {
namespace {

using Clock = std::chrono::steady_clock;

std::string DataDir(const std::string& workDir) {
    return workDir + "/data";
}
std::string JournalPath(const std::string& workDir) {
    return workDir + "/journal.log";
}

// Many saves per second of play: every purchase, unlock, skill and relief
// saves at once, and the 5 s timer saves the shots and kills.
playbot::PlayerTempo SaveHeavyTempo() {
    // The periods overlap, so several saves can meet in one frame: on frame 120 the unlock, skill,
    // relief and purchase attempts all fall due.
    playbot::PlayerTempo t;
    t.shotEvery = 1;
    t.netSize = 3;
    t.cannonEvery = 50;
    t.unlockEvery = 20;
    t.skillEvery = 40;
    t.reliefEvery = 60;
    t.purchaseEvery = 30;
    t.lowCoins = 2000;
    return t;
}

constexpr int kLevels = 3;
constexpr int kLevelChangeEvery = 700;  // frames; leaving a level saves too

}  // namespace

int RunCrashChild(const std::string& contentDir, const std::string& workDir, uint32_t seed,
                  int readyFd, int seconds) {
    // This comes before the game is built because the server already saves the player record
    // during start-up, and those writes must be in the journal too.
    if (!InstallSaveJournal(JournalPath(workDir))) return 2;
    std::mt19937 rng(seed);
    playbot::HeadlessGameOptions options;
    options.contentDir = contentDir;
    options.dataDir = DataDir(workDir);
    options.toll = 1 + static_cast<int>(rng() % kLevels);
    playbot::HeadlessGame game(options);
    WatchRecord(game.server().GetUserScoreStatus());
    playbot::ScriptedPlayer player(game, seed, SaveHeavyTempo());

    if (readyFd >= 0) {
        const char ready = 'R';
        if (::write(readyFd, &ready, 1) != 1) return 2;
    }
    const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    for (long long frame = 1;; ++frame) {
        player.step();
        if (frame % kLevelChangeEvery == 0) {
            game.changeLevel(1 + static_cast<int>(rng() % kLevels));
        }
        // The clock is read only on every 64th frame, so play can run a little past the end time.
        if (frame % 64 == 0 && Clock::now() >= end) break;
    }
    // The record belongs to the server, which the game's destructor destroys on return, so the
    // watch has to end first.
    WatchRecord(nullptr);
    return 0;
}

CampaignReport RunCrashCampaign(const CampaignOptions& options) {
    CampaignReport report;
    std::filesystem::create_directories(DataDir(options.workDir));
    std::mt19937 rng(options.seed);
    StoreVerifier verifier;
    double readyMs = 200.0;  // running estimate of the child's start-up time
    double readySum = 0.0;
    int readyCount = 0;

    for (int round = 1; report.kills < options.kills; ++round) {
        report.rounds = round;
        std::vector<std::string> problems;
        std::filesystem::remove(JournalPath(options.workDir));
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            // A failed pipe or fork ends the campaign early, with this round counted and fewer
            // kills than asked for.
            report.problems.push_back("pipe failed");
            break;
        }
        // Unsigned arithmetic wraps, and each round gets its own repeatable seed: campaign seed 1
        // gives 1000005 in round 2.
        const uint32_t childSeed = options.seed * 1000003u + static_cast<uint32_t>(round);
        // Text still buffered at the fork would be copied into the child and could be printed
        // twice.
        std::fflush(nullptr);
        const Clock::time_point forkedAt = Clock::now();
        const pid_t pid = ::fork();
        if (pid < 0) {
            report.problems.push_back("fork failed");
            break;
        }
        if (pid == 0) {
            ::close(pipeFds[0]);
            // The child then leaves through _exit, so the exit handlers and static destructors
            // inherited from the parent do not run in it.
            const int rc = RunCrashChild(options.contentDir, options.workDir, childSeed, pipeFds[1],
                                         options.childSeconds);
            ::_exit(rc);
        }
        ::close(pipeFds[1]);

        const bool early = static_cast<int>(rng() % 100) < options.earlyKillPercent;
        bool ready = false;
        if (early) {
            const auto delay = std::chrono::microseconds(static_cast<long long>(
                std::uniform_real_distribution<double>(0, readyMs)(rng) * 1000.0));
            std::this_thread::sleep_for(delay);
        } else {
            pollfd p{pipeFds[0], POLLIN, 0};
            char byte = 0;
            // If the child ends before it is ready, the pipe closes and read returns 0, so the
            // wait stops early and ready stays false. A silent child is given up after 60 s.
            if (::poll(&p, 1, 60000) == 1 && ::read(pipeFds[0], &byte, 1) == 1) {
                ready = true;
                const double took =
                    std::chrono::duration<double, std::milli>(Clock::now() - forkedAt).count();
                // A moving average that follows recent rounds: an estimate of 200 ms and a start
                // of 300 ms give 220 ms.
                readyMs = 0.8 * readyMs + 0.2 * took;
                readySum += took;
                ++readyCount;
                const int delayUs =
                    std::uniform_int_distribution<int>(0, options.maxDelayMs * 1000)(rng);
                std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
            }
        }
        ::kill(pid, SIGKILL);
        // An ended child keeps its pid until waitpid collects it, so the kill cannot hit another
        // process, and status still tells how the child really ended.
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(pipeFds[0]);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++report.kills;
            if (!ready) ++report.earlyKills;
        } else if (WIFEXITED(status)) {
            problems.push_back("child ended by itself with status " +
                               std::to_string(WEXITSTATUS(status)) + " before the kill");
        } else {
            problems.push_back("child ended by signal " + std::to_string(WTERMSIG(status)));
        }

        // The child has been collected by now, so it can no longer write to the journal or the
        // store while they are read.
        const RoundCheck check = verifier.verify(ReadJournal(JournalPath(options.workDir)),
                                                 DataDir(options.workDir) + "/UserDefault.sqlite");
        problems.insert(problems.end(), check.problems.begin(), check.problems.end());
        report.writes += check.writes;
        if (check.lastWriteRolledBack) ++report.writesInFlight;
        if (check.lastWriteCommitted) ++report.writesCaughtCommitted;
        if (round == 1) report.firstRecord = check.record;
        report.lastRecord = check.record;
        if (!problems.empty()) ++report.failedRounds;
        for (const std::string& p : problems) {
            report.problems.push_back("round " + std::to_string(round) + ": " + p);
        }
        if (options.onRound) options.onRound(round, problems);
    }
    report.meanStartMs = readyCount > 0 ? readySum / readyCount : 0.0;
    return report;
}

}  // namespace savecrash
