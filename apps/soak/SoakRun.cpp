/*
 * Drives a scripted player through a headless game under a test clock and records one sample per
 * simulated minute. RunSoak installs a log sink that sorts every line while the game runs: failed
 * checks are split by IsRuleAssertion, and other warnings and errors are counted with the first
 * few kept. After the game is gone it restores the old sink and derives memory growth and pool
 * overruns from the samples, which FormatSoakTable prints.
 */
#include "apps/soak/SoakRun.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Classes/fishworld/FishTollGate.h"
#include "Classes/server/game/FishesManageServer.h"
#include "apps/playbot/HeadlessGame.h"
#include "apps/playbot/ScriptedPlayer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace soak {
namespace {

// Must agree with kFrameMs: 2400 frames of 25 ms are 60 000 ms, one minute.
constexpr int kFramesPerMinute = 2400;
constexpr int kFrameMs = 25;
constexpr int64_t kStartSeconds = 1767225600;  // a fixed first day for the date rules
constexpr int kKeptErrorLines = 10;

// The second field of statm is the resident size in pages, so it is scaled by the page size: 2500
// pages of 4096 bytes give 10000 kB. If the file cannot be read the result is 0.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// "<file> function:<name> line:<n>" -> "<file base name> <name>", or "".
std::string FailedCheckSite(const std::string& text, std::string& function) {
    const std::size_t f = text.find(" function:");
    const std::size_t l = text.find(" line:");
    if (f == std::string::npos || l == std::string::npos || l < f) return "";
    // The 10 is the length of " function:". From "src/a/B.cpp function:foo line:12" this takes
    // "foo", and the result is "B.cpp foo". When the text has no such form, function is left as it
    // was.
    function = text.substr(f + 10, l - f - 10);
    std::string file = text.substr(0, f);
    const std::size_t slash = file.rfind('/');
    if (slash != std::string::npos) file = file.substr(slash + 1);
    return file + " " + function;
}

}  // namespace

bool IsRuleAssertion(const std::string& function) {
    // The score operation asserts on negative balances and on an unlock at or
    // below the unlocked multiple; the pools assert when a payout overdraws
    // them; the save-line readers assert on missing fields.
    static const char* const kRuleAssertions[] = {"UpdateServerScore", "subHouse",
                                                  "CharToUserScore", "CharToAccumulate"};
    // Each comparison is between a C string and a std::string, so it goes by text and not by
    // pointer. The name must match in full.
    return std::find(std::begin(kRuleAssertions), std::end(kRuleAssertions), function) !=
           std::end(kRuleAssertions);
}

