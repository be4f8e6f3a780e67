// The level screen per display frame (1/60 s) on the shipped content of
// level 1 with 300 fish kept on screen:
//   BM_LevelFrameNull       step (server frames, bullets, nets, hit tests,
//                           sweep, every action) + draw into the null renderer
//   BM_LevelFrameOffscreen  the same, drawn by SDL's software renderer
// The autoplay bot taps every 0.15 s through the touch dispatch, so shots,
// bullets, nets, impacts and kills run as in play; the game's wall clock
// follows the frames, so a run repeats. "allocs/frame" counts operator new
// calls per frame after a warm-up of 40 s (the first fish have ended their
// paths and the pools are filled), "heap/frame" every heap allocation (malloc
// from SDL, SQLite and fonts too), "allocating %" the share of frames with any
// heap allocation; "p50 ms", "p99 ms" and "max ms" the percentiles of the
// frames' own times (step and draw) over the level frames ("bonus frames":
// those with a bonus game's offer or screen up, which the bot plays, are
// left out); "steady allocs/frame", "steady heap/frame" and "steady
// allocating %" the same over the steady frames alone (no popup, menu or
// bonus game up at the frame's start or end), "popup frames" and "popup
// heap" the frames with a popup or the menu up and their heap allocations,
// "all bonus frames" and "bonus heap" the frames with any bonus game up (the
// slot-ring game too) and their heap allocations; "fish" the sprites in play, "on screen" those
// with their centre on the screen at the end. New fish (to keep 300) and their path actions are
// part of the count. "slow frames" are those at or above p99: how many uploaded a picture
// ("slow uploading") or allocated ("slow allocating"), and their mean step and draw times;
// FISH_VIEW_SLOW=N lists the N slowest on standard error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/common/SoundUtil.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishWorld.h"
#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/screenbase/GameViewLayer.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/view/level/LevelAutoplay.h"
#include "Classes/view/level/LevelBonusGames.h"
#include "Classes/view/level/TollViewLayer.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/menu/MenuAutoplay.h"
#include "Classes/view/menu/MenuController.h"
#include "bench/support/AllocationCount.h"
#include "bench/support/LevelStartup.h"
#include "engine/core/Core.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/sdl/RenderTarget.h"

#include <SDL_image.h>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr std::size_t kFish = 300;
// Warm-up: 40 s of play, so that the first fish have reached the ends of
// their paths and the sprite pools hold what steady play takes from them.
// The measured frames end before the tide of level 1 (about 64 s in), which
// sweeps every fish away and leaves a screen of newcomers still off screen.
constexpr int kWarmUpFrames = 2400;
constexpr int kDrawnWarmUpFrames = 300;
constexpr long kSeed = 11;
constexpr std::int64_t kClockStart = 1798000000000;  // ms; a day in 2026

// The level's services with the golden-toad offer never shown: the bot
// would take it and play the bonus screen, and the frames measured here are
// the level's.
LevelServices levelOnly() {
    LevelServices services;
    services.addGoldenToadButton = [](engine::Node*) {};
    return services;
}

// The game's start-up and level 1, as the logo and loading screens do it.
class Level {
public:
    Level()
        : m_data(std::filesystem::temp_directory_path() / "view_bench_data"),
          m_level(fishbench::startLevelOne(m_data, levelOnly())) {
        // The sound engine seeds the shared generator from the time of day
        // when it is first made: made by now, the generator is seeded again
        // so that runs repeat.
        SoundUtil::sharedEngine();
        srand48(kSeed);
    }
    ~Level() { fishbench::endLevel(m_data); }

