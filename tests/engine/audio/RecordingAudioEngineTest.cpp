/*
 * Checks the swap of the global audio engine and the recorder that stands in for a real player. A
 * ScopedRecordingAudio makes its recorder the engine that engine::audio() returns, and its
 * destruction puts back the one before. The tests drive the recorder through the AudioEngine
 * interface, as game code would, then read the call log and the simulated player state through the
 * scope object.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <gtest/gtest.h>

using engine::AudioOp;

TEST(AudioEngineTest, SilentDefaultIsRestoredWhenTheRecorderGoes) {
    {
        // Comparing addresses shows that engine::audio() returns this very recorder, not a copy or
        // a wrapper around it.
        engine::ScopedRecordingAudio rec;
        EXPECT_EQ(&engine::audio(), &*rec);
    }
    // The first cast would also succeed for a recorder derived from SilentAudioEngine, so the
    // second one rules that out.
    auto* silent = dynamic_cast<engine::SilentAudioEngine*>(&engine::audio());
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(dynamic_cast<engine::RecordingAudioEngine*>(silent), nullptr);
    // The default takes every call without sound.
    EXPECT_NE(engine::audio().playEffect("music/1.ogg", false), 0u);
}

TEST(AudioEngineTest, RecordsEveryCallWithItsArguments) {
    engine::ScopedRecordingAudio rec;
    engine::AudioEngine& a = engine::audio();
    // The expected list and the fixed indexes below depend on the order of these calls; a call
    // added in between shifts them all.
    a.preloadBackgroundMusic("music/3.ogg");
    a.playBackgroundMusic("music/3.ogg", true);
    a.setBackgroundMusicVolume(0.3f);
    a.pauseBackgroundMusic();
    a.resumeBackgroundMusic();
    a.stopBackgroundMusic();
    a.preloadEffect("music/28.ogg");
    engine::AudioHandle h = a.playEffect("music/28.ogg", true);
    a.stopEffect(h);
    a.setEffectsVolume(2.0f);
    a.pauseAllEffects();
    a.resumeAllEffects();
    a.stopAllEffects();
    a.unloadEffect("music/28.ogg");
    a.end();

    const std::vector<AudioOp> expected = {
        AudioOp::PreloadMusic,     AudioOp::PlayMusic,       AudioOp::SetMusicVolume,
        AudioOp::PauseMusic,       AudioOp::ResumeMusic,     AudioOp::StopMusic,
        AudioOp::PreloadEffect,    AudioOp::PlayEffect,      AudioOp::StopEffect,
        AudioOp::SetEffectsVolume, AudioOp::PauseAllEffects, AudioOp::ResumeAllEffects,
        AudioOp::StopAllEffects,   AudioOp::UnloadEffect,    AudioOp::End};
    // ASSERT rather than EXPECT, because the loop indexes calls() by expected.size() and would
    // read past the end of a shorter log.
    ASSERT_EQ(rec->calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rec->calls()[i].op, expected[i]) << i;

    EXPECT_EQ(rec->calls()[1].path, "music/3.ogg");
    EXPECT_TRUE(rec->calls()[1].loop);
    EXPECT_FLOAT_EQ(rec->calls()[2].volume, 0.3f);
    // Entry 7 is playEffect, logged with the handle it returned; entry 8 is stopEffect, logged
    // with the handle it was given.
    EXPECT_EQ(rec->calls()[7].handle, h);
    EXPECT_EQ(rec->calls()[8].handle, h);
    EXPECT_FLOAT_EQ(rec->calls()[9].volume, 2.0f);   // recorded as passed
    EXPECT_FLOAT_EQ(rec->getEffectsVolume(), 1.0f);  // kept clamped
    EXPECT_EQ(rec->countEffectPlays("music/28.ogg"), 1);
    EXPECT_EQ(rec->musicPlayed(), std::vector<std::string>{"music/3.ogg"});
}

TEST(AudioEngineTest, KeepsThePlayingStateOfARealPlayer) {
    engine::ScopedRecordingAudio rec;
    engine::AudioEngine& a = engine::audio();

    a.playBackgroundMusic("music/4.ogg", true);
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    a.pauseBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    EXPECT_TRUE(rec->isMusicPaused());
    a.playBackgroundMusic("music/6.ogg", false);  // a new track replaces the paused one
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    EXPECT_EQ(rec->currentMusic(), "music/6.ogg");
    EXPECT_FALSE(rec->isMusicLooping());

    engine::AudioHandle once = a.playEffect("music/12.ogg", false);
    engine::AudioHandle loop1 = a.playEffect("music/36.ogg", true);
    engine::AudioHandle loop2 = a.playEffect("music/103.ogg", true);
    EXPECT_NE(once, 0u);
    EXPECT_NE(once, loop1);
    EXPECT_NE(loop1, loop2);
    EXPECT_FALSE(rec->isEffectActive(once));  // one-shots finish at once
    EXPECT_TRUE(rec->isEffectActive(loop1));
    a.stopEffect(loop1);
    a.stopEffect(loop1);  // a stale handle is ignored
    a.stopEffect(0);
    EXPECT_FALSE(rec->isEffectActive(loop1));
    EXPECT_TRUE(rec->isEffectActive(loop2));
    a.stopAllEffects();
    EXPECT_EQ(rec->activeEffectCount(), 0u);

    // Volumes are clamped at the lower end too: -1 reads back as 0.
    a.setBackgroundMusicVolume(-1.0f);
    EXPECT_FLOAT_EQ(a.getBackgroundMusicVolume(), 0.0f);

    // Gives end() something to clear of each kind: music/6.ogg is still playing, one effect loops
    // and one is preloaded.
    a.preloadEffect("music/2.ogg");
    a.playEffect("music/36.ogg", true);
    a.end();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    EXPECT_EQ(rec->activeEffectCount(), 0u);
    EXPECT_FALSE(rec->isEffectPreloaded("music/2.ogg"));
    // Still usable after end().
    a.playBackgroundMusic("music/7.ogg", true);
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
}

TEST(AudioEngineTest, NestedRecordersRestoreTheOuterOne) {
    engine::ScopedRecordingAudio outer;
    {
        engine::ScopedRecordingAudio inner;
        engine::audio().playEffect("music/12.ogg", false);
        EXPECT_EQ(inner->count(AudioOp::PlayEffect), 1);
    }
    EXPECT_EQ(&engine::audio(), &*outer);
    // The inner recorder does not pass its calls on, so the outer log stays empty.
    EXPECT_EQ(outer->count(AudioOp::PlayEffect), 0);
}
