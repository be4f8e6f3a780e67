// Scene-graph benchmarks: 2000 nodes, each moving back and forth and turning
// forever (the turn stands in for a frame animation), stepped 1000 frames per
// iteration through Director::stepFrame. Reports the time per node per frame
// and the heap allocations per frame once warm (the goal is 0).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/AllocationCount.h"
#include "engine/core/Core.h"

namespace {

using namespace engine;

constexpr int kNodes = 2000;
constexpr int kFrames = 1000;
constexpr float kFrame = 1.f / 60.f;

Scene* buildScene(int nodes) {
    Director& d = Director::getInstance();
    d.reset();
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    d.stepFrame(0.f);
    for (int i = 0; i < nodes; ++i) {
        Node* n = Node::create();
        n->setContentSize(Size{64.f, 32.f});
        n->setPosition(Vec2{static_cast<float>(i % 1136), static_cast<float>(i % 640)});
        scene->addChild(n, i % 7);
        const float t = 1.f + static_cast<float>(i % 5);
        n->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(t, Vec2{200.f, 40.f}), MoveBy::create(t, Vec2{-200.f, -40.f})})));
        n->runAction(RepeatForever::create(RotateBy::create(0.5f, 90.f)));
    }
    // Warm up: every buffer reaches its steady size.
    for (int f = 0; f < 100; ++f) d.stepFrame(kFrame);
    return scene;
}

void BM_StepScene(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    buildScene(nodes);
    Director& d = Director::getInstance();
    long long allocations = 0;
    double ns = 0.0;
    for (auto _ : state) {
        const long long before = fishbench::heapAllocations();
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) d.stepFrame(kFrame);
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                  .count();
        allocations += fishbench::heapAllocations() - before;
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["ns_per_node_frame"] = ns / (frames * nodes);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.SetItemsProcessed(static_cast<long long>(frames) * nodes);
    d.reset();
}
BENCHMARK(BM_StepScene)->Arg(kNodes)->Unit(benchmark::kMillisecond);

// Stepping plus a walk of the tree through a renderer that draws nothing.
void BM_StepAndVisitScene(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    buildScene(nodes);
    Director& d = Director::getInstance();
    NullRenderer renderer;
    long long allocations = 0;
    double ns = 0.0;
    for (auto _ : state) {
        const long long before = fishbench::heapAllocations();
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) {
            d.stepFrame(kFrame);
            d.drawScene(renderer);
        }
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                  .count();
        allocations += fishbench::heapAllocations() - before;
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["ns_per_node_frame"] = ns / (frames * nodes);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    d.reset();
}
BENCHMARK(BM_StepAndVisitScene)->Arg(kNodes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
