// Simulator speed: one run of N game minutes on level 1 (set-up, play with
// the scripted player, teardown) on one core. "x_real_time" is game seconds
// per wall second; the goal is at least 200 (an hour of play in 18 s).
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/sim/SimRun.h"

namespace {

void BM_SimulatedMinutes(benchmark::State& state) {
    fishsim::SimOptions o;
    o.resources = FISH_RESOURCES_OUT;
    o.minutes = static_cast<double>(state.range(0));
    o.cannon = static_cast<int>(state.range(1));
    o.jobs = 1;
    o.progress = false;
    if (fishsim::ResolveContentDir(o.resources).empty()) {
        state.SkipWithError("no generated content");
        return;
    }
    double gameSeconds = 0;
    long long frames = 0, shots = 0;
    long seed = 1;
    for (auto _ : state) {
        fishsim::SimResult r;
        std::string error;
        if (!fishsim::RunOne(o, seed++, r, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        gameSeconds += r.seconds();
        frames += r.frames;
        shots += r.shots;
    }
    state.SetItemsProcessed(frames);  // items = server frames
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["shots_per_s"] =
        benchmark::Counter(static_cast<double>(shots), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatedMinutes)
    ->Args({10, 10})
    ->Args({60, 10})
    ->Args({60, 1000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
