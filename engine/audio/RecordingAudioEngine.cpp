/*
 * Logs audio calls in order on top of the silent backend, so that tests can ask what was played.
 * An override appends an AudioCall through record() and passes the call on to SilentAudioEngine,
 * which keeps the playing state. Queries such as isBackgroundMusicPlaying() are not overridden and
 * leave no entry. The count and list methods scan the one log, and ScopedRecordingAudio puts a
 * recorder behind audio() for as long as it lives.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <algorithm>

namespace engine {

void RecordingAudioEngine::record(AudioOp op, const std::string& path, bool loop, float volume,
                                  AudioHandle handle) {
    AudioCall call;
    call.op = op;
    call.path = path;
    call.loop = loop;
    call.volume = volume;
    call.handle = handle;
    m_calls.push_back(std::move(call));
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& path) {
    record(AudioOp::PreloadMusic, path);
    // The qualified name skips virtual dispatch; a plain call would land in this override again
    // and recurse without end.
    SilentAudioEngine::preloadBackgroundMusic(path);
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    record(AudioOp::PlayMusic, path, loop);
    SilentAudioEngine::playBackgroundMusic(path, loop);
}

void RecordingAudioEngine::stopBackgroundMusic() {
    record(AudioOp::StopMusic);
    SilentAudioEngine::stopBackgroundMusic();
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    record(AudioOp::PauseMusic);
    SilentAudioEngine::pauseBackgroundMusic();
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    record(AudioOp::ResumeMusic);
    SilentAudioEngine::resumeBackgroundMusic();
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    // Logs the raw value: after a call with 1.5 the entry holds 1.5, while
    // getBackgroundMusicVolume() returns 1.
    record(AudioOp::SetMusicVolume, "", false, volume);
    SilentAudioEngine::setBackgroundMusicVolume(volume);
}

AudioHandle RecordingAudioEngine::playEffect(const std::string& path, bool loop) {
    // The base runs first here, because the handle to log exists only once it has returned.
    AudioHandle handle = SilentAudioEngine::playEffect(path, loop);
    record(AudioOp::PlayEffect, path, loop, 0.0f, handle);
    return handle;
}

void RecordingAudioEngine::stopEffect(AudioHandle handle) {
    // Logged even for a handle that is unknown or already stopped, so the entry shows the request
    // and not its effect.
    record(AudioOp::StopEffect, "", false, 0.0f, handle);
    SilentAudioEngine::stopEffect(handle);
}

void RecordingAudioEngine::pauseAllEffects() {
    record(AudioOp::PauseAllEffects);
    SilentAudioEngine::pauseAllEffects();
}

void RecordingAudioEngine::resumeAllEffects() {
    record(AudioOp::ResumeAllEffects);
    SilentAudioEngine::resumeAllEffects();
}

void RecordingAudioEngine::stopAllEffects() {
    record(AudioOp::StopAllEffects);
    SilentAudioEngine::stopAllEffects();
}

void RecordingAudioEngine::preloadEffect(const std::string& path) {
    record(AudioOp::PreloadEffect, path);
    SilentAudioEngine::preloadEffect(path);
}

void RecordingAudioEngine::unloadEffect(const std::string& path) {
    record(AudioOp::UnloadEffect, path);
    SilentAudioEngine::unloadEffect(path);
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    record(AudioOp::SetEffectsVolume, "", false, volume);
    SilentAudioEngine::setEffectsVolume(volume);
}

void RecordingAudioEngine::end() {
    // The log itself survives end(); only clearCalls() empties it.
    record(AudioOp::End);
    SilentAudioEngine::end();
}

int RecordingAudioEngine::count(AudioOp op) const {
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(),
                                          [op](const AudioCall& c) { return c.op == op; }));
}

// Compares paths exactly as passed, so another spelling of the same resource is not counted.
int RecordingAudioEngine::countEffectPlays(const std::string& path) const {
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(), [&](const AudioCall& c) {
        return c.op == AudioOp::PlayEffect && c.path == path;
    }));
}

// A path played twice appears twice, and the result is a copy that outlives clearCalls().
std::vector<std::string> RecordingAudioEngine::effectsPlayed() const {
    std::vector<std::string> out;
    for (const AudioCall& c : m_calls) {
        if (c.op == AudioOp::PlayEffect) out.push_back(c.path);
    }
    return out;
}

std::vector<std::string> RecordingAudioEngine::musicPlayed() const {
    std::vector<std::string> out;
    for (const AudioCall& c : m_calls) {
        if (c.op == AudioOp::PlayMusic) out.push_back(c.path);
    }
    return out;
}

ScopedRecordingAudio::ScopedRecordingAudio() : m_engine(std::make_shared<RecordingAudioEngine>()) {
    // The returned pointer is null when the silent default was active; handing null back later
    // restores that default.
    m_previous = setAudioEngine(m_engine);
}

// Nested scopes must end in reverse order of their start, since each puts back what it found.
// m_engine still owns the recorder during the swap.
ScopedRecordingAudio::~ScopedRecordingAudio() {
    setAudioEngine(std::move(m_previous));
}

}  // namespace engine
