/*
 * Tracks what a player would be doing, without sound: play, stop and volume calls only change
 * fields, and the queries read them back. Music is a path with loop and pause flags, where an
 * empty path means no track; looping effects are a set of live handles. Nothing advances with
 * time, so even a track that does not loop counts as playing until it is stopped, paused or
 * replaced.
 */
#include "engine/audio/SilentAudioEngine.h"

#include <algorithm>

namespace engine {
namespace {

float clampVolume(float v) {
    if (!(v >= 0.0f)) return 0.0f;  // also catches NaN
    return std::min(v, 1.0f);
}

}  // namespace

void SilentAudioEngine::preloadBackgroundMusic(const std::string& path) {
    m_preloaded.insert(path);
}

void SilentAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    m_music = path;
    m_musicLoop = loop;
    m_musicPaused = false;
}

void SilentAudioEngine::stopBackgroundMusic() {
    m_music.clear();
    m_musicLoop = false;
    m_musicPaused = false;
}

void SilentAudioEngine::pauseBackgroundMusic() {
    // Without a track the flag stays false, so a set pause flag implies a current track.
    if (!m_music.empty()) m_musicPaused = true;
}

void SilentAudioEngine::resumeBackgroundMusic() {
    m_musicPaused = false;
}

bool SilentAudioEngine::isBackgroundMusicPlaying() const {
    return !m_music.empty() && !m_musicPaused;
}

void SilentAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
}

AudioHandle SilentAudioEngine::playEffect(const std::string& /*path*/, bool loop) {
    AudioHandle handle = m_nextHandle++;
    if (m_nextHandle == 0) m_nextHandle = 1;  // 0 is reserved for "nothing started"
    if (loop) m_liveLoops.insert(handle);
    return handle;
}

void SilentAudioEngine::stopEffect(AudioHandle handle) {
    m_liveLoops.erase(handle);
}

void SilentAudioEngine::pauseAllEffects() {
    m_effectsPaused = true;
}

void SilentAudioEngine::resumeAllEffects() {
    m_effectsPaused = false;
}

void SilentAudioEngine::stopAllEffects() {
    m_liveLoops.clear();
    // The pause flag is cleared along with the loops; playEffect() leaves it as it is.
    m_effectsPaused = false;
}

void SilentAudioEngine::preloadEffect(const std::string& path) {
    m_preloaded.insert(path);
}

void SilentAudioEngine::unloadEffect(const std::string& path) {
    m_preloaded.erase(path);
}

void SilentAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
}

void SilentAudioEngine::end() {
    // Resets the state directly: a recording subclass records end() once,
    // not the stops it implies.
    m_music.clear();
    m_musicLoop = false;
    m_musicPaused = false;
    m_liveLoops.clear();
    m_effectsPaused = false;
    // Volumes and m_nextHandle are kept, so numbering goes on and a handle from before end() is
    // not reused at once.
    m_preloaded.clear();
}

}  // namespace engine
