// fishgame: the desktop game. Opens a window (or runs headless without a
// display or with --headless), launches the shell and runs the frame loop.
// Headless runs step fixed 1/60-s frames, drive the game with --autoplay,
// write screenshots every --screenshot-every seconds into --out and print
// one line "summary: key=value ..." at exit.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "Classes/bonus/dailybonus/screen/DailyBonusHooks.h"
#include "Classes/bonus/dailybonus/screen/DailyBonusLayer.h"
#include "Classes/bonus/wheel/screen/SpinHooks.h"
#include "Classes/bonus/wheel/screen/SpinLayer.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/platform/desktop/DesktopPlatform.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/replay/SessionRecorder.h"
#include "Classes/shell/app/AppDelegate.h"
#include "Classes/shell/screens/ShellHooks.h"
#include "Classes/shell/screens/ShellSettings.h"
#include "Classes/shop/screen/PayResultView.h"
#include "Classes/shop/screen/ShopHooks.h"
#include "apps/fishgame/Autoplay.h"
#include "apps/fishgame/Options.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/sdl/MixerAudioEngine.h"
#include "engine/sdl/SdlApp.h"
#if defined(FISHGAME_HAS_SCREENSHOT)
#include "engine/ui/ScreenShot.h"
#endif
#if __has_include("Classes/view/level/LevelScreenHooks.h")
#include "Classes/view/level/LevelScreenHooks.h"
// Set only when the level's header is found at compile time; the level calls below are guarded by
// it, so the program also builds without a level.
#define FISHGAME_HAS_LEVEL 1
#endif

namespace {

void printSummary(const Autoplay& autoplay, std::uint64_t frames, double seconds,
                  std::size_t screenshots, const engine::sdl::FrameStats& stats) {
    std::string screens;
    for (const std::string& s : autoplay.screens()) {
        if (!screens.empty()) screens += ",";
        screens += s;
    }
    if (screens.empty()) screens = "none";
    long long coins = 0, pearls = 0;
    if (auto* server = FishSpace::FishesManageServer::share(false)) {
        coins = server->getRealScore();
        pearls = server->getRealPearl();
    }
    std::string level;  // the level's own counters (shots, kills, ...)
#if defined(FISHGAME_HAS_LEVEL)
    level = " " + levelAutoplaySummary();
#endif
    std::printf(
        "summary: screens=%s frames=%llu seconds=%.1f screenshots=%zu start_presses=%d "
        "coins=%lld pearls=%lld daily_bonus=%d wheel_spins=%d purchases=%d frame_ms_p50=%.2f "
        "frame_ms_p99=%.2f frame_ms_max=%.2f%s\n",
        screens.c_str(), static_cast<unsigned long long>(frames), seconds, screenshots,
        autoplay.startPresses(), coins, pearls, DailyBonusLayer::collectedThisRun(),
        SpinLayer::spinsThisRun(), PayResultView::creditedThisRun(), stats.p50, stats.p99,
        stats.max, level.c_str());
    std::fflush(stdout);
}

// A fresh store's player starts with the given purse and level instead of
// the configured ones (a store that already holds a player is left alone).
void installStartingPlayer(const GameOptions& options) {
    if (!options.bankroll && !options.startLevel) return;
    const bool fresh =
        engine::UserDefault::getInstance().getStringForKey(StoreKeys::kUserScoreStatus, "").empty();
    if (!fresh) {
        engine::log(
            "fishgame: --bankroll / --start-level ignored, the store already holds a player");
        return;
    }
    const std::optional<long> coins = options.bankroll;
    const std::optional<long> pearls = options.bankrollPearls;
    const std::optional<int> level = options.startLevel;
    ShellHooks::get().startupWithServer.push_back([coins, pearls, level] {
        FishSpace::FishesManageServer* server = FishSpace::FishesManageServer::share(false);
        if (server == nullptr) return;
        const long long dCoins = coins ? *coins - server->getRealScore() : 0;
        const long long dPearls = pearls ? *pearls - server->getRealPearl() : 0;
        // Level L needs experience above the table's entry L - 1.
        const long long dExp = level && *level > 1 ? FishHelper::getLevelExp(*level - 1) + 1 -
                                                         server->getRealExpression()
                                                   : 0;
        // Not fed to the profit control: a starting purse, not a win.
        server->UpdateServerScore(static_cast<int32_t>(dCoins), static_cast<int32_t>(dExp),
                                  static_cast<int32_t>(dPearls), 0, false, true, 1.0f);
        engine::log("fishgame: starting player: %lld coins, %lld pearls, level %d",
                    static_cast<long long>(server->getRealScore()),
                    static_cast<long long>(server->getRealPearl()),
                    static_cast<int>(server->GetLevel()));
    });
}

}  // namespace

