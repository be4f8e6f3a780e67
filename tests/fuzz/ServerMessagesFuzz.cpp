// Request sequences against a live server with a level running: any bytes
// for any request, shots and nets on the fish that swim, frames between them,
// and leaving and re-entering the level.
//
// Input: messages of [op][flags][size, 2 bytes little endian][payload: size
// bytes, cut at the end of the input]. op 0..28: request 100 + op with the
// payload as its record. op 0xE0..0xEF: a valid shot at the current cannon,
// then a net on up to op - 0xDF live fish picked by the payload bytes.
// op 0xF0..0xFF: (op - 0xEF) x 8 server frames. op 0xD0: leave the level and
// start it again. op 0xD1: a fresh server on the payload as the stored
// player record. op 0xD2: the payload as "fish_config.ini", reloaded, and
// the level restarted on it. Other ops are skipped. Flag bit 0: the view answers the
// next notification with the request in the payload's first byte (re-entry).
//
// Every input starts from the same state: the same record and accounts, a
// fixed seed, level 1 freshly started (op 0xD1 builds a fresh server).
#include <cstring>
#include <memory>

#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishWorld.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "FuzzSupport.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

using namespace FishSpace;

namespace {

constexpr int kToll = 1;
constexpr const char* kRecord = "200000|5000|500|1000|10|1|0|0";
constexpr const char* kAccumulate =
    "-50000000|0|0|0|0|2000|1500|100000|100000|100000|500000|0|1700000000|0|0|100000|500000";

class View : public FishCallback, public DataSink {
public:
    unsigned short answer = 0;  // request to send at the next notification (0: none)
    int depth = 0;
    volatile unsigned char sink = 0;

