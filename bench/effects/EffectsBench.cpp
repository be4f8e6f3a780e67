// The win effects' cost:
//   BM_LevelFrame/1 and /0  the level screen per display frame (1/60 s) on the
//                           shipped level 1 while the autoplay bot fires and
//                           catches, with the effects shown (1) or off (0);
//                           counters: frame-time p99 in ms, allocations per
//                           frame (the whole level: fish deaths, level-ups and
//                           pools still growing included; plays differ from run
//                           to run), kills, levels gained
//   BM_EffectsSteady        the effects alone on a bare layer in steady play:
//                           a catch every 0.5 s (five coins with trails, two
//                           payout numbers, a coin stack; about four times the
//                           autoplay's rate) and every frame stepped and drawn;
//                           allocations per frame, per catch, in the steps and
//                           in the drawing after a 60-s warm-up (warm pools: 0)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "Classes/view/effects/GoldIconLayer.h"
#include "Classes/view/effects/GoldSuperposition.h"
#include "Classes/view/effects/WinEffects.h"
#include "Classes/view/level/UILayer.h"
#include "EffectsLevel.h"

namespace {
// Raised by the replaced operator new functions below, for the whole program. The benchmarks read
// it before and after a stretch of work and use the difference, so it is never reset.
std::atomic<long long> g_allocations{0};
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Replaces the global operator new so that allocations made anywhere in the program are counted.
// Relaxed order is enough because the counter guards no other data.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a request for nothing
    // asks for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting; adding to the counter here as well
// would count each array twice.
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
}
// All the replaced forms of new take their memory from malloc, so each delete must hand it to
// free. Changing one side alone would mix two allocators.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Clock = std::chrono::steady_clock;

// Sorts the caller's vector in place and picks the element at q times the size. With 3600 samples,
// 0.50 picks index 1800 and 0.99 picks index 3564; the min keeps q = 1 on the last element. An
// empty vector gives 0.
double percentile(std::vector<double>& ms, double q) {
    if (ms.empty()) return 0.0;
    std::sort(ms.begin(), ms.end());
    const std::size_t i = std::min(ms.size() - 1, static_cast<std::size_t>(q * double(ms.size())));
    return ms[i];
}

