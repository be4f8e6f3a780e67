// Fixture of the server tests: a fresh store and search path in a temporary
// folder, a fixed clock, small fixture content (configuration, ladder,
// paths, catalogue, level table) and a recording view attached to a fresh
// server whose first level is loaded.
#pragma once

#include <gtest/gtest.h>
#include "Classes/core/ServerRand.h"
#include "support/ImpactBytes.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishWorld.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/game/LevelSession.h"
#include "Classes/server/tasks/TaskManage.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"
#include "support/ViewStubs.h"

namespace fishtest {

// What the server tells the view, byte for byte.
class RecordingSink : public fishtest::FishCallbackStub, public fishtest::DataSinkStub {
public:
    // Holds a copy of the payload, so a test can compare it after the notification has returned.
    struct Event {
        unsigned short sub;
        std::vector<unsigned char> bytes;
    };
    std::vector<Event> events;
    std::vector<ChangeScore> scores;
    std::vector<std::pair<int, int>> created;  // (fish id, member)
    std::vector<std::pair<int, int>> freed;
    // Called for every notification (the view may answer with a request).
    std::function<void(unsigned short, const void*, unsigned short)> onEvent;

    // The event is recorded before onEvent runs. When the handler answers with a request, the
    // notifications that follow are therefore listed after the one that caused them. A null
    // pointer with size 0 gives an empty payload.
    void onDataEvent(unsigned short sub, const void* data, unsigned short size) override {
        const auto* p = static_cast<const unsigned char*>(data);
        events.push_back({sub, std::vector<unsigned char>(p, p + size)});
        if (onEvent) onEvent(sub, data, size);
    }
    void onScoreEvent(ChangeScore* score) override { scores.push_back(*score); }

    // Keeps the ids and not the pointer, so the entry can still be read once the server has let
    // the fish go.
    void createFish(FishSpace::FishBase* f, bool) override {
        created.emplace_back(f->m_iFishID, f->m_iMemberIndex);
    }
    void freeFish(FishSpace::FishBase* f) override {
        freed.emplace_back(f->m_iFishID, f->m_iMemberIndex);
    }

    // Events with one sub-command.
    std::vector<Event> of(unsigned short sub) const {
        // Returns copies in order of arrival, so a later clear() does not touch them. The result
        // is empty when nothing matches, so check the size before indexing.
        std::vector<Event> out;
        for (const Event& e : events) {
            if (e.sub == sub) out.push_back(e);
        }
        return out;
    }
    // Leaves created, freed and onEvent as they are; a test that compares those lists sees entries
    // from the start of the level.
    void clear() {
        events.clear();
        scores.clear();
    }
};

template <typename T>
std::vector<unsigned char> Bytes(const T& record) {
    // Copies the record as it lies in memory, padding included, so T has to be trivially copyable.
    const auto* p = reinterpret_cast<const unsigned char*>(&record);
    return std::vector<unsigned char>(p, p + sizeof(T));
}

template <typename T>
T Read(const std::vector<unsigned char>& bytes) {
    T out{};
    // A payload shorter than T leaves the rest zero and a longer one is cut off, so a test that
    // cares about the length must check bytes.size() itself.
    std::memcpy(&out, bytes.data(), std::min(sizeof(T), bytes.size()));
    return out;
}

// The configuration every server test starts from: pump 5 %, big fish from
// multiple 500, skills priced in pearls, no task open, the slot ring as shipped.
inline const char* kFixtureConfig =
    "[CONFIG]\nSysPump=5\nBigPump=10\nPearlRate=100\nLowSend=300\n"
    "Landed=100,200,300,400,500,600,700\nInitScore=1000\nInitPearl=100\nPayRate=50\n"
    "CompareLockCannon=100\n"
    "[SKILL]\nTime1=10\nPearl1=5\nTime2=10\nPearl2=0\nTime3=10\nPearl3=5\n"
    "Time4=10\nPearl4=5\nTime5=10\nPearl5=20\n"
    "[JINCHAN]\nfish_type=1,2,3,4,5,6,7,8\nwin_rate=10,10,10,10,10,10,10,10\n"
    "[HOUSE]\nManyFishPump=0\nDoublePump=0\nBombPump=0\nMaryPump=0\n"
    "[BIGFISH]\nInitOpenScope=100,200\nNextScopeMulity=2\nBigFishLife=500\n"
    "DayLimit=1000,2000,3000\n"
    "[TASK]\nNoneFrame=0\nNetWaitFrame=100\nSpecialFishNoticeTime=3\nBossInterval=10\n"
    "[MARY2]\nFishPosition=18,3,6,15,9,3,12,6,74,3,18,9,6,3,12,9,15,6,74,3\n"
    "FishType=3,6,9,12,15,18,74\nFishMulity=2,5,10,20,30,50,0,2600,2200,1800,1300,900,500,700\n"
    "FishMiniMulity=30\nFishRound=30\n";

class ServerTest : public ::testing::Test {
protected:
    static constexpr long kStartSeconds = 1700000000;
    static constexpr int kToll = 1;

