// engine_demo: the engine layer on its own — a background, animated fish
// swimming and turning through one sprite batch per sheet, a TTF label, a
// digit label and bubble particles. Opens a window where there is a display;
// otherwise (or with --headless) draws offscreen and writes screenshots.
//
//   engine_demo [--headless] [--seconds S] [--out DIR] [--resources DIR]
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteBatchNode.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/ProgramOptions.h"
#include "engine/sdl/MixerAudioEngine.h"
#include "engine/sdl/SdlApp.h"

#ifndef FISH_DEFAULT_RESOURCES
// A build that defines this macro itself overrides the fallback, and --resources overrides both at
// run time.
#define FISH_DEFAULT_RESOURCES "Resources"
#endif

using namespace engine;

namespace {

// One swimmer: a sprite following a gentle sine-wave lane, head first.
struct Swimmer {
    // Raw pointer to a child of the type's batch node. A swimmer must not be used after that node
    // is gone.
    Sprite* sprite;
    // lane is the height the sine wave is centred on, speed is in points per second, phase is in
    // radians and amplitude is the largest distance from the lane.
    float lane, speed, phase, amplitude;
    bool leftToRight;
};

// init() builds the scene once and fills m_swimmers; update() then moves those sprites in place
// without adding or removing any.
class DemoLayer : public Layer {
public:
    static DemoLayer* create() { return createWithInit<DemoLayer>(); }

    bool init() override {
        if (!Layer::init()) return false;
        auto* bg = Sprite::create("t_bg_1.jpg");
        bg->setPosition(568, 320);
        addChild(bg, -10);

        for (int type = 1; type <= 9; ++type) {
            char sheet[32], anim[32], frame[32];
            std::snprintf(sheet, sizeof sheet, "fish_%02d.plist", type);
            std::snprintf(anim, sizeof anim, "fish_%02d_anim.plist", type);
            std::snprintf(frame, sizeof frame, "fish_%02d_01.png", type);
            // A type whose sheet does not load is left out, so the layer still comes up with the
            // fish that are there, or with none.
            if (!SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) continue;
            AnimationCache::getInstance().addAnimationsWithFile(anim);
            SpriteFrame* first = SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
            if (first == nullptr) continue;
            // A batch draws from one texture, so each type gets its own, made from the texture of
            // its first frame. The four sprites below use that same sheet.
            auto* batch = SpriteBatchNode::createWithTexture(first->getTexture(), 8);
            addChild(batch, type);
            // The buffer held the plist's file name until here; now it holds the name the
            // animation is looked up by.
            std::snprintf(anim, sizeof anim, "fish_%02d_anim", type);
            Animation* a = AnimationCache::getInstance().getAnimation(anim);
            for (int k = 0; k < 4; ++k) {
                auto* s = Sprite::createWithSpriteFrame(first);
                // Each sprite runs its own action on the shared animation. Without an animation
                // the fish still swims, showing its first frame.
                if (a != nullptr) s->runAction(RepeatForever::create(Animate::create(a)));
                batch->addChild(s);
                // A fixed scatter instead of random numbers, so each run looks the same. Type 1
                // with k 0 gives 7 % 17 = 7, r = 0.41 and a lane near 278; its speed is 40 + 25 *
                // 1 = 65.
                float r = static_cast<float>((type * 7 + k * 13) % 17) / 17.f;
                m_swimmers.push_back({s, 80.f + 480.f * r, 40.f + 25.f * ((type + k) % 4),
                                      static_cast<float>(k) * 1.7f, 20.f + 10.f * (k % 3),
                                      ((type + k) % 2) == 0});
                // The four fish of a type start at x -200, 130, 460 and 790. The y set here lasts
                // until the first update(), which computes it from the wave.
                m_swimmers.back().sprite->setPosition(-200.f + 330.f * k, m_swimmers.back().lane);
            }
        }

        auto* title = LabelTTF::create("Fish arcade - engine demo", "BAUHAUSB.ttf", 34);
        title->setPosition(568, 600);
        title->setColor(Color3B{255, 230, 120});
        addChild(title, 100);
        m_counter = LabelTTF::create("0", "BAUHAUSB.ttf", 24);
        m_counter->setPosition(568, 40);
        addChild(m_counter, 100);

        // The bubbles are optional: when the particle file gives no system, the layer goes on
        // without them.
        if (auto* bubbles = ParticleSystem::create("bubble_game_1.plist")) {
            bubbles->setPosition(568, 0);
            addChild(bubbles, 50);
        }
        // Requests the per-frame update() call; without it the fish would stay at their starting
        // points and the counter at 0.
        scheduleUpdate();
        return true;
    }

