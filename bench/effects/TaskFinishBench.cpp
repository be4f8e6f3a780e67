// A screen bomb's finish on the level screen, drawn by SDL's software
// renderer (headless):
//   BM_ScreenBombFinish  the 5 s of display frames after the bomb: every fish
//                        on screen dies at once (one catch result listing
//                        them all, the largest worth 150 so the background
//                        shakes), then the bomb's finish (blast, win display);
//                        coins fly and a stack grows. Counters: frame-time p99
//                        and p50 in ms (wall clock), the p99 and maximum of
//                        the frame's CPU time (a busy machine's waits left
//                        out), fish killed, allocations per frame.
//   BM_AfterScreenBomb   steady play 10 s after such a bomb (the fish swim and
//                        are topped up, nothing fired): allocations per frame
//                        and the share of frames that allocate at all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <vector>

#include "Classes/view/level/LevelStats.h"
#include "EffectsLevel.h"
#include "bench/support/AllocationCount.h"
#include "engine/sdl/RenderTarget.h"

namespace {

using Clock = std::chrono::steady_clock;

// This thread's CPU time in ms: frame costs without the waits of a busy machine.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double>& ms, double q) {
    if (ms.empty()) return 0.0;
    std::sort(ms.begin(), ms.end());
    const std::size_t i = std::min(ms.size() - 1, static_cast<std::size_t>(q * double(ms.size())));
    return ms[i];
}

// Every ordinary fish on screen dies in one catch result, then task 5 finishes.
int screenBomb(effectsbench::Level& level) {
    TollViewLayer* view = level.level();
    CMD_S_TaskAppear appear{};
    appear.cbTaskID = 5;
    appear.iTrackID = 1;
    view->onDataEvent(SUB_S_TASK_APPEAR, &appear, sizeof appear);

    std::vector<unsigned char> bytes(CMD_S_FishDead::sizeFor(CMD_S_FishDead::kMaxFish), 0);
    CMD_S_FishDead dead{};
    dead.wBulletID = 60000;
    long long win = 0;
    int n = 0;
    bool big = false;
    for (const auto& f : view->getFishLayer()->getActiveFish()) {
        if (!f->checkValid() || f->m_iFishID < 256 || n >= int(CMD_S_FishDead::kMaxFish)) continue;
        if (!big) {
            f->m_iLife = 150;  // a big fish among them: the background shakes
            big = true;
        }
        win += 10LL * f->m_iLife;
        const CMD_FishKey key{f->m_iFishID, f->m_iMemberIndex};
        std::memcpy(bytes.data() + CMD_S_FishDead::kHeaderSize + sizeof key * std::size_t(n), &key,
                    sizeof key);
        ++n;
    }
    dead.lWinScore = static_cast<int32_t>(win);
    dead.wDeadCount = static_cast<uint16_t>(n);
    std::memcpy(bytes.data(), &dead, CMD_S_FishDead::kHeaderSize);
    auto* status = view->getServer()->GetUserScoreStatus();
    status->lUserScore += win;
    ChangeScore score{status->lUserScore, status->lUserPearl, status->lExpression};
    view->onScoreEvent(&score);
    view->onDataEvent(SUB_S_FISH_DEAD, bytes.data(),
                      static_cast<unsigned short>(CMD_S_FishDead::sizeFor(unsigned(n))));
    CMD_S_TaskAppear finish = appear;
    // The win display stays below 300 times the multiple: a larger win also
    // opens the share popup 3 s later, and its screenshot is the share's cost.
    finish.wBulletMulity = 10;
    finish.lValue = static_cast<int32_t>(std::min<long long>(win, 10LL * 299));
    view->onDataEvent(SUB_S_TASK_FINISH, &finish, sizeof finish);
    return n;
}

void BM_ScreenBombFinish(benchmark::State& state) {
    auto target = engine::sdl::OffscreenTarget::create(1136, 640);
    if (!target) {
        state.SkipWithError("no offscreen target");
        return;
    }
    effectsbench::Level level("task_finish_bench");
    level.frames(20.f, true);  // a full playfield, pools and caches warm
    const int killed = screenBomb(level);
    std::vector<double> ms, cpu;
    ms.reserve(static_cast<std::size_t>(state.max_iterations));
    cpu.reserve(static_cast<std::size_t>(state.max_iterations));
    const long long before = fishbench::heapAllocations();
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpuStart = threadCpuMs();
        level.frame(false);
        engine::Director::getInstance().drawScene(target->renderer());
        cpu.push_back(threadCpuMs() - cpuStart);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double frames = double(ms.size());
    state.counters["allocs/frame"] =
        frames ? double(fishbench::heapAllocations() - before) / frames : 0.0;
    state.counters["cpu_max_at"] =  // frame index of the costliest frame
        cpu.empty() ? 0.0 : double(std::max_element(cpu.begin(), cpu.end()) - cpu.begin());
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["p50_ms"] = percentile(ms, 0.50);
    state.counters["cpu_p99_ms"] = percentile(cpu, 0.99);
    state.counters["cpu_max_ms"] = percentile(cpu, 1.0);
    state.counters["killed"] = killed;
}
BENCHMARK(BM_ScreenBombFinish)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_AfterScreenBomb(benchmark::State& state) {
    auto target = engine::sdl::OffscreenTarget::create(1136, 640);
    if (!target) {
        state.SkipWithError("no offscreen target");
        return;
    }
    effectsbench::Level level("task_finish_after");
    level.frames(20.f, true);
    screenBomb(level);
    level.frames(10.f);  // the blast, coins and stacks have gone
    long long frames = 0, allocating = 0;
    const long long before = fishbench::heapAllocations();
    fishbench::traceAllocations(true);
    for (auto _ : state) {
        const long long frameBefore = fishbench::heapAllocations();
        level.frame(false);
        engine::Director::getInstance().drawScene(target->renderer());
        ++frames;
        if (fishbench::heapAllocations() != frameBefore) ++allocating;
    }
    fishbench::traceAllocations(false);
    fishbench::printAllocationSites(20);  // with FISH_ALLOC_TRACE=1
    state.counters["allocs/frame"] =
        frames ? double(fishbench::heapAllocations() - before) / double(frames) : 0.0;
    state.counters["allocating %"] = frames ? 100.0 * double(allocating) / double(frames) : 0.0;
}
BENCHMARK(BM_AfterScreenBomb)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
