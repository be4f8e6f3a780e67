// Picture-side benchmarks: per-frame time and heap allocations after warm-up
//   - 300 sprites each playing an 8-frame animation forever (Animate inside
//     RepeatForever), stepped by the action manager;
//   - a batch node of 300 sprites visited into the null renderer;
//   - a 500-particle system stepped and drawn.
// Steady play should allocate nothing per frame; "allocs/frame" shows it.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCount.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteBatchNode.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;

// A 256 x 32 sheet of eight 32 x 32 frames, made in memory.
struct Sheet {
    RefPtr<Texture2D> texture;
    std::vector<RefPtr<SpriteFrame>> frames;
    Sheet() {
        Image img;
        // Four bytes per pixel, 256 x 32 x 4 = 32768 in all, each 0xFF: opaque white.
        img.initWithRgba(256, 32, std::vector<std::uint8_t>(256 * 32 * 4, 0xFF));
        texture = Texture2D::create(std::move(img));
        for (int i = 0; i < 8; ++i) {
            // Frame i starts at x = 32 * i, so the last one, i = 7, covers 224 to 255 and ends at
            // the sheet's edge.
            frames.emplace_back(SpriteFrame::create(texture.get(), Rect(32.f * i, 0, 32, 32)));
        }
    }
    // The pointers are borrowed: the sheet keeps the references, so it must outlive their use.
    std::vector<SpriteFrame*> raw() const {
        std::vector<SpriteFrame*> out;
        for (const auto& f : frames) out.push_back(f.get());
        return out;
    }
};

// Spreads the total over the iterations, so a single stray allocation in 1000 iterations shows as
// 0.001 rather than vanishing.
void reportAllocations(benchmark::State& state, long long allocs) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

void BM_AnimateForever(benchmark::State& state) {
    Sheet sheet;
    // Eight frames of 0.05 s make a loop of 0.4 s, which is 24 updates at 60 per second.
    RefPtr<Animation> anim = Animation::createWithSpriteFrames(sheet.raw(), 0.05f);
    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::createWithTexture(sheet.texture.get(), 300);
    for (int i = 0; i < state.range(0); ++i) {
        Sprite* s = Sprite::createWithSpriteFrame(sheet.frames[0].get());
        batch->addChild(s);
    }
    // The batch is never put in a running scene, so it is entered by hand here and left by hand at
    // the end.
    batch->onEnter();
    for (Node* child : batch->getChildren()) {
        // Each sprite gets its own action objects, while all of them share the one animation.
        child->runAction(RepeatForever::create(Animate::create(anim.get())));
    }
    ActionManager& actions = Director::getInstance().getActionManager();
    // Drained before the baseline is taken, so that releasing autoreleased setup objects does not
    // fall into the measured stretch.
    AutoreleasePool::getInstance().drain();
    // Sixty updates are one second, or two and a half loops, so every sprite has already wrapped
    // round to its first frame.
    for (int i = 0; i < 60; ++i) actions.update(kFrame);  // warm-up
    const long long before = fishbench::heapAllocations();
    for (auto _ : state) actions.update(kFrame);
    reportAllocations(state, fishbench::heapAllocations() - before);
    // Undoes the manual onEnter and cleans up the children's endless actions, since the action
    // manager belongs to the shared director and outlasts this function.
    batch->onExit();
    batch->cleanup();
}
BENCHMARK(BM_AnimateForever)->Arg(300);

void BM_BatchVisit(benchmark::State& state) {
    Sheet sheet;
    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::createWithTexture(sheet.texture.get(), 300);
    for (int i = 0; i < state.range(0); ++i) {
        // Cycles through the eight frames, which all lie on the texture the batch was made with.
        Sprite* s = Sprite::createWithSpriteFrame(sheet.frames[i % 8].get());
        // Lays the sprites out 30 to a row: i = 31 lands at (37, 60), and the last of 300 at
        // (1073, 540).
        s->setPosition(static_cast<float>(i % 30) * 37.f, static_cast<float>(i / 30) * 60.f);
        s->setRotation(static_cast<float>(i));
        // The z order cycles through 0 to 4, so the order of adding differs from the drawing
        // order.
        batch->addChild(s, i % 5);
    }
    NullRenderer renderer;
    batch->visit(renderer);  // warm-up: buffers reach their size
    const long long before = fishbench::heapAllocations();
    for (auto _ : state) batch->visit(renderer);
    reportAllocations(state, fishbench::heapAllocations() - before);
}
BENCHMARK(BM_BatchVisit)->Arg(300);

void BM_ParticleFrame(benchmark::State& state) {
    ParticleConfig c;
    c.maxParticles = static_cast<std::size_t>(state.range(0));
    c.life = 2.f;
    c.lifeVar = 0.5f;
    // Emission is matched to the mean life: for 500 particles, 250 a second living about 2 s keeps
    // the system near its maximum.
    c.emissionRate = static_cast<float>(state.range(0)) / 2.f;
    c.speed = 100.f;
    c.speedVar = 50.f;
    c.angle = 90.f;
    c.angleVar = 30.f;
    c.gravity = Vec2(0, -50);
    c.startSize = 24.f;
    c.finishSize = 4.f;
    c.posVar = Vec2(568, 0);
    RefPtr<ParticleSystem> ps = ParticleSystem::createWithConfig(c);
    NullRenderer renderer;
    // 240 updates are 4 s, twice the mean life, so early particles have expired and been replaced
    // before counting starts.
    for (int i = 0; i < 240; ++i) ps->update(kFrame);  // warm-up: the system is full
    // One draw ahead of the baseline keeps first-time buffer growth out of the count.
    ps->visit(renderer);
    const long long before = fishbench::heapAllocations();
    for (auto _ : state) {
        ps->update(kFrame);
        ps->visit(renderer);
    }
    reportAllocations(state, fishbench::heapAllocations() - before);
    // A snapshot after the last frame, not an average over the run.
    state.counters["particles"] = static_cast<double>(ps->getParticleCount());
}
BENCHMARK(BM_ParticleFrame)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
