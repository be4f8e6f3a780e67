// Level 1 on the shipped content, started as the logo and loading screens
// start it, for the level-screen benchmarks: a private store in `data`, the
// server with a fixed seed, the level's sheets loaded onto their pictures,
// the level screen running in its scene and plenty of coins.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishWorld.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/view/level/TollViewLayer.h"
#include "engine/core/Core.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace fishbench {

// Level `toll`'s catalogue and every sheet it draws with, each sheet onto the
// picture named after it, as the loading screen does.
inline void loadLevelSheets(int toll) {
    g_GlobalUnits.m_cbToll = static_cast<uint8_t>(toll);
    FishSpace::FishConfInfo::InitConfInfo(toll);
    auto addSheet = [](const std::string& plist) {
        const std::string png = plist.substr(0, plist.find('.')) + ".png";
        if (engine::Texture2D* t = engine::TextureCache::getInstance().addImage(png))
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist, t);
    };
    for (const auto& e : FishSpace::FishConfInfo::m_vcOneBigFishInfo) addSheet(e.m_szPlistName);
    for (const auto& e : FishSpace::FishConfInfo::m_vcOneSmallFishInfo) addSheet(e.m_szPlistName);
    for (const char* sheet : {"batch_frame_bullet.plist", "batch_frame_gold.plist",
                              "batch_frame_net.plist", "toll_component_frame.plist",
                              "toll_view_ui.plist", "gun_frame.plist", "wave_frame.plist"})
        addSheet(sheet);
}

inline TollViewLayer* startLevelOne(const std::filesystem::path& data,
                                    LevelServices services = {}) {
    const std::string root = std::string(FISH_RESOURCES_OUT) + "/EHD";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    auto& files = engine::FileUtils::getInstance();
    files.setSearchPaths({root, root + "/imgs", root + "/partical"});
    files.setWritablePath(data.string());
    engine::UserDefault::resetInstance((data / "UserDefault.sqlite").string());
    engine::Director::getInstance().reset();
    FishSpace::FishesManageServer::SetFixedSeed(11);
    ServerConfig::share()->loadcfg(true);
    EveryTaskHelper::share()->initCfg();
    EveryTaskHelper::LoadLocalLockScene();
    auto* server = FishSpace::FishesManageServer::share(true);
    server->setMode(FishSpace::FishesManageServer::kModeStarted);
    server->Init(nullptr, nullptr);
    server->loadCfg();
    loadLevelSheets(1);
    server->Init(nullptr, nullptr);
    server->loadCfg();
    engine::Scene* scene = engine::Scene::create();
    TollViewLayer* level = TollViewLayer::create(scene, std::move(services));
    engine::Director::getInstance().runWithScene(scene);
    engine::Director::getInstance().stepFrame(0.f);
    // Plenty of coins: the bot never runs dry during a benchmark.
    server->GetUserScoreStatus()->lUserScore = 100000000;
    GameViewLayer::setScore(100000000);
    return level;
}

// Undoes startLevelOne: the scenes, the server and the private store.
inline void endLevel(const std::filesystem::path& data) {
    engine::Director::getInstance().reset();
    FishSpace::FishesManageServer::purge();
    std::filesystem::remove_all(data);
}

}  // namespace fishbench
