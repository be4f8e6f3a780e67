/*
 * Brings up the rules server in a fixed sequence and takes it down again. The constructor clears
 * the static tables, sets file paths, store and seed, loads the configuration, creates the server
 * and opens a level whose session reports to the counting view. Much of this state belongs to the
 * process rather than the object, so both ends of an instance's life go through clearTables.
 * Requests pass straight to the server's message handler.
 */
#include "apps/playbot/HeadlessGame.h"

#include "Classes/core/CMD_Fish.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishWorld.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/game/LevelSession.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace playbot {

using FishSpace::FishesManageServer;

// Each message counts as an event, and two kinds are counted separately as well. ScriptedPlayer
// takes the change in deadMessages around a net as its kills.
void CountingView::onDataEvent(unsigned short sub, const void*, unsigned short) {
    ++events;
    if (sub == SUB_S_FISH_DEAD) ++deadMessages;
    if (sub == SUB_S_SHOT) ++shotEchoes;
}

HeadlessGame::HeadlessGame(const HeadlessGameOptions& options) : m_options(options) {
    clearTables();
    auto& files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = options.overrideDirs;
    paths.push_back(options.contentDir);
    files.setSearchPaths(paths);
    files.setWritablePath(options.dataDir);
    // Paths, store and seed are set before any loading starts, because the configuration and the
    // player record are read during the steps that follow.
    engine::UserDefault::resetInstance(storePath());
    FishesManageServer::SetFixedSeed(options.fixedSeed ? std::optional<long>(options.seed)
                                                       : std::nullopt);

    // Logo screen: configuration, ladder and scene tables, scene locks, the
    // server (which loads and saves the player record), first loadCfg.
    ServerConfig::share()->loadcfg(true);
    EveryTaskHelper::share()->initCfg();
    EveryTaskHelper::LoadLocalLockScene();
    m_server = FishesManageServer::share(true);
    m_server->setMode(FishesManageServer::kModeStarted);
    m_server->Init(nullptr, nullptr);
    m_server->loadCfg();
    enterLevel(options.toll);
}

HeadlessGame::~HeadlessGame() {
    if (m_server != nullptr) {
        // The session was opened on this server, so it has to end before purge. Left to member
        // destruction it would end only after the destructor's body, with the server already gone.
        m_level.reset();
        FishesManageServer::purge();
    }
    // The seed is a static setting and would otherwise carry over to the next game in this
    // process.
    FishesManageServer::SetFixedSeed(std::nullopt);
    clearTables();
}

void HeadlessGame::enterLevel(int toll) {
    // Loading screen: reload the configuration, the level's catalogue, loadCfg.
    m_toll = toll;
    g_GlobalUnits.m_cbToll = static_cast<uint8_t>(toll);
    ServerConfig::share()->loadcfg(true);
    FishSpace::FishConfInfo::InitConfInfo(toll);
    // Level screen: attach, open the level, sit down (notification 112).
    FishSpace::LevelSession::Options start;
    start.prepare = FishSpace::LevelSession::Prepare::LoadConfig;
    m_level.emplace(*m_server, toll, &m_view, &m_view, start);
}

void HeadlessGame::changeLevel(int toll) {
    // Ends the old level before enterLevel reloads the tables. The emplace there would also
    // destroy the old session, but only after the new level's catalogue had been loaded.
    m_level.reset();
    enterLevel(toll);
}

int HeadlessGame::request(unsigned short sub, const void* data, unsigned short size) {
    return m_server->OnGameNetMessage(sub, data, size, 0);
}

std::string HeadlessGame::storePath() const {
    return m_options.dataDir + "/UserDefault.sqlite";
}

void HeadlessGame::clearTables() {
    FishSpace::FishTrack::ClearAllTrackData();
    FishSpace::FishScript::ClearAllScriptData();
    FishSpace::FishLineup::ClearAllLineupData();
    FishSpace::FishRandSwatch::ClearAllSwatchData();
    FishSpace::FishTollGate::ClearAllTollGateData();
    FishSpace::FishConfInfo::reset();
    FishSpace::FishConfInfo::m_iToll = 0;
    g_GlobalUnits.m_cbToll = 0;
    g_GlobalUnits.clearLockInfo();
    EveryTaskHelper::m_vcLockScene.clear();
    EveryTaskHelper::m_bInit = false;
}

}  // namespace playbot