    void onDataEvent(unsigned short, const void* data, unsigned short size) override {
        // Every notification's bytes are readable to their end.
        if (size > 0) {
            FUZZ_ASSERT(data != nullptr);
            const auto* bytes = static_cast<const unsigned char*>(data);
            sink = static_cast<unsigned char>(sink + bytes[0] + bytes[size - 1]);
        }
        if (answer != 0 && depth < 4) {
            const unsigned short sub = answer;
            answer = 0;
            unsigned char record[64] = {0};
            ++depth;
            FishesManageServer::share(false)->OnGameNetMessage(sub, record, sizeof(record), 0);
            --depth;
        }
    }
    void onScoreEvent(ChangeScore* score) override { FUZZ_ASSERT(score != nullptr); }
    void sendData(unsigned short) override {}
    void sendData(unsigned short, const void*, unsigned short) override {}
    void createFish(FishBase* f, bool) override { FUZZ_ASSERT(f != nullptr); }
    void createFishGroup(FishGroup*) override {}
    void fire(FishPoint, float) override {}
    void changeCannon(unsigned short) override {}
    void flyOver(int, int) override {}
    int getCurrentFrame() override { return 0; }
    void freeFish(FishBase*) override {}
    void freeFishCallback(FishBase*) override {}
    void startTimer() override {}
    FishBase* findLockFish(FishPoint) override { return nullptr; }
    void flyCoin(FishPoint, int, long) override {}
    void addFixLayer() override {}
    void tideOver() override {}
};

View g_view;
std::string g_shippedConfig;
bool g_configChanged = false;

std::string taskConf() {
    // Every task kind open in level 1, with short times so they start soon.
    std::string text = "[1]\nopen=";
    for (int k = 0; k < 26; ++k) text += std::to_string(k) + (k < 25 ? "," : "\n");
    for (int k = 0; k < 26; ++k) {
        const std::string n = std::to_string(k);
        text += "time" + n + "=" + std::to_string(1 + k % 3) + "\nrate" + n + "=" +
                std::to_string(k % 2 == 0 ? 50 : 0) + "\nfish" + n + "=1,2,3,4,5\n";
    }
    return text;
}

void writeContent(fuzz::Sandbox& box) {
    std::string config;
    engine::FileUtils::getInstance().readFile(FISH_SOURCE_DIR "/Resources/EHD/fish_config.ini",
                                              config);
    box.write(ServerConfig::kConfigFile, config);
    g_shippedConfig = config;
    box.write(ServerConfig::kTaskFile, taskConf());
    box.write("lock.ini",
              "[CANNON]\nlock0=1,0,0,0,0,0\nlock1=10,0,0,0,0,100\nlock2=100,0,0,0,0,500\n"
              "lock3=1000,0,0,0,0,5000\n[SCENE]\ntoll1=0,1,0\ntoll2=50,10,0\n");
    std::string catalogue;
    for (int type = 1; type <= 27; ++type) {
        const int life = type < 20 ? 2 + type : 100 + type * 10;
        catalogue += "[" + std::to_string(type) +
                     "]\nPLIST_NAME=f.plist\n"
                     "POINT_INFO=0,0,20|10,0,20\nLIFE_GOLD_VALUE=" +
                     std::to_string(life) + "," + std::to_string(life + 5) +
                     "\nFRAME_PREFIX=f\nIF_BIG_FISH=" + (type >= 20 ? "1" : "0") + "\n";
    }
    box.write("toll1_fish.conf", catalogue);
}

void addTrack(TrackType type, int id, int count) {
    VectorTrackInfo info;
    for (int i = 0; i < count; ++i) {
        info.m_vcTrackPoint.push_back(TrackPoint{100 + 3 * i, 100 + 20 * id, 90.0, 0});
    }
    FishTrack::AddTrack(type, id, info);
}

void setUpWorld() {
    FishTrack::ClearAllTrackData();
    FishScript::ClearAllScriptData();
    FishLineup::ClearAllLineupData();
    FishRandSwatch::ClearAllSwatchData();
    FishTollGate::ClearAllTollGateData();
    for (int id = 1; id <= 6; ++id) addTrack(TRACK_TYPE_BIG, id, 300);
    for (int id = 7; id <= 9; ++id) addTrack(TRACK_TYPE_SMALL, id, 200);
    for (int id = 90; id <= 93; ++id) addTrack(TRACK_TYPE_MONSTER, id, 100);
    // A swatch with a fish every few frames and a group, and a short line-up.
    std::vector<FishInSwatch> swatch;
    for (int i = 0; i < 60; ++i) {
        FishInSwatch e;
        e.m_iIndex = i + 1;
        e.m_iFishType = i % 10 == 9 ? GROUP_FISH_TYPE : 1 + (i * 7) % 27;
        e.m_iFrame = 1 + 4 * i;
        e.m_iTrackID = e.m_iFishType == GROUP_FISH_TYPE ? 1 : 1 + i % 9;
        swatch.push_back(e);
    }
    FishRandSwatch::m_mapVCFishInSwatch[1] = swatch;
    std::vector<ScriptFrame> script;
    for (int i = 0; i < 5; ++i) {
        ScriptFrame f;
        f.m_bBigTrack = true;
        f.m_iFrame = 1 + i;
        f.m_iTrackID = 1 + i;
        f.m_iFishType = 1 + i;
        script.push_back(f);
    }
    FishScript::m_mapVcScriptFrame[1] = script;
    LineupInfo window;
    window.m_iStartFrame = 150;
    window.m_iEndFrame = 200;
    window.m_vcFishInLineup.push_back(FishInLineup{1, 0});
    FishLineup::m_mapVCFishInLineup[1] = {window};
    TollGateInfo gate;
    gate.m_iBackID[0] = 1;
    gate.m_iBackID[1] = 2;
    gate.m_iBackNum = 2;
    gate.m_iConTime = 8;
    FishTollGate::m_mapTollGate[kToll] = gate;
}

FishesManageServer* startServer(const std::string& record) {
    FishesManageServer::purge();
    FishConfInfo::reset();
    FishConfInfo::m_iToll = 0;
    EveryTaskHelper::m_vcLockScene.clear();
    g_GlobalUnits.clearLockInfo();
    // The same stored state for every input.
    LocalDataUtil::SaveUserScore(record);
    LocalDataUtil::setAccumulate("");
    ServerConfig::share()->loadcfg(true);
    g_GlobalUnits.loadLockInfo("lock.ini");
    g_GlobalUnits.m_cbToll = kToll;
    setUpWorld();
    FishConfInfo::InitConfInfo(kToll);
    FishesManageServer::SetFixedSeed(4242);

    FishesManageServer* server = FishesManageServer::share(true);
    server->setMode(FishesManageServer::kModeStarted);
    server->Init(nullptr, nullptr);
    server->loadCfg();
    server->setMode(FishesManageServer::kModeLevel);
    server->Init(&g_view, &g_view);
    server->ShowStartNextTollGateID(kToll, 1, 1, 0, 1, true);
    server->UserSitdown(0);
    return server;
}

int request(FishesManageServer* server, unsigned short sub, const std::vector<uint8_t>& bytes) {
    // Exactly the payload (writable, as a shot refusal writes into it).
    std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() + 1]);
    if (!bytes.empty()) std::memcpy(exact.get(), bytes.data(), bytes.size());
    return server->OnGameNetMessage(sub, bytes.empty() ? nullptr : exact.get(),
                                    static_cast<unsigned short>(bytes.size()), 0);
}

