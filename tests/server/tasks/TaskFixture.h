// Fixture of the task tests: a fresh store and search path in a temporary
// folder, a fixed clock and seed, small content written by the test (task
// paths 90..93, ordinary paths 1..4, a catalogue of types 1..27, one level
// of ten minutes), a configuration whose pump, pools and [TASK] values each
// test may change, and a recording view attached to a fresh server.
//
// Defaults: the pump takes everything (P = 0), so no first-stage draw and no
// ordinary kill succeeds and every finish comes from the task's own rule;
// NoneFrame 0; cannon 10 of 100 unlocked; 10000 coins, 100 pearls.
#pragma once

#include <gtest/gtest.h>
#include "support/ImpactBytes.h"
#include "support/MarySection.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishWorld.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/game/LevelSession.h"
#include "Classes/server/tasks/TaskManage.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

namespace tasktest {

using namespace FishSpace;

// Every notification and score event, byte for byte.
class RecordingView : public FishCallback, public DataSink {
public:
    struct Event {
        unsigned short sub;
        std::vector<unsigned char> bytes;
    };
    std::vector<Event> events;
    std::vector<ChangeScore> scores;
    std::function<void(unsigned short, const void*, unsigned short)> onEvent;

    void onDataEvent(unsigned short sub, const void* data, unsigned short size) override {
        const auto* p = static_cast<const unsigned char*>(data);
        events.push_back({sub, std::vector<unsigned char>(p, p + size)});
        if (onEvent) onEvent(sub, data, size);
    }
    void onScoreEvent(ChangeScore* score) override { scores.push_back(*score); }
    void sendData(unsigned short) override {}
    void sendData(unsigned short, const void*, unsigned short) override {}
    void createFish(FishBase*, bool) override {}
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

    std::vector<Event> of(unsigned short sub) const {
        std::vector<Event> out;
        for (const Event& e : events) {
            if (e.sub == sub) out.push_back(e);
        }
        return out;
    }
    // The sub-commands in the order they were sent, shot echoes (102) left out.
    std::vector<unsigned short> subs() const {
        std::vector<unsigned short> out;
        for (const Event& e : events) {
            if (e.sub != SUB_S_SHOT) out.push_back(e.sub);
        }
        return out;
    }
    // The bytes of the first event with that sub-command (a failure and no
    // bytes when there is none).
    std::vector<unsigned char> first(unsigned short sub) const {
        for (const Event& e : events) {
            if (e.sub == sub) return e.bytes;
        }
        ADD_FAILURE() << "no notification " << sub;
        return {};
    }
    void clear() {
        events.clear();
        scores.clear();
    }
};

template <typename T>
T Read(const std::vector<unsigned char>& bytes) {
    T out{};
    if (!bytes.empty()) std::memcpy(&out, bytes.data(), std::min(sizeof(T), bytes.size()));
    return out;
}

template <typename T>
std::vector<unsigned char> Bytes(const T& record) {
    const auto* p = reinterpret_cast<const unsigned char*>(&record);
    return std::vector<unsigned char>(p, p + sizeof(T));
}

// Multiples of the fixture catalogue ("LIFE_GOLD_VALUE"; "a,b" is a range).
struct CatalogueEntry {
    int type;
    const char* life;
};
inline const std::vector<CatalogueEntry>& Catalogue() {
    static const std::vector<CatalogueEntry> entries = {
        {1, "1"},   {2, "2"},   {3, "3"},    {4, "4"},       {5, "5"},        {6, "10"},
        {7, "12"},  {8, "15"},  {9, "18"},   {10, "20"},     {11, "25"},      {12, "30"},
        {13, "35"}, {14, "40"}, {15, "10"},  {16, "12"},     {17, "20"},      {20, "1"},
        {21, "50"}, {22, "80"}, {23, "100"}, {24, "40,400"}, {25, "100,200"}, {26, "300"},
        {27, "30"}, {28, "2"},  {29, "1"},
    };
    return entries;
}

class TaskTest : public ::testing::Test {
protected:
    static constexpr long kStartSeconds = 1700000000;
    static constexpr int kToll = 1;
    static constexpr uint16_t kCannon = 10;

    void SetUp() override {
        auto& files = engine::FileUtils::getInstance();
        m_savedPaths = files.getSearchPaths();
        files.setSearchPaths({m_dir.path()});
        files.setWritablePath(m_dir.path());
        engine::UserDefault::resetInstance(m_dir.file("UserDefault.sqlite"));
        ClearTables();

        m_dir.write("fish_config.ini", Config());
        m_dir.write("task.conf", TaskConf());
        ServerConfig::share()->loadcfg(true);
        g_GlobalUnits.setLockInfo({{1, 0, 0, 0, 0, 0},
                                   {10, 0, 0, 100, 0, 0},
                                   {100, 0, 0, 500, 0, 0},
                                   {1000, 0, 0, 5000, 0, 0}},
                                  {{1, 0, 1, 0}});
        EveryTaskHelper::m_vcLockScene.clear();
        g_GlobalUnits.m_cbToll = kToll;
        WriteContent();
        FishConfInfo::InitConfInfo(kToll);
        FishesManageServer::SetFixedSeed(Seed());

        m_server = FishesManageServer::share(true);
        LevelSession::Options start;
        start.prepare = LevelSession::Prepare::LoadConfig;
        start.sitDown = false;
        m_level.emplace(*m_server, kToll, &m_view, &m_view, start);
        SetRecord(10000, 100, kCannon, 100);
        m_tasks = m_server->GetTaskManage();
        m_contral = m_server->GetFishContral();
        // The pools live in the configuration singleton and outlast a test.
        for (int64_t& balance : m_contral->GetHouse()->lHouse) balance = 0;
    }