    void update(float dt) override {
        m_time += dt;
        for (auto& s : m_swimmers) {
            Vec2 p = s.sprite->getPosition();
            float dir = s.leftToRight ? 1.f : -1.f;
            p.x += dir * s.speed * dt;
            // Fish leave 200 points beyond either side of the 1136-wide picture and re-enter at
            // the other. Both tests are strict, so a fish just placed at -200 or 1336 is not sent
            // straight back by the next one.
            if (p.x > 1336) p.x = -200;
            if (p.x < -200) p.x = 1336;
            // The height comes from the total time, not from adding steps, so it cannot drift off
            // the lane. vy below is the derivative of this line, so 0.8 must be changed in all its
            // places together.
            float y = s.lane + s.amplitude * std::sin(m_time * 0.8f + s.phase);
            float vy = s.amplitude * 0.8f * std::cos(m_time * 0.8f + s.phase);
            // Fish pictures face down; heading is clockwise from up.
            float heading = std::atan2(dir * s.speed, vy) * 180.f / 3.14159265f;
            s.sprite->setPosition(p.x, y);
            s.sprite->setRotation(heading + 180.f);
        }
        char text[64];
        std::snprintf(text, sizeof text, "%zu fish  %.1f s", m_swimmers.size(), m_time);
        m_counter->setString(text);
    }

private:
    std::vector<Swimmer> m_swimmers;
    // Set in init() and used unchecked in update(), so updates must not start before init() has
    // made the label.
    LabelTTF* m_counter = nullptr;
    // Seconds summed from dt; one clock for all fish, which differ by their phase.
    float m_time = 0;
};

}  // namespace

const char* Usage() {
    return "usage: engine_demo [--headless] [--seconds S] [--out DIR] [--resources DIR]\n"
           "  --headless       no window: step fixed frames\n"
           "  --seconds S      how long a headless run lasts (default 5)\n"
           "  --out DIR        headless: a screenshot every second into DIR (none without it)\n"
           "  --resources DIR  the resource root (default: this build's)\n"
           "  --help           this text\n";
}

int main(int argc, char** argv) {
    bool headless = false;
    double seconds = 5;
    std::string out;  // no screenshots unless asked: nothing lands in the current folder
    std::string resources = FISH_DEFAULT_RESOURCES;
    // The options are bound to the local variables above, which keep their defaults when an option
    // is not given.
    ProgramOptions cli("engine_demo", Usage());
    cli.flag("--headless", headless)
        .real("--seconds", 0.001, 86400, seconds)
        .text("--out", out)
        .text("--resources", resources);
    // A value here means the program should end now, and it is the exit status. This comes before
    // any app or scene exists, so nothing needs undoing.
    if (const auto stop = cli.parseOrStop(argc, argv)) return *stop;
    auto& fu = FileUtils::getInstance();
    // The root and search paths must be set before DemoLayer is created, because its init() loads
    // pictures and fonts by bare file name.
    fu.setResourceRoot(resources);
    fu.setSearchPaths({"EHD", "EHD/imgs", "EHD/partical", ""});

    sdl::AppOptions options;
    options.headless = headless;
    options.window.title = "Fish arcade - engine demo";
    auto app = sdl::SdlApp::create(options);
    if (!app) return 1;
    sdl::installMixerAudio();

    Director& d = Director::getInstance();
    auto* scene = Scene::create();
    scene->addChild(DemoLayer::create());
    d.runWithScene(scene);
    // Asks the app and not the local flag, since the app may also be offscreen for want of a
    // display.
    if (app->isHeadless()) {
        sdl::SdlApp::HeadlessRun run;
        run.seconds = seconds;
        // An interval of 0 goes with the empty folder name, for a run without screenshots.
        run.screenshotEvery = out.empty() ? 0.0 : 1.0;
        run.outDir = out;
        run.prefix = "demo";
        std::uint64_t frames = app->runHeadless(run);
        auto st = app->frameStats();
        std::printf(
            "summary: frames=%llu screenshots=%zu p50_ms=%.2f p99_ms=%.2f max_ms=%.2f out=%s\n",
            static_cast<unsigned long long>(frames), app->screenshots().size(), st.p50, st.p99,
            st.max, out.empty() ? "none" : out.c_str());
    } else {
        app->run();
    }
    // app is destroyed when main returns, so the director is reset while the app still exists.
    d.reset();
    return 0;
}
