// Recording headless audio backend for tests: behaves like the silent
// backend and appends every call, with its arguments, to a list.
//
//   engine::ScopedRecordingAudio rec;       // installs a recorder
//   ... code under test plays sounds ...
//   EXPECT_EQ(rec->countEffectPlays("music/28.ogg"), 1);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SilentAudioEngine.h"

namespace engine {

enum class AudioOp {
    PreloadMusic,
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    SetMusicVolume,
    PlayEffect,
    StopEffect,
    PauseAllEffects,
    ResumeAllEffects,
    StopAllEffects,
    PreloadEffect,
    UnloadEffect,
    SetEffectsVolume,
    End,
};

// One recorded call. Fields a call does not take keep their defaults.
struct AudioCall {
    AudioOp op;
    std::string path;
    bool loop = false;
    float volume = 0.0f;     // as passed, before clamping
    AudioHandle handle = 0;  // returned by PlayEffect, passed to StopEffect
};

class RecordingAudioEngine final : public SilentAudioEngine {
public:
    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    AudioHandle playEffect(const std::string& path, bool loop) override;
    void stopEffect(AudioHandle handle) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;
    void end() override;

    const std::vector<AudioCall>& calls() const { return m_calls; }
    // Forgets the recorded calls (the playing state stays).
    void clearCalls() { m_calls.clear(); }

    int count(AudioOp op) const;
    // Number of PlayEffect calls for a path.
    int countEffectPlays(const std::string& path) const;
    // Paths of every PlayEffect / PlayMusic call, in order.
    std::vector<std::string> effectsPlayed() const;
    std::vector<std::string> musicPlayed() const;

private:
    void record(AudioOp op, const std::string& path = "", bool loop = false, float volume = 0.0f,
                AudioHandle handle = 0);

    std::vector<AudioCall> m_calls;
};

// Installs a RecordingAudioEngine while it lives, then restores the backend
// installed before.
class ScopedRecordingAudio {
public:
    ScopedRecordingAudio();
    ~ScopedRecordingAudio();
    ScopedRecordingAudio(const ScopedRecordingAudio&) = delete;
    ScopedRecordingAudio& operator=(const ScopedRecordingAudio&) = delete;
    RecordingAudioEngine& operator*() { return *m_engine; }
    RecordingAudioEngine* operator->() { return m_engine.get(); }

private:
    std::shared_ptr<RecordingAudioEngine> m_engine;
    std::shared_ptr<AudioEngine> m_previous;
};

}  // namespace engine
