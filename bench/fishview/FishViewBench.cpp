// The fish layer per display frame (1/60 s): stepping every fish's actions
// (path, swim animation, shadow), the sweep, and drawing the layer.
//   BM_FishFrameNull       300 fish with shadows, drawn into the null renderer
//   BM_FishFrameOffscreen  the same, drawn by SDL's software renderer offscreen
//   BM_FishChurn           fish on 5-s paths, each replaced when it is freed
//                          (steady spawning through the pool)
//   BM_HitTests            10 and 200 bullets tested against 300 fish through
//                          the hit grid (BM_HitTestsScan: every fish per bullet)
// "allocs/frame" counts heap allocations per frame after warm-up; steady
// swimming should allocate nothing. Spawning makes the path action and the
// swim actions of the new fish (sprites come from the pool).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Classes/fishworld/FishWorld.h"
#include "Classes/fishworld/view/FishView.h"
#include "bench/support/AllocationCount.h"
#include "engine/core/Core.h"
#include "engine/platform/FileUtils.h"
#include "engine/sdl/RenderTarget.h"
#include "tests/support/ViewStubs.h"

namespace {

using FishSpace::FishBase;
using FishSpace::FishLayer;

constexpr float kFrame = 1.f / 60.f;
constexpr int kTypes = 12;
constexpr int kBulletRadius = 10;

// Fish types 1..12 on the generated art, two hit circles each.
void addCatalogue() {
    FishSpace::FishConfInfo::reset();
    auto& list = FishSpace::FishConfInfo::m_vcOneSmallFishInfo;
    list.reserve(kTypes);
    for (int t = 1; t <= kTypes; ++t) {
        FishSpace::SingleFishInfo info;
        info.m_iFishType = t;
        info.m_vcPoint = {{0, 10, 8}, {0, -10, 8}};
        info.m_iLifeMin = info.m_iLifeMax = 2;
        std::snprintf(info.m_szPlistName, sizeof info.m_szPlistName, "fish_%02d.plist", t);
        std::snprintf(info.m_szAnimName, sizeof info.m_szAnimName, "fish_%02d_anim", t);
        std::snprintf(info.m_szFramePrefix, sizeof info.m_szFramePrefix, "fish_%02d", t);
        info.m_iMinFree = 10;
        info.m_iMaxFree = 40;
        list.push_back(info);
    }
}

// Path `id`: a slow wave across the screen, `points` long, heading along it.
void addWavePath(int id, int points) {
    FishSpace::VectorTrackInfo info;
    info.m_vcTrackPoint.reserve(static_cast<std::size_t>(points));
    const double y0 = 40.0 + (id * 37) % 560;
    const double x0 = (id * 53) % 1136;
    for (int i = 0; i < points; ++i) {
        const double x = std::fmod(x0 + 0.6 * i, 1136.0);
        const double y = y0 + 30.0 * std::sin(i * 0.01 + id);
        const double dy = 0.3 * std::cos(i * 0.01 + id);
        const double heading = std::atan2(0.6, dy) * 180.0 / 3.14159265358979;
        info.m_vcTrackPoint.push_back({static_cast<int>(x), static_cast<int>(y), heading, 0});
    }
    FishSpace::FishTrack::AddTrack(FishSpace::TRACK_TYPE_BIG, id, std::move(info));
}

// Collects the slots of freed fish (a fish's path id is its slot + 1).
class FreedSlots : public fishtest::FishCallbackStub {
public:
    std::vector<int> slots;
    void freeFishCallback(FishBase* f) override { slots.push_back(f->m_iTrackID - 1); }
};

// A running scene holding a fish layer with `fish` swimming fish.
struct World {
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<FishLayer> layer;
    std::vector<FishBase> records;
    FreedSlots freed;
    int nextId = 256;
    int paths = 0;

    World(int fish, int pathPoints) {
        engine::Director::getInstance().reset();
        const std::string res = FISH_RESOURCES_OUT;
        engine::FileUtils::getInstance().setSearchPaths({res + "/EHD", res + "/EHD/imgs"});
        FishSpace::FishTrack::ClearAllTrackData();
        addCatalogue();
        paths = fish;
        for (int i = 1; i <= paths; ++i) addWavePath(i, pathPoints);
        scene = engine::Scene::create();
        layer = FishLayer::create();
        layer->setCallback(&freed);
        freed.slots.reserve(static_cast<std::size_t>(fish));
        scene->addChild(layer.get(), 1);
        engine::Director::getInstance().runWithScene(scene.get());
        engine::Director::getInstance().stepFrame(0.f);
        records.resize(static_cast<std::size_t>(fish));
        for (int i = 0; i < fish; ++i) spawn(i);
    }
    ~World() {
        engine::Director::getInstance().reset();
        FishSpace::FishTrack::ClearAllTrackData();
        FishSpace::FishConfInfo::reset();
    }
    void spawn(int slot) {
        FishBase& f = records[static_cast<std::size_t>(slot)];
        const int type = 1 + slot % kTypes;
        f.Reset(type);
        f.SetFishInfo(nextId++, 0, type, 1 + slot, true, 0, 0, 0, 0);
        layer->createFish(&f, false);
    }
    void frame() {
        engine::Director::getInstance().stepFrame(kFrame);
        layer->freeFish();
    }
};

void report(benchmark::State& state, long long allocs, const World& w) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs) / frames);
    state.counters["fish"] = static_cast<double>(w.layer->getActiveFish().size());
}

