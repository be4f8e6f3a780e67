// Resident memory over ten level changes in a row on the shipped content:
// levels 1, 2, ... 6, 1, 2, ... each loaded as the loading screen loads it
// (its fish sheets and the level's own sheets onto their pictures), played
// for 3 s with the bot's taps, then left for an empty scene (the start
// screen's stand-in) before the next one loads. After each change it prints
// the process's resident set (VmRSS) and the pictures left in the texture
// cache.
//
//   level_changes_rss            the game as built: leaving empties the caches
//   level_changes_rss --keep     the caches are kept when a level is left
//
// Run each in its own process: resident memory only ever grows within one.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/common/SoundUtil.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishWorld.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/view/level/LevelAutoplay.h"
#include "Classes/view/level/TollViewLayer.h"
#include "bench/support/LevelStartup.h"
#include "engine/core/Core.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"

namespace {

constexpr int kChanges = 10;
constexpr int kLevels = 6;
constexpr float kFrame = 1.f / 60.f;
constexpr int kPlayFrames = 180;

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance().stepFrame(kFrame);
}

}  // namespace

int main(int argc, char** argv) {
    const bool keep = argc > 1 && std::strcmp(argv[1], "--keep") == 0;
    TollViewLayer::setDropCachesOnExit(!keep);
    engine::setLogSink([](engine::LogLevel, const std::string&) {});  // quiet

    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "level_changes_rss_data";
    const std::string root = std::string(FISH_RESOURCES_OUT) + "/EHD";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    auto& files = engine::FileUtils::getInstance();
    files.setSearchPaths({root, root + "/imgs", root + "/partical"});
    files.setWritablePath(data.string());
    engine::UserDefault::resetInstance((data / "UserDefault.sqlite").string());
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    FishSpace::FishesManageServer::SetFixedSeed(11);
    ServerConfig::share()->loadcfg(true);
    EveryTaskHelper::share()->initCfg();
    EveryTaskHelper::LoadLocalLockScene();
    auto* server = FishSpace::FishesManageServer::share(true);
    server->setMode(FishSpace::FishesManageServer::kModeStarted);
    server->Init(nullptr, nullptr);
    server->loadCfg();
    SoundUtil::sharedEngine();
    srand48(11);

    std::printf("caches %s on leaving a level\n", keep ? "kept" : "emptied");
    std::printf("change level resident_kb textures_cached\n");
    std::printf("0 - %ld %zu\n", residentKb(),
                engine::TextureCache::getInstance().getTextureCount());
    director.runWithScene(engine::Scene::create());
    frames(1);
    LevelAutoplay bot(7);
    double t = 0;
    for (int change = 1; change <= kChanges; ++change) {
        const int toll = (change - 1) % kLevels + 1;
        fishbench::loadLevelSheets(toll);
        engine::Scene* scene = engine::Scene::create();
        TollViewLayer* level = TollViewLayer::create(scene);
        director.replaceScene(scene);
        frames(1);
        server->GetUserScoreStatus()->lUserScore = 100000000;  // the bot never runs dry
        GameViewLayer::setScore(100000000);
        for (int i = 0; i < kPlayFrames; ++i) {
            t += kFrame;
            bot.step(level, t);
            frames(1);
        }
        // Leave for the start screen's stand-in: the level exits and goes.
        director.replaceScene(engine::Scene::create());
        frames(2);
        std::printf("%d %d %ld %zu\n", change, toll, residentKb(),
                    engine::TextureCache::getInstance().getTextureCount());
    }
    director.reset();
    FishSpace::FishesManageServer::purge();
    std::filesystem::remove_all(data);
    return 0;
}