SoakReport RunSoak(const SoakOptions& options) {
    SoakReport report;
    engine::ScopedTestClock wall(kStartSeconds);
    int ruleChecks = 0, otherChecks = 0;
    // The sink captures locals of this function by reference, so the previous one has to be put
    // back before returning. That happens after the game's block closes, so lines logged while the
    // game is torn down still reach the report's totals, though not the last sample.
    engine::LogSink previous =
        engine::setLogSink([&](engine::LogLevel level, const std::string& text) {
            std::string function;
            const std::string site = FailedCheckSite(text, function);
            if (!site.empty()) {
                if (IsRuleAssertion(function)) {
                    ++report.ruleChecks[site];
                    ++ruleChecks;
                } else {
                    ++report.otherChecks[site];
                    ++otherChecks;
                }
            } else if (level >= engine::LogLevel::Warn) {
                // The count goes up for every line, but only the first ten are kept: the tenth
                // sees 9 and is stored, the eleventh sees 10 and is only counted.
                if (report.errorLineCount++ < kKeptErrorLines) report.errorLines.push_back(text);
            }
        });

    playbot::HeadlessGameOptions gameOptions;
    gameOptions.contentDir = options.contentDir;
    gameOptions.dataDir = options.dataDir;
    gameOptions.toll = 1;
    gameOptions.fixedSeed = true;
    // The game and the scripted player both get the seed from the options.
    gameOptions.seed = static_cast<long>(options.seed);
    const auto started = std::chrono::steady_clock::now();
    {
        playbot::HeadlessGame game(gameOptions);
        std::vector<int> levels;
        for (const auto& entry : FishSpace::FishTollGate::m_mapTollGate)
            levels.push_back(entry.first);
        if (levels.empty()) levels.push_back(1);
        playbot::ScriptedPlayer player(game, options.seed);
        // Play begins on level 1, so the first change takes the second entry. With levels 1, 2 and
        // 3 the changes go to 2, 3, 1 and so on; with a single level the same one is entered
        // again.
        std::size_t nextLevel = 1;
        std::size_t peakLive = 0, peakGroups = 0;

        for (int minute = 1; minute <= options.minutes; ++minute) {
            for (int f = 0; f < kFramesPerMinute; ++f) {
                player.step();
                wall->advanceMilliseconds(kFrameMs);
                // Peaks are taken after every frame because a crowd that comes and goes within a
                // minute would not show in the minute's sample.
                peakLive = std::max(peakLive, game.server().getVCFish().size());
                peakGroups = std::max(peakGroups, game.server().getVCFishGroup().size());
            }
            report.frames += kFramesPerMinute;
            FishSpace::FishesManageServer& server = game.server();
            SoakSample s;
            s.minute = minute;
            s.rssKb = ResidentKb();
            s.liveFish = server.getVCFish().size();
            s.freeFish = server.getFreeFishCount();
            s.liveGroups = server.getVCFishGroup().size();
            s.freeGroups = server.getFreeFishGroupCount();
            s.liveShots = server.getVCShot().size();
            s.peakLiveFish = peakLive;
            s.peakLiveGroups = peakGroups;
            s.toll = game.toll();
            s.coins = server.getRealScore();
            s.kills = player.stats().kills;
            s.shots = player.stats().acceptedShots;
            s.ruleChecks = ruleChecks;
            s.otherChecks = otherChecks;
            report.samples.push_back(s);
            // The change comes after the sample, so each row describes the level just played. With
            // 30 minutes and a change every 10, it happens after minutes 10 and 20 but not after
            // the last.
            if (options.levelMinutes > 0 && minute % options.levelMinutes == 0 &&
                minute < options.minutes) {
                game.changeLevel(levels[nextLevel++ % levels.size()]);
                peakLive = 0;  // leaving a level frees every record
                peakGroups = 0;
            }
        }
    }
    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    engine::setLogSink(previous);

    long warmupRss = 0;
    for (const SoakSample& s : report.samples) {
        // Samples are in minute order, so the last one within the warm-up stays as the baseline.
        // With one warm-up minute, samples of 9000, 9400 and 9200 kB give a growth of 400; memory
        // that only shrinks gives 0.
        if (s.minute <= options.warmupMinutes) {
            warmupRss = s.rssKb;
        } else {
            report.rssGrowthKb = std::max(report.rssGrowthKb, s.rssKb - warmupRss);
        }
        // A sample over its peak in both fish and groups still counts once.
        if (s.liveFish + s.freeFish > s.peakLiveFish ||
            s.liveGroups + s.freeGroups > s.peakLiveGroups) {
            ++report.samplesOverPeak;
        }
    }
    return report;
}

std::string FormatSoakTable(const SoakReport& report) {
    std::ostringstream out;
    out << "minute  level  rss_kb  fish_live  fish_free  fish_peak  groups_live  groups_free  "
           "shots_live"
           "  shots  kills   coins  rule_checks  other_checks\n";
    // The column widths add up to 142 characters with the line feed. Larger numbers widen a row,
    // and snprintf cuts it at the buffer's end instead of overrunning.
    char row[200];
    for (const SoakSample& s : report.samples) {
        std::snprintf(row, sizeof(row),
                      "%6d  %5d  %6ld  %9zu  %9zu  %9zu  %11zu  %11zu  %10zu  %5lld  %5lld  %6lld  "
                      "%11d  %12d\n",
                      s.minute, s.toll, s.rssKb, s.liveFish, s.freeFish, s.peakLiveFish,
                      s.liveGroups, s.freeGroups, s.liveShots, s.shots, s.kills, s.coins,
                      s.ruleChecks, s.otherChecks);
        out << row;
    }
    return out.str();
}

}  // namespace soak