    // The order matters: paths and store point into the temporary folder first, then the content
    // is written, then the configuration is loaded from it, and last the server is made and its
    // level opened.
    void SetUp() override {
        auto& files = engine::FileUtils::getInstance();
        m_savedPaths = files.getSearchPaths();
        files.setSearchPaths({m_dir.path()});
        files.setWritablePath(m_dir.path());
        engine::UserDefault::resetInstance(m_dir.file("UserDefault.sqlite"));
        // The world tables are static and outlive a test, so they are emptied here as well as in
        // TearDown.
        ClearTables();

        m_dir.write("fish_config.ini", kFixtureConfig);
        m_dir.write("task.conf", TaskConf());
        ServerConfig::share()->loadcfg(true);
        // The first number of a row in the first list is a cannon multiple, giving the ladder 1,
        // 10, 20, 100, 500, 1000. The second list holds scenes 1 to 3, and tests rely on there
        // being no scene 9.
        g_GlobalUnits.setLockInfo({{1, 0, 0, 0, 0, 0},
                                   {10, 0, 0, 100, 0, 0},
                                   {20, 0, 0, 200, 0, 0},
                                   {100, 0, 0, 500, 0, 0},
                                   {500, 0, 0, 1000, 0, 0},
                                   {1000, 0, 0, 5000, 0, 0}},
                                  {{1, 0, 1, 0}, {2, 50, 20, 0}, {3, 100, 100, 0}});
        // This list is static too; a scene unlocked by one test would otherwise still be unlocked
        // in the next.
        EveryTaskHelper::m_vcLockScene.clear();
        g_GlobalUnits.m_cbToll = kToll;
        WriteContent();
        FishSpace::FishConfInfo::InitConfInfo(kToll);
        // Set before share(true), so that the server starts from a known seed and its draws repeat
        // from run to run.
        FishSpace::FishesManageServer::SetFixedSeed(4242);

        m_server = FishSpace::FishesManageServer::share(true);
        FishSpace::LevelSession::Options start;
        start.prepare = FishSpace::LevelSession::Prepare::LoadConfig;
        // Without sitting down no SUB_S_USER_INFO is sent here, so a test that calls UserSitdown
        // itself can expect exactly one.
        start.sitDown = false;
        m_level.emplace(*m_server, kToll, &m_view, &m_view, start);
    }

    void TearDown() override {
        // The session refers to the server and leaves the level in its destructor, so it has to go
        // before purge() removes the server. Waiting for the member's own destruction would be too
        // late.
        m_level.reset();
        FishSpace::FishesManageServer::purge();
        FishSpace::FishesManageServer::SetFixedSeed(std::nullopt);
        ClearTables();
        g_GlobalUnits.m_cbToll = 0;
        g_GlobalUnits.clearLockInfo();
        engine::FileUtils::getInstance().setSearchPaths(m_savedPaths);
        // Moves the settings off the file in m_dir, which is deleted when the fixture is destroyed
        // after TearDown.
        engine::UserDefault::resetInstance();
    }

    // The level's task switches; the default opens nothing.
    virtual std::string TaskConf() const { return "[1]\nopen=\n"; }

    static void ClearTables() { FishSpace::ClearFishWorldData(); }

    // Straight paths 1..4 (big, 400 points) and task paths 90, 91 (10 points);
    // a catalogue with types 1 (multiple 2), 2 (multiple 300) and 3 (multiple
    // 5); level 1 with a 60 s period and backgrounds 1 and 2.
    void WriteContent() {
        for (int id = 1; id <= 4; ++id) AddTrack(FishSpace::TRACK_TYPE_BIG, id, 400);
        AddTrack(FishSpace::TRACK_TYPE_MONSTER, 90, 10);
        AddTrack(FishSpace::TRACK_TYPE_MONSTER, 91, 10);
        m_dir.write("toll1_fish.conf",
                    "[1]\nPLIST_NAME=f1.plist\nPOINT_INFO=0,0,10|0,5,10\nLIFE_GOLD_VALUE=2\n"
                    "FRAME_PREFIX=f1\n"
                    "[2]\nPLIST_NAME=f2.plist\nPOINT_INFO=0,0,10|0,5,10\nLIFE_GOLD_VALUE=300\n"
                    "FRAME_PREFIX=f2\n"
                    "[3]\nPLIST_NAME=f3.plist\nPOINT_INFO=0,0,10|0,5,10\nLIFE_GOLD_VALUE=5\n"
                    "FRAME_PREFIX=f3\n");
        FishSpace::TollGateInfo info;
        info.m_iBackID[0] = 1;
        info.m_iBackID[1] = 2;
        info.m_iBackNum = 2;
        // In seconds. A frame is 25 ms, so a period lasts 2400 frames.
        info.m_iConTime = 60;
        FishSpace::FishTollGate::m_mapTollGate[kToll] = info;
    }

