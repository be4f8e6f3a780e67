// Sound on SDL2_mixer: one background-music track and effects on mixer
// channels, addressed by handles.
//
// Files are resource names ("music/3.ogg") resolved through the file
// utilities. A missing or unreadable file is logged once and stays silent.
// installMixerAudio() opens the audio device and installs this backend; with
// no device (as on CI) it installs the recording backend and logs why.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine::sdl {

class MixerAudioEngine : public AudioEngine {
public:
    // Opens the device; nullptr (logged) when there is none.
    static std::shared_ptr<MixerAudioEngine> open();
    ~MixerAudioEngine() override;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    float getBackgroundMusicVolume() const override { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume) override;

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

private:
    MixerAudioEngine() = default;
    Mix_Chunk* chunkFor(const std::string& path);
    Mix_Music* musicFor(const std::string& path);
    void reportMissing(const std::string& path);

    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    struct MusicDeleter {
        void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
    };
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_chunks;
    std::map<std::string, std::unique_ptr<Mix_Music, MusicDeleter>> m_music;
    std::set<std::string> m_missing;
    std::vector<AudioHandle> m_channelOwner;  // handle playing on each channel
    AudioHandle m_nextHandle = 1;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
    bool m_musicPaused = false;
};

// Installs the mixer backend, or the silent one when no device opens.
// Returns true when real sound is available.
bool installMixerAudio();

}  // namespace engine::sdl
