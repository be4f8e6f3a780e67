/*
 * Checks that sound problems never stop the game: a missing device leads to the silent backend,
 * and a missing file to one log line.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/platform/Log.h"
#include "engine/sdl/MixerAudioEngine.h"

TEST(MixerAudioTest, WithoutADeviceTheSilentBackendIsInstalled) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv() below may invalidate the pointer from getenv().
    std::string keep = saved != nullptr ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::ScopedLogCapture capture;
    EXPECT_FALSE(engine::sdl::installMixerAudio());
    EXPECT_TRUE(capture.contains("no sound device"));
    EXPECT_NE(dynamic_cast<engine::SilentAudioEngine*>(&engine::audio()), nullptr);
    engine::audio().playEffect("music/1.ogg", false);  // silent, no crash
    // Takes the installed engine out again so that later tests do not inherit it.
    engine::setAudioEngine(nullptr);
    if (saved != nullptr) {
        setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST(MixerAudioTest, AMissingFileIsLoggedOnceAndSilent) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = engine::sdl::MixerAudioEngine::open();
    if (!mixer) GTEST_SKIP() << "no dummy audio driver";
    engine::ScopedLogCapture capture;
    EXPECT_EQ(mixer->playEffect("music/does-not-exist.ogg", false), 0u);
    EXPECT_EQ(mixer->playEffect("music/does-not-exist.ogg", true), 0u);
    mixer->playBackgroundMusic("music/does-not-exist.ogg", true);
    // Three requests for the same file, as effect and as music, give a single line.
    EXPECT_EQ(capture.countContaining("cannot load music/does-not-exist.ogg"), 1);
    mixer->stopEffect(12345);  // unknown handles are ignored
    mixer->setEffectsVolume(3.0f);
    // A volume above the range is clamped, here from 3 to 1.
    EXPECT_FLOAT_EQ(mixer->getEffectsVolume(), 1.0f);
}
