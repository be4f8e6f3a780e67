// Headless audio backend: keeps the state a real player would have (current
// track, pause flags, volumes, live looping effects, handles) and makes no
// sound. It is the default backend and the base of RecordingAudioEngine.
#pragma once

#include <set>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

class SilentAudioEngine : public AudioEngine {
public:
    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    float getBackgroundMusicVolume() const override { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume) override;

    // One-shot effects finish at once (nothing is heard); looping effects
    // stay live until stopped.
    AudioHandle playEffect(const std::string& path, bool loop) override;
    void stopEffect(AudioHandle handle) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    float getEffectsVolume() const override { return m_effectsVolume; }
    void setEffectsVolume(float volume) override;

    void end() override;

    // --- state, for tests and tools ---
    // The current track ("" when none) and whether it loops / is paused.
    const std::string& currentMusic() const { return m_music; }
    bool isMusicLooping() const { return m_musicLoop; }
    bool isMusicPaused() const { return m_musicPaused; }
    bool areEffectsPaused() const { return m_effectsPaused; }
    // Looping effects started and not yet stopped.
    bool isEffectActive(AudioHandle handle) const { return m_liveLoops.count(handle) != 0; }
    std::size_t activeEffectCount() const { return m_liveLoops.size(); }
    bool isEffectPreloaded(const std::string& path) const { return m_preloaded.count(path) != 0; }

private:
    std::string m_music;
    bool m_musicLoop = false;
    bool m_musicPaused = false;
    bool m_effectsPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    AudioHandle m_nextHandle = 1;
    std::set<AudioHandle> m_liveLoops;
    std::set<std::string> m_preloaded;
};

}  // namespace engine