int main(int argc, char** argv) {
    GameOptions options;
    std::string error;
    const bool parsed = parseOptions(argc, argv, options, error);
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (!parsed) {
        std::fprintf(stderr, "fishgame: %s\n%s", error.c_str(), usageText());
        return 2;
    }

    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::string root = options.resources;
    if (root.empty() && std::getenv("FISH_RESOURCE_DIR") == nullptr) root = FISH_DEFAULT_RESOURCES;
    // Without its data the game could only show broken screens and save a
    // record from nothing: stop before anything is written.
    const char* rootFromEnvironment = std::getenv("FISH_RESOURCE_DIR");
    if (!hasGameResources(
            root.empty() && rootFromEnvironment != nullptr ? rootFromEnvironment : root, error)) {
        std::fprintf(stderr, "fishgame: %s\n", error.c_str());
        return 1;
    }
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
    // Two games on one data directory would overwrite each other's record:
    // the second one stops here (the store shares this process's lock).
    engine::InstanceLock lock(engine::UserDefault::lockPath(engine::UserDefault::defaultPath()));
    if (lock.takenByOther()) {
        const std::string holder =
            lock.holderPid() > 0 ? " (process " + std::to_string(lock.holderPid()) + ")" : "";
        std::fprintf(stderr,
                     "fishgame: another copy of the game%s is using the data directory %s; "
                     "close it or give another --data-dir\n",
                     holder.c_str(), files.getWritablePath().c_str());
        return 1;
    }
    if (!options.dataDir.empty()) engine::UserDefault::resetInstance();
        // No display to show a window on: run headless rather than into a
        // window nobody sees (SDL may still find a video driver without one).
#if defined(__EMSCRIPTEN__)
    const bool noDisplay = false;  // the page's canvas
#else
    const bool noDisplay =
        std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
#endif
    ShellSettings& settings = ShellSettings::get();
    settings.loadFromEnvironment();
    // A seeded headless run repeats itself: the game's clock moves with the
    // frames (from the moment of the start) instead of the wall, and
    // pictures load in step with the frames.
    std::shared_ptr<engine::TestClock> frameClock;
    if (options.clockStart && !(options.headless || noDisplay)) {
        std::fprintf(stderr, "fishgame: --clock needs a headless run (--headless)\n");
        return 2;
    }
    if ((options.seed || options.clockStart) && (options.headless || noDisplay)) {
        // --clock: the run starts at the chosen local time.
        const std::int64_t startSeconds =
            options.clockStart ? *options.clockStart : engine::clock().nowSeconds();
        frameClock = std::make_shared<engine::TestClock>(startSeconds * 1000);
        engine::setClock(frameClock);
        engine::TextureCache::getInstance().setLoadsInStep(true);
    }
    if (options.seed) {
        srand48(*options.seed);
        settings.fixedSeed = *options.seed;
        FishSpace::FishesManageServer::SetFixedSeed(*options.seed);
    }
    // A recording needs the rules' seed: the one given, else one from the clock.
    FishSpace::SessionRecorder recorder;
    std::string recordPath;
    if (!options.record.empty()) {
        const long seed = options.seed ? *options.seed : static_cast<long>(std::time(nullptr));
        FishSpace::FishesManageServer::SetFixedSeed(seed);
        recordPath = options.record.front() == '/' ? options.record
                                                   : files.getWritablePath() + options.record;
        std::string recordError;
        if (!recorder.start(recordPath, seed, recordError)) {
            std::fprintf(stderr, "fishgame: %s\n", recordError.c_str());
            return 1;
        }
    }

    engine::sdl::AppOptions appOptions;
    appOptions.headless = options.headless || noDisplay;
    appOptions.window.title = "Fish";
    appOptions.window.width = options.width;
    appOptions.window.height = options.height;
    appOptions.window.fullscreen = options.fullscreen;
    appOptions.window.keepAspect = options.keepAspect;
    std::unique_ptr<engine::sdl::SdlApp> app = engine::sdl::SdlApp::create(appOptions);
    if (!app) {
        std::fprintf(stderr, "fishgame: cannot open a window or an offscreen picture\n");
        return 1;
    }
    const bool headless = app->isHeadless();
    if (headless)
        engine::setAudioEngine(std::make_shared<engine::SilentAudioEngine>());
    else
        engine::sdl::installMixerAudio();
#if defined(FISHGAME_HAS_SCREENSHOT)
    engine::ui::ScreenShot::setCurrentTarget(&app->target());
#endif

    std::shared_ptr<DesktopPlatform> platform =
        AppDelegate::installDesktopPlatform(options.language);
    // A headless run has nobody to look at a browser: web pages are only logged.
    if (headless)
        platform->setUrlOpener([](const std::string& url) {
            engine::log("fishgame: headless, web page not opened: %s", url.c_str());
            return true;
        });
    installDailyBonus(ShellHooks::get());
    installSpin(ShellHooks::get());
    installShop(ShellHooks::get());
#if defined(FISHGAME_HAS_LEVEL)
    installLevelScreen(ShellHooks::get());
#endif
    installStartingPlayer(options);
    AppDelegate game;
    game.setResourceRoot(root);
    app->setBackgroundHandlers([&game] { game.applicationDidEnterBackground(); },
                               [&game] { game.applicationWillEnterForeground(); });
    bool announced = false;
    app->setFrameHook([&platform, &announced](double dt) {
        if (!announced) {
            announced = true;
            platform->announceAdReady();
        }
        platform->tick(dt);
    });
    if (!game.applicationDidFinishLaunching()) return 1;

    Autoplay autoplay(*app, options.autoplay);
    int rc = 0;
    if (headless) {
        // Without a display the game runs headless even when not asked to.
        if (!options.headless) engine::log("fishgame: no display, running headless");
        engine::sdl::SdlApp::HeadlessRun run;
        run.seconds = options.seconds;
        run.dt = 1.0 / 60.0;
        run.screenshotEvery = options.screenshotEvery;
        run.outDir = options.outDir;
        run.prefix = "shot";
        const std::int64_t startMs = frameClock ? frameClock->nowMilliseconds() : 0;
        run.perFrame = [&autoplay, &frameClock, startMs](std::uint64_t, double t) {
            if (frameClock) frameClock->setMilliseconds(startMs + std::llround(t * 1000.0));
            autoplay.frame(t);
        };
        const std::uint64_t frames = app->runHeadless(run);
        game.applicationWillTerminate();
        printSummary(autoplay, frames, static_cast<double>(frames) * run.dt,
                     app->screenshots().size(), app->frameStats());
    } else {
        double clock = 0;
        const double seconds = options.secondsGiven ? options.seconds : 0.0;
        app->setFrameHook([&platform, &announced, &autoplay, &clock, seconds](double dt) {
            if (!announced) {
                announced = true;
                platform->announceAdReady();
            }
            platform->tick(dt);
            clock += dt;
            autoplay.frame(clock);
            // --seconds also bounds a windowed run when it is given.
            if (seconds > 0 && clock >= seconds) engine::Director::getInstance().end();
        });
#if defined(__EMSCRIPTEN__)
        // The browser's loop does not come back here: the close runs at its end.
        app->setEndHook([&game, &app, &autoplay, &clock] {
            game.applicationWillTerminate();
            const engine::sdl::FrameStats stats = app->frameStats();
            printSummary(autoplay, stats.frames, clock, 0, stats);
        });
#endif
        rc = app->run();
        game.applicationWillTerminate();
        const engine::sdl::FrameStats stats = app->frameStats();
        printSummary(autoplay, stats.frames, clock, 0, stats);
    }
    if (recorder.recording()) {
        const long long recordedFrames = recorder.frames();
        const long long recordedRequests = recorder.requests();
        recorder.finish();
        std::fprintf(stderr, "fishgame: recorded %lld server frames and %lld requests in %s\n",
                     recordedFrames, recordedRequests, recordPath.c_str());
    }
    return rc;
}