void shootAt(FishesManageServer* server, uint16_t bullet, std::size_t count,
             const std::vector<uint8_t>& picks) {
    CMD_C_Shot shot{};
    shot.wBulletID = bullet;
    shot.wShotMulity = server->getRealCannon();
    shot.fAngle = 0.3f;
    shot.fPosX = 568.0f;
    shot.fPosY = 100.0f;
    server->OnGameNetMessage(SUB_C_SHOT, &shot, sizeof(shot), 0);

    const std::vector<FishBase*>& live = server->getVCFish();
    std::vector<uint8_t> impact(CMD_C_Impact::kHeaderSize, 0);
    uint16_t n = 0;
    for (std::size_t k = 0; k < count && !live.empty(); ++k) {
        const FishBase* fish = live[(k < picks.size() ? picks[k] : k) % live.size()];
        const int32_t key[2] = {fish->m_iFishID, fish->m_iMemberIndex};
        const auto* p = reinterpret_cast<const uint8_t*>(key);
        impact.insert(impact.end(), p, p + sizeof(key));
        ++n;
    }
    std::memcpy(&impact[0], &bullet, 2);
    std::memcpy(&impact[2], &n, 2);
    impact[4] = picks.empty() ? 0 : picks[0] & 1;
    request(server, SUB_C_IMPACT, impact);
}

// The level restarted on the same record, accounts and seed (much cheaper
// than a fresh server, whose loads dominate otherwise).
FishesManageServer* restartLevel(FishesManageServer* server) {
    server->UserLeavel(0);
    UserScoreStatus& record = *server->GetUserScoreStatus();
    record = UserScoreStatus{};
    CharToUserScore(record, kRecord);
    server->GetFishContral()->CharToAccumulate(kAccumulate);
    server->setMode(FishesManageServer::kModeStarted);
    server->Init(nullptr, nullptr);
    server->loadCfg();
    server->setMode(FishesManageServer::kModeLevel);
    server->Init(&g_view, &g_view);
    server->ShowStartNextTollGateID(kToll, 1, 1, 0, 1, true);
    server->UserSitdown(0);
    return server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    static engine::ScopedTestClock clock(0);
    clock->setSeconds(1700000000);
    fuzz::Sandbox& box = fuzz::Sandbox::get();
    static FishesManageServer* server = [&box] {
        box.useStore();
        writeContent(box);
        return startServer(kRecord);
    }();
    if (g_configChanged) {
        fuzz::Sandbox::get().write(ServerConfig::kConfigFile, g_shippedConfig);
        ServerConfig::share()->loadcfg(true);
        g_configChanged = false;
    }
    restartLevel(server);
    uint16_t bullet = 0;
    std::size_t at = 0;
    int frames = 0;
    while (at + 4 <= size && frames < 4000) {
        const uint8_t op = data[at];
        const uint8_t flags = data[at + 1];
        const std::size_t want = data[at + 2] | (static_cast<std::size_t>(data[at + 3]) << 8);
        at += 4;
        const std::size_t take = std::min(want, size - at);
        const std::vector<uint8_t> payload(data + at, data + at + take);
        at += take;
        g_view.answer = (flags & 1) != 0 && !payload.empty() ? 100 + payload[0] % 29 : 0;

        if (op <= 28) {
            const int result = request(server, static_cast<unsigned short>(100 + op), payload);
            FUZZ_ASSERT(result == 0 || result == 1);
        } else if (op >= 0xE0 && op <= 0xEF) {
            shootAt(server, ++bullet, op - 0xDF, payload);
        } else if (op >= 0xF0) {
            const int n = (op - 0xEF) * 8;
            for (int f = 0; f < n; ++f) server->Update(0);
            frames += n;
        } else if (op == 0xD2) {
            // The payload as the configuration, reloaded under the running level.
            fuzz::Sandbox::get().write(ServerConfig::kConfigFile,
                                       std::string(payload.begin(), payload.end()));
            ServerConfig::share()->loadcfg(true);
            g_configChanged = true;
            restartLevel(server);
        } else if (op == 0xD1) {
            server->UserLeavel(0);
            server = startServer(std::string(payload.begin(), payload.end()));
        } else if (op == 0xD0) {
            server->UserLeavel(0);
            server->Init(&g_view, &g_view);
            server->ShowStartNextTollGateID(kToll, 1, 1, 0, 1, true);
            server->UserSitdown(0);
        }
        clock->advanceMilliseconds(25);
    }
    g_view.answer = 0;
    return 0;
}
