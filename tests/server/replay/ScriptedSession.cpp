/*
 * Plays a fixed session against the server and can record it for later replay. The process is
 * first pointed at the given content and an emptied store, then clock and seed are fixed, and one
 * level runs frame by frame with scripted cannon changes, a skill, shots and nets. A small sink
 * stands in for the level screen and answers the server's player record. Server, settings and
 * clock are process-wide, so sessions must run one after another.
 */
#include "ScriptedSession.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "Classes/core/CMD_Fish.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/game/LevelSession.h"
#include "Classes/server/replay/SessionRecorder.h"
#include "Classes/server/replay/SessionReplayer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"

namespace fs = std::filesystem;
using namespace FishSpace;

namespace fishtest {

namespace {

// Everything under store is deleted, so that no player saved by an earlier run shapes this one.
// The directory must exist again before UserDefault opens its database in it.
void PointProcessAt(const std::string& content, const std::string& store) {
    std::error_code ec;
    fs::remove_all(store, ec);
    fs::create_directories(store, ec);
    engine::setMinLogLevel(engine::LogLevel::Error);
    auto& files = engine::FileUtils::getInstance();
    files.setSearchPaths({content});
    files.setWritablePath(store + "/");
    engine::UserDefault::resetInstance(store + "/UserDefault.sqlite");
    SessionReplayer::ResetProcessState();
}

// The level screen's side as far as the rules see it: it answers the player
// record with the cannon it shows.
class ScriptSink final : public DataSink {
public:
    explicit ScriptSink(FishesManageServer& server) : m_server(server) {}
    void onDataEvent(unsigned short sub, const void* data, unsigned short size) override {
        // The size test guards the copy below; other notifications get no answer.
        if (sub != SUB_S_USER_INFO || size != sizeof(CMD_S_UserInfo)) return;
        CMD_S_UserInfo info;
        std::memcpy(&info, data, sizeof info);
        CMD_C_ChangeCannon change{0, info.wCannon, 0};
        m_server.OnGameNetMessage(SUB_C_CHANGE_CANNON, &change, sizeof change, 0);
    }
    void onScoreEvent(ChangeScore*) override {}
    void sendData(unsigned short sub) override { m_server.OnGameNetMessage(sub, nullptr, 0, 0); }
    void sendData(unsigned short sub, const void* data, unsigned short size) override {
        m_server.OnGameNetMessage(sub, data, size, 0);
    }

private:
    FishesManageServer& m_server;
};

}  // namespace

// Either form of toll.conf marks the content as present. An empty result means there is none, and
// callers must test for it before playing.
std::string ShippedContentDir() {
    const fs::path ehd = fs::path(FISH_RESOURCES_OUT) / "EHD";
    std::error_code ec;
    return fs::exists(ehd / "toll.conf", ec) || fs::exists(ehd / "toll.conf.vrxk", ec)
               ? ehd.string()
               : std::string();
}

void PrepareReplay(const std::string& content, const std::string& store) {
    PointProcessAt(content, store);
}

bool PlayScriptedSession(const ScriptedSession& s, const std::string& recordPath,
                         std::string& error) {
    PointProcessAt(s.content, s.store);
    engine::ScopedTestClock clock(s.clockSeconds);
    FishesManageServer::SetFixedSeed(s.seed);
    SessionRecorder recorder;
    // An empty recordPath plays without recording. A recorder that cannot start is the one case
    // that returns false, with the reason in error.
    if (!recordPath.empty() && !recorder.start(recordPath, s.seed, error)) return false;

    // The logo screen's start-up, then the loading screen's, then the level.
    FishesManageServer* server = FishesManageServer::share(true);
    g_GlobalUnits.loadLockInfo("lock.ini");
    g_GlobalUnits.m_cbToll = 1;
    FishConfInfo::InitConfInfo(1);
    // Declared before the level, which holds a pointer to it, so the sink is destroyed after the
    // level.
    ScriptSink sink(*server);
    {
        LevelSession::Options options;
        options.prepare = LevelSession::Prepare::LoadConfig;
        LevelSession level(*server, 1, nullptr, &sink, options);
        uint16_t bullet = 0;
        const uint16_t cannons[] = {1, 2, 5, 2};
        for (int frame = 1; frame <= s.frames; ++frame) {
            // Whole seconds from integer division: frames 1 to 39 add 0, frame 40 adds 1, frame 80
            // adds 2. Time thus depends on the frame number and not on how fast the run goes.
            clock->setSeconds(s.clockSeconds + frame / 40);
            server->Update(0);
            if (frame % 300 == 0) {
                // Frame 300 picks index 1, multiple 2; frame 600 picks 5, frame 900 picks 2 and
                // frame 1200 wraps round to 1.
                CMD_C_ChangeCannon change{0, cannons[(frame / 300) % 4], 0};
                server->OnGameNetMessage(SUB_C_CHANGE_CANNON, &change, sizeof change, 0);
            }
            if (frame == 500) {
                CMD_C_Skill skill{3};
                server->OnGameNetMessage(SUB_C_SKILL, &skill, sizeof skill, 0);
            }
            if (frame % 6 != 0) continue;
            CMD_C_Shot shot{};
            shot.wBulletID = ++bullet;
            // The multiple is read afresh for each shot, because the server refuses one that
            // differs from the current cannon.
            shot.wShotMulity = server->getRealCannon();
            shot.fAngle = 0.1f * static_cast<float>(frame % 13);
            shot.fPosX = 568.f;
            shot.fPosY = 40.f;
            // A refused shot has no net to open. Its bullet number is skipped, not used again.
            if (server->OnGameNetMessage(SUB_C_SHOT, &shot, sizeof shot, 0) != 1) continue;
            CMD_C_Impact impact{};
            impact.wBulletID = bullet;
            const auto& live = server->getVCFish();
            for (auto it = live.rbegin(); it != live.rend() && impact.wFishCount < 3; ++it) {
                impact.fish[impact.wFishCount].iFishID = (*it)->m_iFishID;
                impact.fish[impact.wFishCount].iMemberIndex = (*it)->m_iMemberIndex;
                ++impact.wFishCount;
            }
            // Only the filled fish entries are sent. With no live fish the net goes out empty,
            // which still retires the shot.
            server->OnGameNetMessage(
                SUB_C_IMPACT, &impact,
                static_cast<unsigned short>(CMD_C_Impact::sizeFor(impact.wFishCount)), 0);
        }
    }
    // The level's block has closed by now, so its ending falls before the recording is finished,
    // and the server is purged last.
    recorder.finish();
    FishesManageServer::purge();
    return true;
}

}  // namespace fishtest
