// Server benchmarks: the headless server plays a level with about 300 live
// fish while a scripted player fires every 250 ms (10 frames) and nets the
// three newest fish. Reports server frames per second on one core, the cost
// of one shot and its net, and heap allocations per frame after warm-up.
#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishWorld.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/game/LevelSession.h"
#include "bench/support/AllocationCount.h"
#include "bench/support/SteadyLevel.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"
#include "support/ViewStubs.h"

namespace {

using namespace FishSpace;

constexpr int kFramesPerShot = 10;  // 250 ms

// The steady level, configured with a 5 % pump and no task open.
void WriteLevel(const fishtest::TempDir& dir) {
    fishbench::WriteSteadyLevel(dir);
    dir.write("fish_config.ini",
              "[CONFIG]\nSysPump=5\nBigPump=10\nPearlRate=100\nInitScore=1000\n"
              "[JINCHAN]\nfish_type=1,2,3,4,5,6,7,8\nwin_rate=10,10,10,10,10,10,10,10\n"
              "[BIGFISH]\nInitOpenScope=100,200\nNextScopeMulity=2\nBigFishLife=500\n"
              "DayLimit=1000,2000,3000\n[TASK]\nNoneFrame=10\n");
    dir.write("task.conf", "[1]\nopen=\n");
}

// A view that only counts what it is told.
class CountingView : public fishtest::FishCallbackStub, public fishtest::DataSinkStub {
public:
    long long created = 0, freed = 0, events = 0, dead = 0;
    void createFish(FishBase*, bool) override { ++created; }
    void freeFish(FishBase*) override { ++freed; }
    void onDataEvent(unsigned short sub, const void*, unsigned short) override {
        ++events;
        if (sub == SUB_S_FISH_DEAD) ++dead;
    }
};

// The level set up once per benchmark: store, content, server, level start.
class Level {
public:
    Level() {
        engine::setMinLogLevel(engine::LogLevel::Error);
        auto& files = engine::FileUtils::getInstance();
        files.setSearchPaths({m_dir.path()});
        files.setWritablePath(m_dir.path());
        engine::UserDefault::resetInstance(m_dir.file("UserDefault.sqlite"));
        WriteLevel(m_dir);
        ServerConfig::share()->loadcfg(true);
        g_GlobalUnits.setLockInfo({{1, 0, 0, 0, 0, 0}, {10, 0, 0, 100, 0, 0}}, {{1, 0, 1, 0}});
        g_GlobalUnits.m_cbToll = 1;
        FishConfInfo::InitConfInfo(1);
        FishesManageServer::SetFixedSeed(1);
        m_server = FishesManageServer::share(true);
        FishSpace::LevelSession::Options start;
        start.prepare = FishSpace::LevelSession::Prepare::LoadConfig;
        m_level.emplace(*m_server, 1, &m_view, &m_view, start);
        UserScoreStatus& s = *m_server->GetUserScoreStatus();
        s.lUserScore = 1000000000000LL;  // never runs dry
        s.wLockCannon = 10;
        s.wCannon = 10;
        m_impact.resize(CMD_C_Impact::sizeFor(3));
        // Warm-up: the population and every pool reach their steady size.
        for (int i = 0; i < 3000; ++i) Frame(i);
    }
    ~Level() {
        m_level.reset();
        FishesManageServer::purge();
        FishesManageServer::SetFixedSeed(std::nullopt);
        ClearFishWorldData();
        g_GlobalUnits.m_cbToll = 0;
        engine::UserDefault::resetInstance();
        engine::setMinLogLevel(engine::LogLevel::Info);
    }

    // One frame; every tenth frame the player fires and nets.
    void Frame(int i) {
        m_server->Update(0);
        if (i % kFramesPerShot == 0) ShotAndNet();
    }

    // A shot at the current cannon and a net on the three newest fish.
    void ShotAndNet() {
        CMD_C_Shot shot{};
        shot.wBulletID = ++m_bullet;
        shot.wShotMulity = m_server->getRealCannon();
        m_server->OnGameNetMessage(SUB_C_SHOT, &shot, sizeof(shot), 0);
        const auto& live = m_server->getVCFish();
        uint16_t count = 0;
        for (auto it = live.rbegin(); it != live.rend() && count < 3; ++it, ++count) {
            const int32_t key[2] = {(*it)->m_iFishID, (*it)->m_iMemberIndex};
            std::memcpy(&m_impact[8 + 8 * count], key, sizeof(key));
        }
        std::memcpy(&m_impact[0], &m_bullet, 2);
        std::memcpy(&m_impact[2], &count, 2);
        m_server->OnGameNetMessage(SUB_C_IMPACT, m_impact.data(),
                                   static_cast<unsigned short>(CMD_C_Impact::sizeFor(count)), 0);
    }

    FishesManageServer* server() { return m_server; }
    const CountingView& view() const { return m_view; }

private:
    fishtest::TempDir m_dir;
    engine::ScopedTestClock m_clock{1700000000};
    CountingView m_view;
    FishesManageServer* m_server = nullptr;
    std::optional<FishSpace::LevelSession> m_level;
    std::vector<unsigned char> m_impact;
    uint16_t m_bullet = 0;
};

void BM_ServerFrameWithPlayer(benchmark::State& state) {
    Level level;
    int i = 0;
    size_t liveSum = 0;
    long long framesAllocating = 0;  // the 5 s save writes the store and allocates
    const long long allocBefore = fishbench::heapAllocations();
    for (auto _ : state) {
        const long long before = fishbench::heapAllocations();
        level.Frame(i++);
        if (fishbench::heapAllocations() != before) ++framesAllocating;
        liveSum += level.server()->getVCFish().size();
    }
    const long long allocs = fishbench::heapAllocations() - allocBefore;
    const double frames = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());  // items = server frames
    state.counters["live_fish"] = static_cast<double>(liveSum) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    state.counters["allocs_total"] = static_cast<double>(allocs);
    state.counters["frames_allocating"] = static_cast<double>(framesAllocating);
    state.counters["kill_messages"] = static_cast<double>(level.view().dead);
}
BENCHMARK(BM_ServerFrameWithPlayer)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// A shot and its net alone; the world steps (untimed) every tenth pair so
// that dead fish leave and new ones arrive as in play.
void BM_ShotAndImpact(benchmark::State& state) {
    Level level;
    int i = 0;
    const long long allocBefore = fishbench::heapAllocations();
    for (auto _ : state) {
        level.ShotAndNet();
        if (++i % kFramesPerShot == 0) {
            state.PauseTiming();
            for (int f = 0; f < kFramesPerShot; ++f) level.server()->Update(0);
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_shot"] =
        static_cast<double>(fishbench::heapAllocations() - allocBefore) / static_cast<double>(i);
}
BENCHMARK(BM_ShotAndImpact)->Iterations(20000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
