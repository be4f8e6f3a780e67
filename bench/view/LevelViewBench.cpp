// The level screen per display frame (1/60 s) on the shipped content of
// level 1 with 300 fish kept on screen:
//   BM_LevelFrameNull       step (server frames, bullets, nets, hit tests,
//                           sweep, every action) + draw into the null renderer
//   BM_LevelFrameOffscreen  the same, drawn by SDL's software renderer
// The autoplay bot taps every 0.15 s through the touch dispatch, so shots,
// bullets, nets, impacts and kills run as in play; the game's wall clock
// follows the frames, so a run repeats. "allocs/frame" counts operator new
// calls per frame after a warm-up of 60 s (the first fish have ended their
// paths and the pools are filled), "heap/frame" every heap allocation (malloc
// from SDL, SQLite and fonts too), "allocating %" the share of frames with any
// heap allocation; "fish" the sprites in play. New fish (to keep 300) and
// their path actions are part of the count.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/common/SoundUtil.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishWorld.h"
#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/view/level/LevelAutoplay.h"
#include "Classes/view/level/TollViewLayer.h"
#include "bench/support/AllocationCount.h"
#include "bench/support/LevelStartup.h"
#include "engine/core/Core.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/sdl/RenderTarget.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr std::size_t kFish = 300;
// Warm-up: 60 s of play, so that the first fish have reached the ends of
// their paths and the sprite pools hold what steady play takes from them.
constexpr int kWarmUpFrames = 3600;
constexpr long kSeed = 11;
constexpr std::int64_t kClockStart = 1798000000000;  // ms; a day in 2026

// The game's start-up and level 1, as the logo and loading screens do it.
class Level {
public:
    Level()
        : m_data(std::filesystem::temp_directory_path() / "view_bench_data"),
          m_level(fishbench::startLevelOne(m_data)) {
        // The sound engine seeds the shared generator from the time of day
        // when it is first made: made by now, the generator is seeded again
        // so that runs repeat.
        SoundUtil::sharedEngine();
        srand48(kSeed);
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
    }
    ~Level() { fishbench::endLevel(m_data); }

    // One display frame of play, topping the fish up to 300; the bot taps
    // when `firing`.
    void frame(bool firing = true) {
        auto* server = m_level->getServer();
        // Top up with fish like those the level itself spawned (the types and
        // paths the shipped scripts use), each announced as the spawner does.
        const auto& active = m_level->getFishLayer()->getActiveFish();
        int tries = 0;
        while (!active.empty() && active.size() < kFish && tries++ < 20) {
            const FishSpace::FishSprite* model = active[m_next % active.size()].get();
            ++m_next;
            if (model->m_iFishID < 256 || model->m_iMemberIndex != 0 || !model->checkValid())
                continue;
            if (FishSpace::FishBase* fish =
                    server->CreateSingleTrackFish(model->m_iFishType, model->m_bBigTrack,
                                                  100000 + m_next, model->m_iTrackID, 0, 0, 0, 0))
                m_level->createFish(fish, false);
        }
        m_time += kFrame;
        m_clock->setMilliseconds(kClockStart + static_cast<std::int64_t>(m_time * 1000.0));
        if (firing) m_bot.step(m_level, m_time);
        engine::Director::getInstance().stepFrame(kFrame);
    }
    TollViewLayer* level() const { return m_level; }

private:
    // The game's wall clock moves with the frames, so that runs repeat.
    engine::ScopedTestClock m_clock{kClockStart / 1000};
    std::filesystem::path m_data;
    TollViewLayer* m_level = nullptr;
    LevelAutoplay m_bot{5};
    double m_time = 0;
    int m_next = 0;
};

void runFrames(benchmark::State& state, engine::Renderer& renderer) {
    Level level;
    const bool firing = state.range(0) != 0;
    long long frames = 0;
    const long long before = fishbench::heapAllocations();
    const long long heapBefore = fishbench::allHeapAllocations();
    // Frames with any heap allocation at all (every kind where countable).
    auto count = [] {
        const long long all = fishbench::allHeapAllocations();
        return all >= 0 ? all : fishbench::heapAllocations();
    };
    long long allocatingFrames = 0;
    fishbench::traceAllocations(true);
    for (auto _ : state) {
        const long long frameBefore = count();
        level.frame(firing);
        engine::Director::getInstance().drawScene(renderer);
        ++frames;
        if (count() != frameBefore) ++allocatingFrames;
    }
    fishbench::traceAllocations(false);
    const long long allocs = fishbench::heapAllocations() - before;
    const long long heapAllocs = fishbench::allHeapAllocations() - heapBefore;
    fishbench::printAllocationSites(200);  // with FISH_ALLOC_TRACE=1
    state.counters["allocs/frame"] = frames ? double(allocs) / double(frames) : 0.0;
    if (heapBefore >= 0)
        state.counters["heap/frame"] = frames ? double(heapAllocs) / double(frames) : 0.0;
    state.counters["allocating %"] =
        frames ? 100.0 * double(allocatingFrames) / double(frames) : 0.0;
    state.counters["fish"] = double(level.level()->getFishLayer()->getActiveFish().size());
    state.counters["shots"] = double(level.level()->getStats().shotsAccepted);
    state.counters["kills"] = double(level.level()->getStats().kills);
}

void BM_LevelFrameNull(benchmark::State& state) {
    engine::NullRenderer renderer;
    runFrames(state, renderer);
}
// Argument: 1 the bot fires, 0 the fish only swim (and are topped up).
BENCHMARK(BM_LevelFrameNull)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_LevelFrameOffscreen(benchmark::State& state) {
    auto target = engine::sdl::OffscreenTarget::create(1136, 640);
    if (!target) {
        state.SkipWithError("no offscreen target");
        return;
    }
    runFrames(state, target->renderer());
}
BENCHMARK(BM_LevelFrameOffscreen)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
