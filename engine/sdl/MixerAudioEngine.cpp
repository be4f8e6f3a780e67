/*
 * Plays music and effects through SDL_mixer, loading each file on first use and keeping it in a
 * map by path. Both play calls go through a lookup that returns the cached sound, or null for a
 * path that has already failed. An effect's handle is recorded against its channel in
 * m_channelOwner, which is how stopEffect() finds it later. The maps own the sounds, so playback
 * must stop before entries are erased. installMixerAudio() chooses between this engine and the
 * silent one.
 */
#include "engine/sdl/MixerAudioEngine.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine::sdl {
namespace {

constexpr int kChannels = 32;

int toMixVolume(float v) {
    v = std::clamp(v, 0.f, 1.f);
    // Adding 0.5 rounds to the nearest step: 0.7 * 128 = 89.6 becomes 90, where plain truncation
    // would give 89.
    return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::shared_ptr<MixerAudioEngine> MixerAudioEngine::open() {
    if ((SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) == 0 &&
        SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio subsystem (%s)", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: no audio device (%s)", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<MixerAudioEngine> engine(new MixerAudioEngine());
    // One slot per allocated channel; 0 marks a channel without an owner.
    engine->m_channelOwner.assign(kChannels, 0);
    return engine;
}

MixerAudioEngine::~MixerAudioEngine() {
    // Everything is halted before the sounds are freed, and they are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    m_chunks.clear();
    m_music.clear();
    Mix_CloseAudio();
    Mix_Quit();
}

void MixerAudioEngine::reportMissing(const std::string& path) {
    // insert() reports true only for a new path, which limits the log to one line per file.
    // Callers come here straight after the failed load, while Mix_GetError() still describes it.
    if (m_missing.insert(path).second) {
        log("audio: cannot load %s (%s)", path.c_str(), Mix_GetError());
    }
}

// The returned pointer stays owned by m_chunks and is valid until unloadEffect(), end() or
// destruction.
Mix_Chunk* MixerAudioEngine::chunkFor(const std::string& path) {
    auto it = m_chunks.find(path);
    if (it != m_chunks.end()) return it->second.get();
    if (m_missing.count(path) != 0) return nullptr;
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    Mix_Chunk* c = Mix_LoadWAV(full.c_str());
    if (c == nullptr) {
        reportMissing(path);
        return nullptr;
    }
    m_chunks[path].reset(c);
    return c;
}

Mix_Music* MixerAudioEngine::musicFor(const std::string& path) {
    auto it = m_music.find(path);
    if (it != m_music.end()) return it->second.get();
    // The set is shared with effects, so a path that failed to load as either kind is not tried
    // again as the other.
    if (m_missing.count(path) != 0) return nullptr;
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    Mix_Music* m = Mix_LoadMUS(full.c_str());
    if (m == nullptr) {
        reportMissing(path);
        return nullptr;
    }
    m_music[path].reset(m);
    return m;
}

void MixerAudioEngine::preloadBackgroundMusic(const std::string& path) {
    musicFor(path);
}

void MixerAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_Music* m = musicFor(path);
    if (m == nullptr) return;
    Mix_VolumeMusic(toMixVolume(m_musicVolume));
    // The count here is the number of plays, so 1 means once. Mix_PlayChannel in playEffect()
    // counts repeats instead, so there 0 means once.
    Mix_PlayMusic(m, loop ? -1 : 1);
    m_musicPaused = false;
}

void MixerAudioEngine::stopBackgroundMusic() {
    Mix_HaltMusic();
    m_musicPaused = false;
}

void MixerAudioEngine::pauseBackgroundMusic() {
    Mix_PauseMusic();
    m_musicPaused = true;
}

void MixerAudioEngine::resumeBackgroundMusic() {
    Mix_ResumeMusic();
    m_musicPaused = false;
}

bool MixerAudioEngine::isBackgroundMusicPlaying() const {
    // SDL_mixer still reports paused music as playing, hence the separate flag.
    return Mix_PlayingMusic() != 0 && !m_musicPaused;
}

void MixerAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.f, 1.f);
    Mix_VolumeMusic(toMixVolume(m_musicVolume));
}

AudioHandle MixerAudioEngine::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* c = chunkFor(path);
    if (c == nullptr) return 0;
    // Passing -1 picks a free channel. When all 32 are busy the result is -1 and the caller gets
    // handle 0, meaning nothing was started.
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(m_channelOwner.size())) return 0;
    Mix_Volume(channel, toMixVolume(m_effectsVolume));
    AudioHandle h = m_nextHandle++;
    // Handle 0 is reserved for failure, so a counter that wraps round skips it.
    if (m_nextHandle == 0) m_nextHandle = 1;
    // Overwriting the slot retires the handle of an earlier effect that finished on this channel.
    m_channelOwner[static_cast<std::size_t>(channel)] = h;
    return h;
}

void MixerAudioEngine::stopEffect(AudioHandle handle) {
    if (handle == 0) return;
    for (std::size_t ch = 0; ch < m_channelOwner.size(); ++ch) {
        // A channel reused by a later effect belongs to that effect's handle.
        if (m_channelOwner[ch] == handle) {
            // A finished effect keeps its slot until the channel is reused, so the owner may match
            // with nothing left to halt.
            if (Mix_Playing(static_cast<int>(ch)) != 0) Mix_HaltChannel(static_cast<int>(ch));
            m_channelOwner[ch] = 0;
        }
    }
}

void MixerAudioEngine::pauseAllEffects() {
    Mix_Pause(-1);
}
void MixerAudioEngine::resumeAllEffects() {
    Mix_Resume(-1);
}

void MixerAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(m_channelOwner.begin(), m_channelOwner.end(), 0);
}

void MixerAudioEngine::preloadEffect(const std::string& path) {
    chunkFor(path);
}

void MixerAudioEngine::unloadEffect(const std::string& path) {
    auto it = m_chunks.find(path);
    if (it == m_chunks.end()) return;
    // A chunk must not be freed while a channel still plays it.
    for (int ch = 0; ch < static_cast<int>(m_channelOwner.size()); ++ch) {
        // Mix_GetChunk can also return a chunk that has finished playing; halting an idle channel
        // does no harm.
        if (Mix_GetChunk(ch) == it->second.get()) Mix_HaltChannel(ch);
    }
    m_chunks.erase(it);
}

void MixerAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.f, 1.f);
    // Channel -1 applies the volume to all channels, including effects already playing.
    Mix_Volume(-1, toMixVolume(m_effectsVolume));
}

// Frees the sounds but leaves the device open, so a later play call loads its file again.
void MixerAudioEngine::end() {
    stopAllEffects();
    Mix_HaltMusic();
    m_chunks.clear();
    m_music.clear();
    m_musicPaused = false;
}

bool installMixerAudio() {
    auto mixer = MixerAudioEngine::open();
    if (mixer) {
        setAudioEngine(mixer);
        return true;
    }
    // The silent backend keeps volumes and handles but no call history, so a
    // long run without a device does not grow.
    log("audio: no sound device, playing silently");
    setAudioEngine(std::make_shared<SilentAudioEngine>());
    return false;
}

}  // namespace engine::sdl
