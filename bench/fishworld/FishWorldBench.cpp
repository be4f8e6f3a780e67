// Fish-world benchmarks: one server frame with about 300, 900 and 3000 live
// fish (time, time per live fish and heap allocations per frame after
// warm-up), and loading 1000 path files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Classes/fishworld/FishWorld.h"
#include "bench/support/AllocationCount.h"
#include "bench/support/SteadyLevel.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "support/TempDir.h"
#include "support/ViewStubs.h"

namespace {

using namespace FishSpace;

using fishbench::kPathPoints;

// A view that only counts.
class CountingView : public fishtest::FishCallbackStub, public fishtest::DataSinkStub {
public:
    // Plain totals since the view was made. The benchmark reports only created; nothing resets
    // them between warm-up and measurement.
    long long created = 0, freed = 0, groups = 0;
    void createFish(FishBase*, bool) override { ++created; }
    void createFishGroup(FishGroup*) override { ++groups; }
    void freeFish(FishBase*) override { ++freed; }
};

// Spawns as the server does.
class BenchManage : public FishesManage {
public:
    // Passes every argument on unchanged, so the spawn step decides what appears on each update.
    void CreateFish(bool lineup, std::vector<ScriptFrame>* frames,
                    std::vector<FishInSwatch>* swatchFish, int backlog) override {
        CreateSpawnStepFish(lineup, frames, swatchFish, backlog);
    }
};

// Silences the level's log lines while the benchmark runs.
struct QuietLog {
    QuietLog() { engine::setMinLogLevel(engine::LogLevel::Error); }
    // Sets Info whatever level was in force before the constructor ran.
    ~QuietLog() { engine::setMinLogLevel(engine::LogLevel::Info); }
};

void BM_ServerFrame300Fish(benchmark::State& state) {
    QuietLog quiet;
    fishtest::TempDir dir;
    fishbench::WriteSteadyLevel(dir, static_cast<int>(state.range(0)));
    engine::FileUtils::getInstance().setSearchPaths({dir.path()});
    FishTrack::LoadAllTrackData();
    FishScript::LoadAllScriptData();
    FishLineup::LoadAllFishLieupData();
    FishTollGate::LoadAllTollGateData();
    FishRandSwatch::LoadAllRandSwatchData();
    SetRunningToll(1);
    FishConfInfo::InitConfInfo(1);
    srand48(1);

    CountingView view;
    BenchManage manage;
    manage.Init(&view, &view);
    manage.CreateTollGate()->SetNowTollGateInfo(1, 1, 0, 255, 0, 0);
    // Warm-up: the population and every pool reach their steady size.
    for (int i = 0; i < 1500; ++i) manage.Update(0, false);

    size_t liveSum = 0;
    const long long allocBefore = fishbench::heapAllocations();
    for (auto _ : state) {
        manage.Update(0, false);
        liveSum += manage.getVCFish().size();
    }
    const long long allocs = fishbench::heapAllocations() - allocBefore;
    const double frames = static_cast<double>(state.iterations());
    state.counters["live_fish"] = static_cast<double>(liveSum) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    state.counters["allocs_total"] = static_cast<double>(allocs);
    state.counters["spawned"] = static_cast<double>(view.created);
    // The cost of one live fish in a frame: flat when the world is linear.
    state.counters["ns/fish"] = benchmark::Counter(
        static_cast<double>(liveSum), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    manage.releaseAll();
    ClearFishWorldData();
    SetRunningToll(0);
}
// Argument: fish spawned per step, about 300 live each (300, 900, 3000).
BENCHMARK(BM_ServerFrame300Fish)
    ->Arg(1)
    ->Arg(3)
    ->Arg(10)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

void BM_Load1000PathFiles(benchmark::State& state) {
    QuietLog quiet;
    fishtest::TempDir dir;
    // Written once outside the timed loop, so creating the files is not measured.
    fishbench::WriteBigPaths(dir, 1000);
    engine::FileUtils::getInstance().setSearchPaths({dir.path()});
    for (auto _ : state) {
        // Empties the shared tables so that each pass loads from nothing. The clearing itself
        // falls inside the measured time.
        FishTrack::ClearAllTrackData();
        FishTrack::LoadAllTrackData();
        benchmark::DoNotOptimize(FishTrack::m_vcTrackID.size());
    }
    // Read before the final clear, while the tables still hold the last pass's load.
    state.counters["paths"] = static_cast<double>(FishTrack::m_mapVecBigTrackPoint.size());
    state.counters["points_per_path"] = kPathPoints;
    FishTrack::ClearAllTrackData();
}
BENCHMARK(BM_Load1000PathFiles)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
