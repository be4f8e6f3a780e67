// Fixture of the shell tests: the shipped resources on the game's search
// paths, a fresh store and writable folder in a temporary directory, a test
// clock, silent audio, a clean director, no platform answers and no hooks.
// Frames are stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/common/CommonSettings.h"
#include "Classes/common/DateUtil.h"
#include "Classes/common/TextConf.h"
#include "Classes/core/ServerRand.h"
#include "Classes/platform/JniSink.h"
#include "Classes/screenbase/GameGlobal.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shell/app/AppDelegate.h"
#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/shell/popup/PopupSheets.h"
#include "Classes/shell/screens/GlobalTimer.h"
#include "Classes/shell/screens/LogoLayer.h"
#include "Classes/shell/screens/ScreenFlow.h"
#include "Classes/shell/screens/ShellHooks.h"
#include "Classes/shell/screens/ShellSettings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

namespace fishtest {

// The game keeps its state in process-wide singletons, so each test starts by resetting them and
// ends by letting go of them. A derived fixture that overrides SetUp must call this one first, or
// its own settings are overwritten.
class ShellTest : public ::testing::Test {
protected:
    // 2023-11-14 22:13:20 UTC; tests set TZ=UTC so calendar days are fixed.
    static constexpr long long kNow = 1700000000;

    void SetUp() override {
        // The C library takes over a changed TZ at tzset, so the two calls belong together.
        setenv("TZ", "UTC", 1);
        tzset();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        // Saved before the lines below replace them; TearDown puts both back.
        m_savedPaths = files.getSearchPaths();
        m_savedRoot = files.getResourceRoot();
        files.setResourceRoot(FISH_RESOURCES_OUT);
        int count = 0;
        const char* const* paths = gameSearchPaths(count);
        files.setSearchPaths(std::vector<std::string>(paths, paths + count));
        files.setWritablePath(m_dir.path());
        // The file lies in this fixture's own folder, and a fixture object is built for every
        // test, so no record carries over.
        engine::UserDefault::resetInstance(m_dir.file("UserDefault.sqlite"));
        m_clock->setSeconds(kNow);
        DateUtil::resetWebTime();
        engine::setAudioEngine(m_audio);
        engine::Director::getInstance().reset();
        engine::NotificationCenter::getInstance().clear();
        // Tests that need platform answers install their backend after this.
        JniSink::setBackend(nullptr);
        JniSink::setAdReadyHandler(nullptr);
        GameGlobal::getInstance()->reset();
        ShellHooks::get().clear();
        ShellSettings::get() = ShellSettings();
        GlobalTimer::getInstance()->stop();
        PopupLayer::clearRegistry();
        PopupSheets::clear();
        TextConf::reset();
        builtinCommonSettings() = LocalCommonSettings();
        g_GlobalUnits.m_cbToll = 0;
        FishSpace::FishesManageServer::purge();
        // Start-up is remembered beyond one launch; without this, a later test would find it
        // already done.
        LogoLayer::forgetStartup();
        // Set while no server exists, right after the purge, so the next launch runs with the
        // known seed.
        FishSpace::FishesManageServer::SetFixedSeed(7);
        srand48(7);  // the screens' stream and the rules' own
        ServerSrand48(7);
    }

    void TearDown() override {
        // Comes first: the loader must have finished before the director lets go of the scenes its
        // textures are meant for.
        engine::TextureCache::getInstance().waitForLoaderIdle();
        engine::Director::getInstance().reset();
        // Emptied after the scenes are gone, so that calls still waiting do not reach the next
        // test.
        engine::MainThreadQueue::getInstance().drain();
        engine::NotificationCenter::getInstance().clear();
        GlobalTimer::getInstance()->stop();
        ShellHooks::get().clear();
        FishSpace::FishesManageServer::purge();
        FishSpace::FishesManageServer::SetFixedSeed(std::nullopt);
        JniSink::setBackend(nullptr);
        engine::setAudioEngine(nullptr);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths(m_savedPaths);
        files.setResourceRoot(m_savedRoot);
        // Moves the store to another file, which releases this test's own before the temporary
        // folder goes away.
        engine::UserDefault::resetInstance(m_dir.file("closed.sqlite"));
    }

    // Steps frames of dt until `done` or `seconds` of game time passed; the
    // texture loader is given time to finish between frames.
    bool stepUntil(const std::function<bool()>& done, double seconds, float dt = 1.f / 60.f) {
        engine::Director& d = engine::Director::getInstance();
        // The condition is checked before each frame and once more after the last, so one that
        // already holds costs no frame. With dt 1/60, 0.6 s gives 36 frames and 2.f/60.f gives
        // exactly 2. Waiting for the loader takes real time but adds nothing to t.
        for (double t = 0; t < seconds; t += dt) {
            if (done()) return true;
            engine::TextureCache::getInstance().waitForLoaderIdle();
            d.stepFrame(dt);
        }
        return done();
    }
    void step(double seconds, float dt = 1.f / 60.f) {
        // The condition stays false, so the full time is stepped.
        stepUntil([] { return false; }, seconds, dt);
    }
    static engine::Scene* running() { return engine::Director::getInstance().getRunningScene(); }
    static std::string screen() { return ScreenFlow::screenName(running()); }

    // Declared first and therefore destroyed last, after the clock and the audio.
    TempDir m_dir;
    engine::ScopedTestClock m_clock{kNow};
    // Shared with the engine, which plays into it while the tests read what was recorded. A new
    // one per test starts with empty lists.
    std::shared_ptr<engine::RecordingAudioEngine> m_audio =
        std::make_shared<engine::RecordingAudioEngine>();
    std::vector<std::string> m_savedPaths;
    std::string m_savedRoot;
};

}  // namespace fishtest
