// task_level_run: a seeded ten-minute level with every task open, played by
// the scripted player of TaskLevelRun.h on the shipped content; prints how
// often each task kind ran, appeared, finished and timed up.
//
//   task_level_run [--res DIR] [--level N] [--minutes M] [--seed S] [--cannon C]
//
// DIR is the content folder (default: the build's generated Resources/EHD).
// A private store and a "task.conf" opening all 26 tasks are written to a
// temporary folder searched before DIR; the content itself is not changed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishWorld.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/game/LevelSession.h"
#include "TaskLevelRun.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

namespace {

struct Options {
    std::string res = std::string(FISH_RESOURCES_OUT) + "/EHD";
    int level = 1;
    int minutes = 10;
    long seed = 1;
    int cannon = 10;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (arg == "--res") {
            o.res = value;
        } else if (arg == "--level") {
            o.level = std::atoi(value);
        } else if (arg == "--minutes") {
            o.minutes = std::atoi(value);
        } else if (arg == "--seed") {
            o.seed = std::atol(value);
        } else if (arg == "--cannon") {
            o.cannon = std::atoi(value);
        } else {
            return false;
        }
    }
    return o.level >= 1 && o.minutes >= 1 && o.cannon >= 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace FishSpace;
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: task_level_run [--res DIR] [--level N] [--minutes M] [--seed S] "
                     "[--cannon C]\n");
        return 2;
    }
    if (!std::filesystem::exists(o.res + "/fish_config.ini") &&
        !std::filesystem::exists(o.res + "/fish_config.ini.vrxk")) {
        std::fprintf(stderr,
                     "task_level_run: %s: no fish_config.ini (build fish_resources first)\n",
                     o.res.c_str());
        return 1;
    }
    engine::setMinLogLevel(engine::LogLevel::Error);
    // A fixed device clock: the day's big-fish budget and the generator's
    // first seed come from it, so the same seed gives the same table on any day.
    engine::ScopedTestClock clock(1700000000);
    fishtest::TempDir dir;
    dir.write("task.conf", tasktest::AllTasksConf(o.level));
    auto& files = engine::FileUtils::getInstance();
    files.setSearchPaths({dir.path(), o.res});
    files.setWritablePath(dir.path());
    engine::UserDefault::resetInstance(dir.file("UserDefault.sqlite"));

    ServerConfig::share()->loadcfg(true);
    g_GlobalUnits.loadLockInfo();
    g_GlobalUnits.m_cbToll = static_cast<uint8_t>(o.level);
    FishConfInfo::InitConfInfo(o.level);
    FishesManageServer::SetFixedSeed(o.seed);
    FishesManageServer* server = FishesManageServer::share(true);
    tasktest::TaskLevelRun run(server);
    LevelSession::Options start;
    start.prepare = LevelSession::Prepare::LoadConfig;
    std::optional<LevelSession> level;
    level.emplace(*server, o.level, &run, &run, start);
    UserScoreStatus& s = *server->GetUserScoreStatus();
    s.lUserScore = 1000000000LL;
    s.lUserPearl = 100000;
    s.wLockCannon = static_cast<uint16_t>(std::max(o.cannon, static_cast<int>(s.wLockCannon)));
    s.wCannon = static_cast<uint16_t>(o.cannon);

    const long long coins = s.lUserScore;
    run.Run(o.minutes * 60 * 40);
    char title[160];
    std::snprintf(title, sizeof title, "level %d, %d minutes, seed %ld, cannon %d, content %s",
                  o.level, o.minutes, o.seed, o.cannon, o.res.c_str());
    run.Print(stdout, title);
    const long long bet = run.Shots() * o.cannon;
    std::printf("coins bet %lld, coins after the level %+lld\n", bet, s.lUserScore - coins);

    level.reset();
    FishesManageServer::purge();
    engine::UserDefault::resetInstance();
    return 0;
}