    // The warm-up, drawn for its last kDrawnWarmUpFrames, so that the measured
    // frames find every picture converted and every label laid out.
    void warmUp(engine::Renderer& renderer) {
        for (int i = 0; i < kWarmUpFrames; ++i) {
            frame();
            if (i >= kWarmUpFrames - kDrawnWarmUpFrames)
                engine::Director::getInstance().drawScene(renderer);
        }
    }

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

// The pictures of a few measured frames: with FISH_VIEW_SHOTS=DIR each is
// written there as frame_N.png; with FISH_VIEW_REFERENCE=DIR each is compared
// with the same file made by an earlier build ("diff px": pixels with any
// channel off by more than 2, "max diff": the largest channel difference).
class FrameShots {
public:
    explicit FrameShots(engine::sdl::OffscreenTarget* target) : m_target(target) {
        const char* out = std::getenv("FISH_VIEW_SHOTS");
        const char* ref = std::getenv("FISH_VIEW_REFERENCE");
        if (out) m_out = out;
        if (ref) m_ref = ref;
    }
    bool wanted(long long frame) const {
        return m_target && (!m_out.empty() || !m_ref.empty()) && frame % 150 == 1;
    }
    void take(long long frame) {
        const std::string name = "frame_" + std::to_string(frame) + ".png";
        if (!m_out.empty()) m_target->screenshot(m_out + "/" + name);
        if (m_ref.empty()) return;
        SDL_Surface* loaded = IMG_Load((m_ref + "/" + name).c_str());
        if (!loaded) return;
        SDL_Surface* ref = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!ref) return;
        ++m_compared;
        for (int y = 0; y < ref->h && y < m_target->pixelHeight(); ++y) {
            const auto* row = static_cast<const std::uint8_t*>(ref->pixels) + y * ref->pitch;
            for (int x = 0; x < ref->w && x < m_target->pixelWidth(); ++x) {
                const SDL_Color c = m_target->pixelAt(x, y);
                const std::uint8_t* r = row + 4 * x;
                const int d =
                    std::max({std::abs(c.r - r[0]), std::abs(c.g - r[1]), std::abs(c.b - r[2])});
                m_maxDiff = std::max(m_maxDiff, d);
                if (d <= 2) continue;
                if (m_diffPixels++ < 5)
                    std::fprintf(stderr, "%s: (%d, %d) is %d,%d,%d, was %d,%d,%d\n", name.c_str(),
                                 x, y, c.r, c.g, c.b, r[0], r[1], r[2]);
            }
        }
        SDL_FreeSurface(ref);
    }
    void report(benchmark::State& state) const {
        if (m_compared == 0) return;
        state.counters["compared"] = double(m_compared);
        state.counters["diff px"] = double(m_diffPixels);
        state.counters["max diff"] = double(m_maxDiff);
    }

private:
    engine::sdl::OffscreenTarget* m_target;
    std::string m_out, m_ref;
    int m_compared = 0;
    long long m_diffPixels = 0;
    int m_maxDiff = 0;
};

// What covers the level at a moment: nothing (steady play), a popup, the
// menu's column or another layer the bot or the game opened over the level
// (the unlock strip, the level-up popup, the settings, the share picture), or
// a bonus game (its offer or its screen, which the bot plays).
enum class Cover { Nothing, Popup, Bonus };

Cover coverOf(TollViewLayer* level) {
    engine::Vec2 at;
    const LevelBonusGames* bonus = level->getBonusGames();
    if (GameViewLayer::m_bMary || GameViewLayer::m_bCompare || GameViewLayer::m_bJinchan ||
        (bonus && bonus->botMove(0, at) != LevelBonusGames::BotMove::Idle))
        return Cover::Bonus;
    if (const UILayer* ui = level->getUILayer()) {
        const MenuController* menu = ui->getMenuController();
        if (menu && (menu->isOpen() || menu->isBusy())) return Cover::Popup;
    }
    if (MenuAutoplay::somethingOpen(level->getScene())) return Cover::Popup;
    return Cover::Nothing;
}

// Frames of one kind and the heap allocations made in them.
struct FrameCount {
    long long frames = 0, allocs = 0, heap = 0, allocating = 0;
    void add(long long newCalls, long long heapCalls) {
        ++frames;
        allocs += newCalls;
        heap += heapCalls;
        if (heapCalls != 0 || newCalls != 0) ++allocating;
    }
};

// One measured level frame.
struct FrameRecord {
    long long frame = 0;
    double ms = 0, stepMs = 0;  // the whole frame, its step (the rest is drawing)
    long long allocations = 0;  // heap allocations during the frame
    std::size_t uploads = 0, quads = 0, copies = 0;  // from the software renderer
};