    void TearDown() override {
        m_level.reset();
        FishesManageServer::purge();
        FishesManageServer::SetFixedSeed(std::nullopt);
        ClearTables();
        g_GlobalUnits.m_cbToll = 0;
        g_GlobalUnits.clearLockInfo();
        engine::FileUtils::getInstance().setSearchPaths(m_savedPaths);
        engine::UserDefault::resetInstance();
    }

    // --- what a test may change --------------------------------------------------
    virtual std::string TaskConf() const { return "[1]\nopen=\n"; }
    // Percent values of [CONFIG] SysPump and the four pool shares.
    virtual std::string Pumps() const {
        return "[HOUSE]\nManyFishPump=0\nDoublePump=0\nBombPump=0\nMaryPump=0\nInit=0,0,0,0\n";
    }
    virtual int SysPump() const { return 100; }
    virtual std::string TaskSection() const {
        return "[TASK]\nNoneFrame=0\nNetWaitFrame=100\nSpecialFishNoticeTime=1\nBossInterval=0\n"
               "ScopeBombThreshold=30\nDoubleThreshold=60\nMaryThreshold=60\n";
    }
    virtual std::string BigFish() const {
        return "[BIGFISH]\nInitOpenScope=100,200\nNextScopeMulity=2\nInitCLean=0\n"
               "AddRateMulity=0\nBigFishLife=500\nDayLimit=1000,1000\n";
    }
    virtual int TaskPathPoints() const { return 80; }
    virtual int LevelSeconds() const { return 600; }
    virtual long Seed() const { return 4242; }

    std::string Config() const {
        return "[CONFIG]\nSysPump=" + std::to_string(SysPump()) +
               "\nBigPump=0\nPearlRate=10\nPearlPump1000=0\nPearlPump10000=0\nLowSend=0\n"
               "InitScore=10000\nInitPearl=100\nCompareLockCannon=100\n"
               "[SKILL]\nTime1=10\nPearl1=5\nTime2=10\nPearl2=0\nTime3=10\nPearl3=5\n"
               "Time4=10\nPearl4=7\nTime5=10\nPearl5=20\n"
               "[JINCHAN]\nfish_type=1,2,3,4,5,6,7,8\nwin_rate=5,5,5,5,20,20,20,20\n" +
               Pumps() + BigFish() + TaskSection() + fishtest::kMarySection;
    }

    static void ClearTables() {
        FishTrack::ClearAllTrackData();
        FishScript::ClearAllScriptData();
        FishLineup::ClearAllLineupData();
        FishRandSwatch::ClearAllSwatchData();
        FishTollGate::ClearAllTollGateData();
        FishConfInfo::reset();
        FishConfInfo::m_iToll = 0;
    }

    void WriteContent() {
        for (int id = 1; id <= 4; ++id) AddTrack(TRACK_TYPE_BIG, id, 4000);
        for (int id = 90; id <= 93; ++id) AddTrack(TRACK_TYPE_MONSTER, id, TaskPathPoints());
        std::string conf;
        for (const CatalogueEntry& e : Catalogue()) {
            const std::string t = std::to_string(e.type);
            conf += "[" + t + "]\nPLIST_NAME=f" + t + ".plist\nPOINT_INFO=0,0,10|0,5,10\n" +
                    "LIFE_GOLD_VALUE=" + e.life + "\nFRAME_PREFIX=f" + t + "\n";
        }
        m_dir.write("toll1_fish.conf", conf);
        TollGateInfo info;
        info.m_iBackID[0] = 1;
        info.m_iBackNum = 1;
        info.m_iConTime = LevelSeconds();
        FishTollGate::m_mapTollGate[kToll] = info;
    }

    static void AddTrack(TrackType type, int id, int count) {
        VectorTrackInfo info;
        for (int i = 0; i < count; ++i) {
            info.m_vcTrackPoint.push_back(TrackPoint{100 + i % 900, 100 + 10 * id, 90.0, 0});
        }
        FishTrack::AddTrack(type, id, info);
    }