void BM_FishFrameNull(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), 8000);
    engine::NullRenderer renderer;
    for (int i = 0; i < 120; ++i) {  // warm-up: faded in, buffers at size
        w.frame();
        engine::Director::getInstance().drawScene(renderer);
    }
    const std::size_t callsBefore = renderer.drawCalls();
    const long long before = fishbench::heapAllocations();
    for (auto _ : state) {
        w.frame();
        engine::Director::getInstance().drawScene(renderer);
    }
    report(state, fishbench::heapAllocations() - before, w);
    state.counters["draws/frame"] =
        benchmark::Counter(static_cast<double>(renderer.drawCalls() - callsBefore) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FishFrameNull)->Arg(300)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_FishFrameOffscreen(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), 8000);
    auto target = engine::sdl::OffscreenTarget::create(1136, 640);
    if (!target) {
        state.SkipWithError("no offscreen target");
        return;
    }
    for (int i = 0; i < 120; ++i) {
        w.frame();
        engine::Director::getInstance().drawScene(target->renderer());
    }
    const long long before = fishbench::heapAllocations();
    for (auto _ : state) {
        w.frame();
        engine::Director::getInstance().drawScene(target->renderer());
    }
    report(state, fishbench::heapAllocations() - before, w);
}
BENCHMARK(BM_FishFrameOffscreen)->Arg(300)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_FishChurn(benchmark::State& state) {
    // 200 points: each fish swims 5 s, fades 0.3 s and is replaced.
    World w(static_cast<int>(state.range(0)), 200);
    auto respawn = [&w] {
        for (int slot : w.freed.slots) w.spawn(slot);
        w.freed.slots.clear();
    };
    for (int i = 0; i < 600; ++i) {  // warm-up: every pool has cycled
        w.frame();
        respawn();
    }
    const long long before = fishbench::heapAllocations();
    const int idBefore = w.nextId;
    for (auto _ : state) {
        w.frame();
        respawn();
    }
    report(state, fishbench::heapAllocations() - before, w);
    state.counters["spawns/frame"] = benchmark::Counter(static_cast<double>(w.nextId - idBefore) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FishChurn)->Arg(300)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// Bullets against 300 fish, as the level's collision pass tests them: the
// fish sorted into the hit grid once per frame (their circles placed on the
// screen by position and turn on the way), then each bullet against the
// valid fish near it in the fish layer's order, stopping at the first hit.
// Only the grid and the tests are timed (the fish step between frames is
// not); "per bullet" is the time of the frame's work divided by its bullets.
// BM_HitTestsScan: the same bullets, each walking every fish (no grid).
template <bool Grid>
void hitTests(benchmark::State& state) {
    World w(300, 8000);
    for (int i = 0; i < 120; ++i) w.frame();
    const int bullets = static_cast<int>(state.range(0));
    const auto& fishes = w.layer->getActiveFish();
    FishSpace::FishHitGrid grid;
    long long hits = 0;
    int frame = 0;
    auto tryFish = [](FishSpace::FishSprite* fish, const engine::Vec2& at) {
        if (fish->checkShadow() || !fish->checkValid()) return false;
        return FishSpace::ProbeTouches(fish->GetCurrentPoints(), at, kBulletRadius);
    };
    for (auto _ : state) {
        w.frame();
        ++frame;
        const auto start = std::chrono::steady_clock::now();
        if (Grid) grid.build(fishes);
        for (int b = 0; b < bullets; ++b) {
            // Bullets spread over the screen, moving each frame.
            const engine::Vec2 at{static_cast<float>((b * 97 + frame * 7) % 1136),
                                  static_cast<float>((b * 61 + frame * 5) % 640)};
            bool hit = false;
            if (Grid) {
                for (std::uint32_t i : grid.near(at, kBulletRadius))
                    if ((hit = tryFish(fishes[i].get(), at))) break;
            } else {
                for (const auto& ref : fishes)
                    if ((hit = tryFish(ref.get(), at))) break;
            }
            hits += hit ? 1 : 0;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["hits/frame"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
    state.counters["per bullet"] =
        benchmark::Counter(static_cast<double>(state.iterations() * bullets),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (Grid) state.counters["cell entries"] = static_cast<double>(grid.entryCount());
}

void BM_HitTests(benchmark::State& state) {
    hitTests<true>(state);
}
void BM_HitTestsScan(benchmark::State& state) {
    hitTests<false>(state);
}
BENCHMARK(BM_HitTests)
    ->Arg(10)
    ->Arg(200)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitTestsScan)
    ->Arg(10)
    ->Arg(200)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
