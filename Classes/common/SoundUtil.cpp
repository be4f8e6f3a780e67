#include "Classes/common/SoundUtil.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Classes/common/CommonSettings.h"
#include "Classes/common/DateUtil.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace {

const int kLevelMusic[] = {3, 4, 5};
const int kWaveFirst = 15;
const int kWaveCount = 6;

// Barrels drawn for a cannon multiple (the same rule as the cannon ladder's).
int pipeCount(int cannon) {
    if (cannon == 10000) return 4;
    if (cannon >= 500) return 3;
    return 2;
}

// a + b in 32 bits, wrapping like the millisecond reading it is added to.
int wrapAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

SoundUtil* SoundUtil::sharedEngine() {
    static SoundUtil instance;
    return &instance;
}

SoundUtil::SoundUtil() {
    srand48(engine::randomSeed());  // a fixed seed when one is set, else the clock
}

std::string SoundUtil::fileName(int n, const char* extension) {
    char name[48];
    std::snprintf(name, sizeof(name), "music/%d.%s", n, extension);
    return name;
}

int SoundUtil::deathSoundOf(int kind) {
    switch (kind) {
        case 6:
            return 65;
        case 7:
            return 66;
        case 8:
            return 67;
        case 9:
            return 68;
        case 10:
            return 62;
        case 11:
            return 55;
        case 12:
            return 56;
        case 13:
            return 57;
        case 14:
            return 58;
        case 15:
            return 59;
        case 16:
            return 60;
        case 17:
            return 61;
        case 19:
            return 63;
        default:
            return 0;
    }
}

// --- background music ---

void SoundUtil::playBackMusic(int n, bool loop) {
    if (!commonSettings().bOpenMusic()) return;
    engine::AudioEngine& audio = engine::audio();
    audio.playBackgroundMusic(fileName(n), loop);
    audio.setBackgroundMusicVolume(1.0f);
    audio.setEffectsVolume(1.0f);
}

void SoundUtil::changeBackMusic(int n) {
    stopBackMusic();
    if (n != 0) {
        m_iBackMusic = n;
    } else {
        // Candidates: the level musics other than the current one (all three
        // when the current one is none of them or none was chosen).
        int candidates[3];
        int count = 0;
        for (int music : kLevelMusic) {
            if (music != m_iBackMusic) candidates[count++] = music;
        }
        m_iBackMusic = candidates[lrand48() % count];
    }
    playBackMusic(m_iBackMusic, true);
}

void SoundUtil::playBossMusic() {
    stopBackMusic();
    playBackMusic(kBossMusic, true);
}

void SoundUtil::stopBackMusic() {
    engine::audio().stopBackgroundMusic();
}

void SoundUtil::end() {
    m_mapEffect.clear();  // the handles die with the engine's sounds
    engine::audio().end();
}

void SoundUtil::pauseBackMusic() {
    engine::audio().pauseBackgroundMusic();
}

void SoundUtil::resumeBackMusic() {
    engine::audio().resumeBackgroundMusic();
}

void SoundUtil::setSoundVolume(float v) {
    engine::audio().setBackgroundMusicVolume(v);
    engine::audio().setEffectsVolume(v);
}

void SoundUtil::setBackSoundVolume(float v) {
    engine::audio().setBackgroundMusicVolume(v);
}

// --- effects ---

void SoundUtil::preloadEffect(const int* list, int count) {
    if (list == nullptr) return;
    for (int i = 0; i < count; ++i) engine::audio().preloadEffect(fileName(list[i]));
}

engine::AudioHandle SoundUtil::startEffect(const std::string& file, bool loop) {
    if (!commonSettings().bOpenEffect()) return 0;
    engine::log("play %s", file.c_str());
    engine::AudioHandle handle = engine::audio().playEffect(file, loop);
    m_mapEffect[file] = handle;
    return handle;
}

engine::AudioHandle SoundUtil::playEffect(int n, bool loop) {
    return startEffect(fileName(n), loop);
}

engine::AudioHandle SoundUtil::playEffectMp3(int n, bool loop) {
    return startEffect(fileName(n, "mp3"), loop);
}

engine::AudioHandle SoundUtil::playEffectWav(int n, bool loop) {
    return startEffect(fileName(n, "wav"), loop);
}

void SoundUtil::stopEffect(int n) {
    auto it = m_mapEffect.find(fileName(n));
    if (it == m_mapEffect.end()) return;
    engine::audio().stopEffect(it->second);
    // Forget the handle: a backend may reuse it for a later effect.
    m_mapEffect.erase(it);
}

void SoundUtil::stopAllEffects() {
    engine::audio().stopAllEffects();
}

void SoundUtil::pauseAllEffects() {
    engine::audio().pauseAllEffects();
}

void SoundUtil::resumeAllEffects() {
    engine::audio().resumeAllEffects();
}

// Throttling works on fixed buckets, not sliding windows: each sound number
// keeps the bucket of its last play, and plays again as soon as the bucket of
// "now" differs, even 1 ms later across a boundary.
void SoundUtil::playThrottled(Throttle& list, int n, int bucket) {
    for (auto& entry : list) {
        if (entry.first != n) continue;
        if (entry.second == bucket) return;
        entry.second = bucket;
        playEffect(n);
        return;
    }
    list.emplace_back(n, bucket);
    playEffect(n);
}

void SoundUtil::playEffectLimit(int n, int period) {
    if (!commonSettings().bOpenEffect()) return;  // no play, no bucket change
    if (!FISH_CHECK(period > 0)) return;
    playThrottled(m_vcLimit, n, DateUtil::GetSystemSS() / period);
}

void SoundUtil::playEffectProtect(int n, int seconds) {
    if (!commonSettings().bOpenEffect()) return;
    int shifted = wrapAdd(DateUtil::GetSystemSS(),
                          static_cast<int>(static_cast<std::uint32_t>(seconds) * 1000u));
    playThrottled(m_vcProtect, n, shifted / 300);
}

// --- game events ---

void SoundUtil::playBullet(int cannon) {
    int pipes = pipeCount(cannon);
    if (pipes >= 2 && pipes <= 4) playEffectLimit(kBulletSound, 300);
}

void SoundUtil::playNet(int cannon) {
    int pipes = pipeCount(cannon);
    if (pipes >= 2 && pipes <= 4) playEffectLimit(kNetSound, 300);
}

void SoundUtil::playScore(int /*kind*/, int multiple, long long amount) {
    if (amount < 1) return;
    int n = multiple < 6 ? kScoreSmall : multiple < 51 ? kScoreMedium : kScoreLarge;
    playEffectLimit(n, 500);
}

void SoundUtil::playCoinRain() {
    playEffectLimit(kCoinRain, 500);
}

void SoundUtil::playWave() {
    playEffect(kWaveFirst + static_cast<int>(lrand48() % kWaveCount));
}

void SoundUtil::playFishDead(int kind) {
    int n = deathSoundOf(kind);
    if (n != 0) playEffectProtect(n, 1);
}