// The frames at or above the 99th percentile ("slow"): how many there are,
// how many uploaded a picture or allocated, and their mean step and draw
// times. With FISH_VIEW_SLOW=N the N slowest are listed on standard error.
void reportSlowFrames(benchmark::State& state, std::vector<FrameRecord> records) {
    if (records.empty()) return;
    std::sort(records.begin(), records.end(),
              [](const FrameRecord& a, const FrameRecord& b) { return a.ms > b.ms; });
    const std::size_t slow = std::max<std::size_t>(1, records.size() / 100);
    double step = 0, draw = 0;
    long long uploading = 0, allocating = 0;
    for (std::size_t i = 0; i < slow; ++i) {
        step += records[i].stepMs;
        draw += records[i].ms - records[i].stepMs;
        if (records[i].uploads) ++uploading;
        if (records[i].allocations) ++allocating;
    }
    state.counters["slow frames"] = double(slow);
    state.counters["slow uploading"] = double(uploading);
    state.counters["slow allocating"] = double(allocating);
    state.counters["slow step ms"] = step / double(slow);
    state.counters["slow draw ms"] = draw / double(slow);
    const char* list = std::getenv("FISH_VIEW_SLOW");
    const std::size_t listed =
        list ? std::min<std::size_t>(std::strtoul(list, nullptr, 10), records.size()) : 0;
    for (std::size_t i = 0; i < listed; ++i) {
        const FrameRecord& r = records[i];
        std::fprintf(stderr,
                     "slow frame %lld: %.2f ms (step %.2f, draw %.2f), %lld allocations, %zu "
                     "uploads, %zu quads, %zu copies\n",
                     r.frame, r.ms, r.stepMs, r.ms - r.stepMs, r.allocations, r.uploads, r.quads,
                     r.copies);
    }
}

