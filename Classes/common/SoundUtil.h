// SoundUtil: the one gateway to music and sound effects.
//
// Sounds are numbers: number n is the file "music/n.ogg". Effects can be
// throttled by time buckets so a burst of events (shots, coins, deaths)
// sounds once per bucket, and the player's music and effects switches
// (commonSettings()) are honoured here and nowhere else. Plays go to the
// engine's active audio backend. Main thread only.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioEngine.h"

class SoundUtil {
public:
    // Fixed numbers used by the operations below.
    static constexpr int kBossMusic = 6;
    static constexpr int kBulletSound = 28;
    static constexpr int kNetSound = 33;
    static constexpr int kScoreSmall = 23;
    static constexpr int kScoreMedium = 37;
    static constexpr int kScoreLarge = 38;
    static constexpr int kCoinRain = 37;

    // The process-wide gateway, created on first use.
    static SoundUtil* sharedEngine();
    // Seeds the 48-bit generator with the current time. Tests make their own
    // instance to start from a clean state.
    SoundUtil();

    // "music/%d.ogg" (and the .mp3 / .wav forms) of number n.
    static std::string fileName(int n, const char* extension = "ogg");
    // Death sound of a fish kind, 0 when the kind has none.
    static int deathSoundOf(int kind);

    // --- background music ---
    // When music is on: plays number n as background music and sets the music
    // and effects volumes to 1.0.
    void playBackMusic(int n, bool loop);
    // Stops the music; n != 0 becomes the current music, n == 0 picks one of
    // 3, 4, 5 other than the current one; then plays the current one looping.
    void changeBackMusic(int n);
    // Stops the music and plays the boss music looping.
    void playBossMusic();
    void stopBackMusic();
    void pauseBackMusic();
    void resumeBackMusic();
    // Music and effects volume / music volume only.
    void setSoundVolume(float v);
    void setBackSoundVolume(float v);
    // Current background music number (0 = none chosen yet).
    int currentBackMusic() const { return m_iBackMusic; }

    // --- effects ---
    // Preloads the files of count numbers.
    void preloadEffect(const int* list, int count);
    // When effects are on: plays number n, logs "play <file>" and keeps the
    // handle under the file name. Returns the handle (0 when nothing played).
    engine::AudioHandle playEffect(int n, bool loop = false);
    engine::AudioHandle playEffectMp3(int n, bool loop = false);
    engine::AudioHandle playEffectWav(int n, bool loop = false);
    // Stops the last start of number n, if any.
    void stopEffect(int n);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // The application closes: every sound stops and the audio engine frees
    // its sound data (a later play starts it again).
    void end();

    // Plays n at most once per bucket of `period` ms of the device clock.
    void playEffectLimit(int n, int period);
    // Plays n at most once per bucket (now ms + seconds x 1000) / 300.
    void playEffectProtect(int n, int seconds);

    // --- game events ---
    void playBullet(int cannon);  // 28, 300-ms buckets
    void playNet(int cannon);     // 33, 300-ms buckets
    // Coins landing: silent when amount < 1; else 23 / 37 / 38 by multiple
    // (< 6, < 51, above), 500-ms buckets.
    void playScore(int kind, int multiple, long long amount);
    void playCoinRain();  // 37, 500-ms buckets
    // One of the wave sounds 15..20 at random.
    void playWave();
    // The kind's death sound, protected for 1 s.
    void playFishDead(int kind);

private:
    using Throttle = std::vector<std::pair<int, int>>;  // (sound number, bucket)

    engine::AudioHandle startEffect(const std::string& file, bool loop);
    void playThrottled(Throttle& list, int n, int bucket);

    int m_iBackMusic = 0;
    std::map<std::string, engine::AudioHandle> m_mapEffect;
    Throttle m_vcLimit;
    Throttle m_vcProtect;
};