    // --- driving the server ------------------------------------------------------
    void SetRecord(long long coins, uint16_t lockCannon, uint16_t cannon, long long pearls) {
        UserScoreStatus& s = *m_server->GetUserScoreStatus();
        s.lUserScore = coins;
        s.wLockCannon = lockCannon;
        s.wCannon = cannon;
        s.lUserPearl = pearls;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_server->Update(0);
    }
    // A swimming ordinary fish with a fresh id (from 1000 up), offered to the
    // task events as the swatches offer theirs when bOffer.
    FishBase* Spawn(int type, bool bOffer = false) {
        const int id = m_nextFishId++;
        FishBase* f = m_server->CreateSingleTrackFish(type, true, id, 1 + id % 4, 0, 0, 0, 0);
        if (f != nullptr && bOffer) m_tasks->AtvTaskFish(f);
        return f;
    }
    int Request(unsigned short sub, const void* data, unsigned short size) {
        return m_server->OnGameNetMessage(sub, data, size, 0);
    }
    // Request 101 at the current cannon; true when accepted.
    bool Shoot(uint16_t bullet) {
        CMD_C_Shot shot{};
        shot.wBulletID = bullet;
        shot.wShotMulity = m_server->getRealCannon();
        return Request(SUB_C_SHOT, &shot, sizeof(shot)) == 1;
    }
    static std::vector<unsigned char> Impact(uint16_t bullet,
                                             const std::vector<std::pair<int, int>>& fish,
                                             uint8_t scopeBomb = 0) {
        return fishtest::impactBytes(bullet, fish, scopeBomb);
    }
    int Hit(uint16_t bullet, const std::vector<std::pair<int, int>>& fish, uint8_t scopeBomb = 0) {
        const std::vector<unsigned char> bytes = Impact(bullet, fish, scopeBomb);
        return Request(SUB_C_IMPACT, bytes.data(), static_cast<unsigned short>(bytes.size()));
    }
    // Shot and net in one: a fresh bullet number each time.
    int ShootAndHit(const std::vector<std::pair<int, int>>& fish, uint8_t scopeBomb = 0) {
        const uint16_t bullet = m_nextBullet++;
        if (!Shoot(bullet)) return -1;
        return Hit(bullet, fish, scopeBomb);
    }
    static std::pair<int, int> Key(const FishBase* f) { return {f->m_iFishID, f->m_iMemberIndex}; }

    // Frames until task t is active (at most `limit`); -1 when it never is.
    int RunUntilActive(uint8_t t, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (m_tasks->GetSlot(t).bActive) return i;
            m_server->Update(0);
        }
        return m_tasks->GetSlot(t).bActive ? limit : -1;
    }

    // Pool balance in thousandths of a coin.
    int64_t PoolMilli(uint8_t i) const { return m_contral->getHouseBalance(i); }
    void FillPool(uint8_t i, float coins) { m_contral->addHouse(coins, i); }
    int64_t Coins() const { return m_server->getRealScore(); }

    engine::ScopedTestClock m_clock{kStartSeconds};
    fishtest::TempDir m_dir;
    RecordingView m_view;
    FishesManageServer* m_server = nullptr;
    std::optional<LevelSession> m_level;  // opened in SetUp, left in TearDown
    TaskManage* m_tasks = nullptr;
    FishContral* m_contral = nullptr;
    int m_nextFishId = 1000;
    uint16_t m_nextBullet = 1;

private:
    std::vector<std::string> m_savedPaths;
};

// The finish / appear / time-up record as it must be on the wire.
inline CMD_S_TaskAppear TaskRecord(const RecordingView::Event& e) {
    EXPECT_EQ(e.bytes.size(), 52u);
    return Read<CMD_S_TaskAppear>(e.bytes);
}

// A task record built field by field (everything else zero), for byte
// comparisons with what the server sent.
inline CMD_S_TaskAppear MakeTaskRecord(uint8_t t, int32_t track, const uint8_t* types, int32_t win,
                                       uint16_t base) {
    CMD_S_TaskAppear r;
    std::memset(&r, 0, sizeof r);
    r.iTrackID = track;
    r.cbTaskID = t;
    if (types != nullptr) std::memcpy(r.cbFishType, types, sizeof r.cbFishType);
    r.lValue = win;
    r.wBulletMulity = base;
    return r;
}

// Notification 100 as the server must send it.
inline std::vector<unsigned char> DeadBytes(int32_t bullet, uint8_t dbl, int32_t win,
                                            const std::vector<std::pair<int, int>>& fish) {
    std::vector<unsigned char> out(CMD_S_FishDead::sizeFor(fish.size()), 0);
    const uint16_t count = static_cast<uint16_t>(fish.size());
    std::memcpy(&out[0], &bullet, 4);
    out[4] = dbl;
    std::memcpy(&out[8], &win, 4);
    std::memcpy(&out[12], &count, 2);
    for (size_t k = 0; k < fish.size(); ++k) {
        const int32_t id = fish[k].first;
        const int32_t member = fish[k].second;
        std::memcpy(&out[16 + 8 * k], &id, 4);
        std::memcpy(&out[20 + 8 * k], &member, 4);
    }
    return out;
}

}  // namespace tasktest