void runFrames(benchmark::State& state, engine::Renderer& renderer,
               engine::sdl::OffscreenTarget* target = nullptr) {
    Level level;
    level.warmUp(renderer);
    FrameShots shots(target);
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
    long long shotAllocs = 0, shotHeapAllocs = 0;
    // Each frame's own time (step and draw), for the percentiles.
    std::vector<double> frameMs;
    long long bonusFrames = 0;
    frameMs.reserve(static_cast<std::size_t>(state.max_iterations));
    // What each level frame did, to tell what the slowest ones have in common.
    std::vector<FrameRecord> records;
    records.reserve(static_cast<std::size_t>(state.max_iterations));
    using Steady = std::chrono::steady_clock;
    FrameCount steady, popup, bonusCount;
    auto heapNow = [] { return std::max(0LL, fishbench::allHeapAllocations()); };
    for (auto _ : state) {
        // Only frames that start in steady play are traced: what a popup or a
        // bonus game takes once it is up stays out of the trace.
        const Cover coverBefore = coverOf(level.level());
        fishbench::traceAllocations(coverBefore == Cover::Nothing);
        const long long frameBefore = count();
        const long long newBefore = fishbench::heapAllocations();
        const long long heapFrameBefore = heapNow();
        const Steady::time_point start = Steady::now();
        level.frame(firing);
        const Steady::time_point stepped = Steady::now();
        engine::Director::getInstance().drawScene(renderer);
        const Steady::time_point end = Steady::now();
        fishbench::traceAllocations(false);
        ++frames;
        const long long frameAllocs = count() - frameBefore;
        if (frameAllocs != 0) ++allocatingFrames;
        const long long frameNew = fishbench::heapAllocations() - newBefore;
        const long long frameHeap = heapNow() - heapFrameBefore;
        // A frame in which a popup or a bonus game is up at its start or at its
        // end (so the frames that open and close them too) is not steady play.
        const Cover coverAfter = coverOf(level.level());
        const bool inBonus = coverBefore == Cover::Bonus || coverAfter == Cover::Bonus;
        const bool inPopup = coverBefore == Cover::Popup || coverAfter == Cover::Popup;
        FrameCount& kind = inBonus ? bonusCount : inPopup ? popup : steady;
        kind.add(frameNew, frameHeap);
        if (shots.wanted(frames)) {
            // Writing and comparing pictures is not the frame's: left out
            // of the counts.
            const long long newBeforeShot = fishbench::heapAllocations();
            const long long heapBeforeShot = fishbench::allHeapAllocations();
            shots.take(frames);
            shotAllocs += fishbench::heapAllocations() - newBeforeShot;
            shotHeapAllocs += fishbench::allHeapAllocations() - heapBeforeShot;
        }
        // A bonus game's offer or screen (which the bot plays) is not a
        // level frame: counted apart, left out of the percentiles. (The
        // slot-ring game's screen, which the bot also plays, stays in the
        // percentiles, as in the earlier runs they are compared with.)
        engine::Vec2 at;
        const LevelBonusGames* bonus = level.level()->getBonusGames();
        if (bonus && bonus->botMove(0, at) != LevelBonusGames::BotMove::Idle) {
            ++bonusFrames;
        } else if (frameMs.size() < frameMs.capacity()) {
            const double ms = std::chrono::duration<double, std::milli>(end - start).count();
            frameMs.push_back(ms);
            FrameRecord r;
            r.frame = frames;
            r.ms = ms;
            r.stepMs = std::chrono::duration<double, std::milli>(stepped - start).count();
            r.allocations = frameAllocs;
            if (target) {
                const auto& st = target->renderer().lastFrameStats();
                r.uploads = st.uploads;
                r.quads = st.softQuads;
                r.copies = st.softCopies + st.copies;
            }
            records.push_back(r);
        }
    }
    const long long allocs = fishbench::heapAllocations() - before - shotAllocs;
    const long long heapAllocs = fishbench::allHeapAllocations() - heapBefore - shotHeapAllocs;
    fishbench::printAllocationSites(8192);  // with FISH_ALLOC_TRACE=1
    state.counters["allocs/frame"] = frames ? double(allocs) / double(frames) : 0.0;
    if (heapBefore >= 0)
        state.counters["heap/frame"] = frames ? double(heapAllocs) / double(frames) : 0.0;
    state.counters["allocating %"] =
        frames ? 100.0 * double(allocatingFrames) / double(frames) : 0.0;
    if (!frameMs.empty()) {
        std::sort(frameMs.begin(), frameMs.end());
        auto percentile = [&](double p) {
            const auto i = static_cast<std::size_t>(p * double(frameMs.size() - 1) + 0.5);
            return frameMs[std::min(i, frameMs.size() - 1)];
        };
        state.counters["p50 ms"] = percentile(0.50);
        state.counters["p99 ms"] = percentile(0.99);
        state.counters["max ms"] = frameMs.back();
    }
    reportSlowFrames(state, records);
    // Steady frames: neither a popup nor a bonus game up (the goal of none
    // allocating); popup and bonus frames with what they took, apart.
    auto perFrame = [](long long n, long long frames) {
        return frames ? double(n) / double(frames) : 0.0;
    };
    state.counters["steady frames"] = double(steady.frames);
    state.counters["steady allocs/frame"] = perFrame(steady.allocs, steady.frames);
    if (heapBefore >= 0) state.counters["steady heap/frame"] = perFrame(steady.heap, steady.frames);
    state.counters["steady allocating %"] = 100.0 * perFrame(steady.allocating, steady.frames);
    state.counters["popup frames"] = double(popup.frames);
    state.counters["popup heap"] = double(heapBefore >= 0 ? popup.heap : popup.allocs);
    state.counters["bonus heap"] = double(heapBefore >= 0 ? bonusCount.heap : bonusCount.allocs);
    state.counters["all bonus frames"] = double(bonusCount.frames);
    shots.report(state);
    state.counters["bonus frames"] = double(bonusFrames);
    const auto& active = level.level()->getFishLayer()->getActiveFish();
    state.counters["fish"] = double(active.size());
    // Fish whose centre is on the screen at the end (a window after the
    // tide would show newcomers still off screen).
    state.counters["on screen"] =
        double(std::count_if(active.begin(), active.end(), [](const auto& f) {
            const engine::Vec2 p = f->getPosition();
            return p.x >= 0.f && p.x <= 1136.f && p.y >= 0.f && p.y <= 640.f;
        }));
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
    runFrames(state, target->renderer(), target.get());
}
BENCHMARK(BM_LevelFrameOffscreen)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(600);
// The same over 10 000 frames (2 min 47 s of play, the 5-s saves, the level's
// tides and its task moments included): the allocation count and the
// percentiles of a long run.
BENCHMARK(BM_LevelFrameOffscreen)
    ->Name("BM_LevelFrameOffscreen10000")
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10000);

}  // namespace

BENCHMARK_MAIN();
