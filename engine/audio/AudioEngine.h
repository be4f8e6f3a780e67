// Audio interface of the engine: one background-music track and any number
// of sound effects addressed by handles.
//
// Game code reaches the active backend through engine::audio(). The default
// backend is silent (it keeps the volumes and handles but makes no sound);
// the SDL build installs its mixer backend with setAudioEngine() at start-up,
// and tests install a RecordingAudioEngine. Paths are resource names such as
// "music/3.ogg"; a backend resolves them through the file utilities.
// Volumes run from 0.0 to 1.0 (backends clamp). Main thread only.
#pragma once

#include <memory>
#include <string>

namespace engine {

// Identifies one started effect; 0 means "nothing started".
using AudioHandle = unsigned int;

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // --- background music (one track at a time; a new play replaces the old) ---
    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // True while a track is playing and not paused.
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    // --- effects ---
    // Starts an effect (looping until stopped when loop is set); returns its
    // handle, or 0 when it could not start.
    virtual AudioHandle playEffect(const std::string& path, bool loop) = 0;
    // Stops one effect; unknown or finished handles are ignored.
    virtual void stopEffect(AudioHandle handle) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    // Loads an effect's data ahead of its first play / frees it.
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Stops music and effects and frees all sound data (level exit, shutdown).
    // The backend stays usable: a later play starts it again.
    virtual void end() = 0;
};

// The active backend (the silent default unless one was installed).
AudioEngine& audio();
// Installs a backend (nullptr restores the silent default); returns the
// backend installed before.
std::shared_ptr<AudioEngine> setAudioEngine(std::shared_ptr<AudioEngine> backend);

}  // namespace engine