    static void AddTrack(FishSpace::TrackType type, int id, int count) {
        FishSpace::VectorTrackInfo info;
        for (int i = 0; i < count; ++i) {
            // Consecutive points differ by 1 in the first value, and the second depends on the id:
            // path 3 lies at 130 and path 90 at 1000, so no two of the paths overlap.
            info.m_vcTrackPoint.push_back(FishSpace::TrackPoint{100 + i, 100 + 10 * id, 90.0, 0});
        }
        FishSpace::FishTrack::AddTrack(type, id, info);
    }

    // A swimming single fish with a known id.
    FishSpace::FishBase* Spawn(int fishId, int type, int track = 1) {
        return m_server->CreateSingleTrackFish(type, true, fishId, track, 0, 0, 0, 0);
    }

    // The player record as the tests want it.
    void SetRecord(long long coins, uint16_t lockCannon, uint16_t cannon, long long pearls = 100) {
        // Writes straight into the live record: nothing is saved and no message is sent. A test
        // that compares the stored line has to call WriteScore(1) first.
        UserScoreStatus& s = *m_server->GetUserScoreStatus();
        s.lUserScore = coins;
        s.wLockCannon = lockCannon;
        s.wCannon = cannon;
        s.lUserPearl = pearls;
    }

    int Request(unsigned short sub, const void* data, unsigned short size) {
        // Goes through the request table, so the size checks apply as they do for the view. A
        // result of 1 means the request was accepted, not that it changed anything.
        return m_server->OnGameNetMessage(sub, data, size, 0);
    }
    template <typename T>
    int Request(unsigned short sub, T& record) {
        // Sends the full sizeof(T). The parameter is a non-const reference, so the record must be
        // a named variable and not a temporary.
        return Request(sub, &record, static_cast<unsigned short>(sizeof(T)));
    }

    static CMD_C_Shot Shot(uint16_t bullet, uint16_t multiple) {
        CMD_C_Shot shot{};
        shot.wBulletID = bullet;
        shot.wShotMulity = multiple;
        shot.fAngle = 0.5f;
        shot.fPosX = 568.0f;
        shot.fPosY = 320.0f;
        return shot;
    }

    // An impact record for the fish (id, member index) pairs.
    static std::vector<unsigned char> Impact(uint16_t bullet,
                                             const std::vector<std::pair<int, int>>& fish,
                                             uint8_t scopeBomb = 0) {
        return fishtest::impactBytes(bullet, fish, scopeBomb);
    }
    int SendImpact(const std::vector<unsigned char>& bytes) {
        // The length is narrowed to 16 bits, so an impact record has to stay below 65536 bytes.
        return Request(SUB_C_IMPACT, bytes.data(), static_cast<unsigned short>(bytes.size()));
    }

    // The first seed from `from` on whose RandInt(0, 9999) draws satisfy `accept`.
    static long SeedWhere(const std::function<bool(const std::vector<int>&)>& accept, int draws,
                          long from = 1) {
        // The vector is refilled for each seed and handed to accept in drawing order.
        std::vector<int> r(static_cast<size_t>(draws));
        for (long seed = from; seed < from + 5000000; ++seed) {
            ServerSrand48(seed);
            for (int& v : r) v = RandInt(0, 9999);
            // The generator has already moved past the tested draws at this point, so the caller
            // must seed it again with the returned value before using them.
            if (accept(r)) return seed;
        }
        // ASSERT macros need a void function, so the failure is recorded this way and the search
        // returns its starting seed.
        ADD_FAILURE() << "no seed found";
        return from;
    }

    std::string StoredLine() const {
        char line[256] = {0};
        LocalDataUtil::GetUserScore(line, sizeof(line));
        return line;
    }

    engine::ScopedTestClock m_clock{kStartSeconds};
    TempDir m_dir;
    RecordingSink m_view;
    // Not owned here: share(true) hands it out and purge() ends it, so the pointer must not be
    // used after TearDown.
    FishSpace::FishesManageServer* m_server = nullptr;
    std::optional<FishSpace::LevelSession> m_level;  // opened in SetUp, left in TearDown

private:
    std::vector<std::string> m_savedPaths;
};

}  // namespace fishtest