void BM_LevelFrame(benchmark::State& state) {
    WinEffects::setEnabled(state.range(0) != 0);
    effectsbench::Level level("effects_bench_level");
    level.frames(10.f, true);  // warm-up: pools and caches fill
    engine::NullRenderer renderer;
    std::vector<double> ms;
    // Room for every sample is reserved before the counter is read, so push_back does not add
    // allocations to the measured frames.
    ms.reserve(static_cast<std::size_t>(state.max_iterations));
    const long long before = g_allocations.load();
    // Kills and level are already above their starting values after the warm-up, so the counters
    // report differences from here.
    const long kills = level.level()->getStats().kills;
    const int levelBefore = GameViewLayer::getLevel();
    for (auto _ : state) {
        // The timed span covers both stepping the level and drawing it.
        const auto start = Clock::now();
        level.frame(true);
        engine::Director::getInstance().drawScene(renderer);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double frames = double(ms.size());
    state.counters["allocs/frame"] = frames ? double(g_allocations.load() - before) / frames : 0;
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["p50_ms"] = percentile(ms, 0.50);
    state.counters["kills"] = double(level.level()->getStats().kills - kills);
    state.counters["levels_up"] = double(GameViewLayer::getLevel() - levelBefore);
    // The switch is shared by the whole program, so it is turned back on for whatever runs after
    // the variant with effects off.
    WinEffects::setEnabled(true);
}
// The argument becomes state.range(0). A fixed 3600 iterations gives both variants the same 60 s
// of play at 1/60 s per frame.
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// Stands in for the level as the coin layer's callback: the calls do nothing or return a neutral
// value, so their work does not enter the measurement. Only flyOver keeps something, the sum of
// the scores passed to it.
class CountingCallback : public FishCallback {
public:
    void createFish(FishSpace::FishBase*, bool) override {}
    void createFishGroup(FishSpace::FishGroup*) override {}
    void fire(FishPoint, float) override {}
    void changeCannon(unsigned short) override {}
    void flyOver(int, int score) override { landed += score; }
    int getCurrentFrame() override { return 0; }
    void freeFish(FishSpace::FishBase*) override {}
    void freeFishCallback(FishSpace::FishBase*) override {}
    void startTimer() override {}
    FishSpace::FishBase* findLockFish(FishPoint) override { return nullptr; }
    void flyCoin(FishPoint, int, long) override {}
    void addFixLayer() override {}
    void tideOver() override {}
    long long landed = 0;
};

void BM_EffectsSteady(benchmark::State& state) {
    WinEffects::setEnabled(true);
    effectsbench::Level level("effects_bench_steady");  // content, sheets and caches
    engine::Scene* scene = engine::Scene::create();
    GameViewLayer* host = engine::createWithInit<GameViewLayer>();
    scene->addChild(host);
    CountingCallback callback;
    GoldIconLayer* coins = GoldIconLayer::create(scene, 7, &callback);
    GoldIconLayer::initGoldIconPoint(engine::Vec2{568.f, 0.f});
    engine::Director::getInstance().replaceScene(scene);
    // A step of zero length runs the director once with the new scene before any effect is
    // started, without moving time on.
    engine::Director::getInstance().stepFrame(0.f);
    {
        WinEffects effects(host, nullptr);
        engine::NullRenderer renderer;
        long frame = 0;
        long long catchAllocs = 0, catches = 0, stepAllocs = 0, drawAllocs = 0;
        // Plays one frame and splits its allocations into three sums. The mark a is taken afresh
        // after each part, so what the catch allocates is not counted again under the step, nor
        // the step's share under the drawing.
        auto step = [&] {
            long long a = g_allocations.load();
            // Every 30th frame is a catch, one per 0.5 s, beginning with the first. The increment
            // has already happened when x is computed: frames 0, 30 and 60 use 1, 31 and 61, which
            // give x = 380, 540 and 700.
            if (frame++ % 30 == 0) {
                const float x = 300.f + float(frame % 7) * 80.f;
                coins->fly(engine::Vec2{x, 400.f}, 10, 23);
                effects.addScoreNum(engine::Vec2{x, 400.f}, 23, false, 230);
                effects.addScoreNum(engine::Vec2{x + 60.f, 380.f}, 3, true, 60);
                effects.addGoldSuperposition(11, 230);
                catchAllocs += g_allocations.load() - a;
                ++catches;
                a = g_allocations.load();
            }
            effects.update(effectsbench::kFrame);
            engine::Director::getInstance().stepFrame(effectsbench::kFrame);
            stepAllocs += g_allocations.load() - a;
            a = g_allocations.load();
            engine::Director::getInstance().drawScene(renderer);
            drawAllocs += g_allocations.load() - a;
        };
        for (int i = 0; i < 3600; ++i) step();  // 60 s warm-up
        // Only the sums are cleared; frame runs on. As 3600 is a multiple of 30, the measured part
        // again begins with a catch and holds 120 of them in its 3600 frames.
        catchAllocs = catches = stepAllocs = drawAllocs = 0;
        const long long before = g_allocations.load();
        long long frames = 0;
        for (auto _ : state) {
            step();
            ++frames;
        }
        state.counters["allocs/frame"] =
            frames ? double(g_allocations.load() - before) / double(frames) : 0.0;
        // Divided by catches and not by frames, so it shows the cost of starting the effects,
        // apart from moving and drawing them.
        state.counters["allocs/catch"] = catches ? double(catchAllocs) / double(catches) : 0.0;
        state.counters["step_allocs/frame"] = frames ? double(stepAllocs) / double(frames) : 0.0;
        state.counters["draw_allocs/frame"] = frames ? double(drawAllocs) / double(frames) : 0.0;
        // Read while effects is still alive, since the block's end destroys it.
        state.counters["stacks"] = double(GoldSuperposition::live().size());
        state.counters["coins_pooled"] = double(coins->getFreeList().size());
    }
}
BENCHMARK(BM_EffectsSteady)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
