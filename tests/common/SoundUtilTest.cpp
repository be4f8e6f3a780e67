/*
 * Plays sounds through SoundUtil into a recording audio engine and checks which files, handles and
 * volumes reach it. Time comes from a test clock that moves only when a test sets it, so the
 * throttles can be checked at the exact millisecond where a bucket changes. The music and effects
 * switches are set through the built-in settings. Random choices are drawn from a fixed seed, so a
 * run gives the same picks again.
 */
#include "Classes/common/SoundUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "Classes/common/CommonSettings.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

using engine::AudioOp;

namespace {

// The recorder and the clock are declared before m_sound, so they exist while SoundUtil is
// constructed and outlive it.
class SoundUtilTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, which is why this srand48 call has the last word
    // over the seeding in SoundUtil's constructor. With the clock at 1000 ms, the 300-ms bucket is
    // 3 and the 500-ms bucket is 2.
    void SetUp() override {
        setSwitches(true, true);
        srand48(20240307);  // after SoundUtil's own seeding
        m_clock->setMilliseconds(1000);
    }
    void TearDown() override { setSwitches(false, false); }
    // Index 0 switches the music and index 1 the effects.
    static void setSwitches(bool music, bool effects) {
        builtinCommonSettings().m_bSetUp[0] = music;
        builtinCommonSettings().m_bSetUp[1] = effects;
    }
    // Counts starts by file name with the default "ogg" extension, so a play of the same number as
    // "wav" is not included.
    int plays(int n) { return m_rec->countEffectPlays(SoundUtil::fileName(n)); }

    engine::ScopedRecordingAudio m_rec;
    engine::ScopedTestClock m_clock;
    SoundUtil m_sound;
};

}  // namespace

// The extension defaults to "ogg". playEffectWav replaces it, and comparing the whole list also
// proves that nothing else was played.
TEST_F(SoundUtilTest, NumbersNameFiles) {
    EXPECT_EQ(SoundUtil::fileName(3), "music/3.ogg");
    EXPECT_EQ(SoundUtil::fileName(28, "mp3"), "music/28.mp3");
    m_sound.playEffectWav(12);
    EXPECT_EQ(m_rec->effectsPlayed(), std::vector<std::string>{"music/12.wav"});
}

// Two starts of one number give two handles, but SoundUtil keeps only the later one for that
// number. stopEffect therefore ends the second start and then forgets it, so a repeated stop sends
// nothing to the engine. A number that was never started, such as 99, is ignored too.
TEST_F(SoundUtilTest, PlayEffectLogsAndStopEffectStopsItsLastStart) {
    engine::ScopedLogCapture log;
    engine::AudioHandle first = m_sound.playEffect(36, true);
    engine::AudioHandle second = m_sound.playEffect(36, true);
    EXPECT_TRUE(log.contains("play music/36.ogg"));
    m_sound.stopEffect(36);
    ASSERT_EQ(m_rec->count(AudioOp::StopEffect), 1);
    EXPECT_EQ(m_rec->calls().back().handle, second);
    EXPECT_TRUE(m_rec->isEffectActive(first));  // only the last start is remembered
    m_sound.stopEffect(36);                     // nothing left to stop
    m_sound.stopEffect(99);
    EXPECT_EQ(m_rec->count(AudioOp::StopEffect), 1);
}

// A call made while the effects are off must leave the stored bucket alone, or the first sound
// after switching on again would be lost.
TEST_F(SoundUtilTest, EffectsSwitchedOffPlayNothingAndKeepTheirBuckets) {
    m_sound.playEffectLimit(28, 300);  // bucket 3 (1000 ms)
    EXPECT_EQ(plays(28), 1);

    setSwitches(true, false);
    // Handle 0 means that nothing was started.
    EXPECT_EQ(m_sound.playEffect(12), 0u);
    // Moving on to a new bucket matters here: in bucket 3 the throttle alone would refuse number
    // 28, and the test would not show that the switch did it.
    m_clock->setMilliseconds(1200);  // bucket 4
    m_sound.playEffectLimit(28, 300);
    m_sound.playEffectProtect(55, 1);
    m_sound.playBullet(1);
    m_sound.playFishDead(11);
    m_sound.playWave();
    // The one recorded play is the call made before the switch went off.
    EXPECT_EQ(m_rec->count(AudioOp::PlayEffect), 1);

    // Had the silent call stored bucket 4, this one would be refused.
    setSwitches(true, true);
    // Still 1200 ms, so bucket 4 is compared with the stored 3 and the effect sounds.
    m_sound.playEffectLimit(28, 300);
    EXPECT_EQ(plays(28), 2);
}

// The bucket is the clock divided by the period, not the time since the last play. So 1199 and
// 1200 ms both can sound although they are 1 ms apart, while 1201 and 1499 ms cannot.
TEST_F(SoundUtilTest, LimitedEffectsSoundOncePerFixedBucket) {
    struct Step {
        std::int64_t ms;
        int expectedPlays;
    };
    // period 300: buckets [900, 1200), [1200, 1500), ...
    const Step steps[] = {{1000, 1}, {1100, 1}, {1199, 1}, {1200, 2}, {1201, 2},
                          {1499, 2}, {1500, 3}, {1400, 4}};  // a clock set back also changes bucket
    // A play needs a bucket that differs from the stored one, not a later one: 1400 ms is bucket 4
    // after bucket 5 and gives the fourth play.
    for (const Step& s : steps) {
        m_clock->setMilliseconds(s.ms);
        m_sound.playEffectLimit(28, 300);
        EXPECT_EQ(plays(28), s.expectedPlays) << s.ms;
    }
    // Each number keeps its own bucket.
    m_sound.playEffectLimit(33, 300);
    // Number 28 was last stored with this same bucket 4, yet 33 still sounds.
    EXPECT_EQ(plays(33), 1);
}

// The shift moves the bucket edges. Without it 1099 and 1100 ms would both fall into bucket 3 and
// only one play would be heard. With it the four calls see buckets 7, 6, 6 and 7, and just the
// third is refused.
TEST_F(SoundUtilTest, ProtectedEffectsUseShiftedThreeHundredMillisecondBuckets) {
    m_clock->setMilliseconds(1100);  // (1100 + 1000) / 300 = 7
    m_sound.playEffectProtect(85, 1);
    m_clock->setMilliseconds(1099);  // 2099 / 300 = 6
    m_sound.playEffectProtect(85, 1);
    m_sound.playEffectProtect(85, 1);
    m_clock->setMilliseconds(1100);  // 2100 / 300 = 7 again, but the stored bucket is 6
    m_sound.playEffectProtect(85, 1);
    EXPECT_EQ(plays(85), 3);
    // The protected list is separate from the limited one.
    m_sound.playEffectLimit(85, 300);
    // The limited list has no entry for 85 yet, so this call sounds although the protected list
    // has just played the same number.
    EXPECT_EQ(plays(85), 4);
}

// The bullet and net sounds do not depend on the cannon value, from 1 up to 10000.
TEST_F(SoundUtilTest, BulletAndNetSoundForEveryCannon) {
    const int cannons[] = {1, 499, 500, 9990, 10000};
    std::int64_t ms = 1000;
    for (int cannon : cannons) {
        // Steps of 300 ms give 1300, 1600, 1900, 2200 and 2500 ms, a new bucket for each cannon,
        // so five bullet sounds are expected from ten calls.
        m_clock->setMilliseconds(ms += 300);
        m_sound.playBullet(cannon);
        m_sound.playBullet(cannon);  // same bucket
        m_sound.playNet(cannon);
    }
    EXPECT_EQ(plays(SoundUtil::kBulletSound), 5);
    EXPECT_EQ(plays(SoundUtil::kNetSound), 5);
}

// An amount of zero or less is silent whatever the multiple. Otherwise multiples up to 5 give
// sound 23, from 6 to 50 sound 37, and above that 38. The cases sit on both sides of each border.
TEST_F(SoundUtilTest, ScoreSoundDependsOnTheMultipleAndIsSilentWithoutCoins) {
    struct Case {
        int multiple;
        long long amount;
        int sound;  // 0 = silent
    };
    const Case cases[] = {{5, 0, 0},    {5, -10, 0}, {1, 1, 23},  {5, 100, 23},
                          {6, 100, 37}, {50, 1, 37}, {51, 1, 38}, {1000, 5, 38}};
    // Each case gets its own recorder and SoundUtil because the clock stands still. With a shared
    // one, multiple 50 would be refused by the throttle after multiple 6, as both use number 37.
    for (const Case& c : cases) {
        engine::ScopedRecordingAudio rec;
        SoundUtil sound;
        sound.playScore(1, c.multiple, c.amount);
        if (c.sound == 0) {
            EXPECT_EQ(rec->count(AudioOp::PlayEffect), 0) << c.multiple << " " << c.amount;
        } else {
            EXPECT_EQ(rec->effectsPlayed(), std::vector<std::string>{SoundUtil::fileName(c.sound)})
                << c.multiple << " " << c.amount;
        }
    }
}

// At 1000 ms both calls fall into 500-ms bucket 2, so the coin rain is refused after the score
// sound. At 1500 ms the bucket is 3 and it sounds.
TEST_F(SoundUtilTest, CoinRainSharesTheMediumScoreThrottle) {
    m_sound.playScore(1, 10, 100);
    m_sound.playCoinRain();  // same number 37, same 500-ms bucket
    EXPECT_EQ(plays(37), 1);
    m_clock->advanceMilliseconds(500);
    m_sound.playCoinRain();
    EXPECT_EQ(plays(37), 2);
}

// Kinds outside the table map to 0, which playFishDead treats as silence. Each kind here has a
// sound number of its own, so the standing clock never makes one kind block another.
TEST_F(SoundUtilTest, DeathSoundsByFishKind) {
    const std::pair<int, int> table[] = {{6, 65},  {7, 66},  {8, 67},  {9, 68},  {10, 62},
                                         {11, 55}, {12, 56}, {13, 57}, {14, 58}, {15, 59},
                                         {16, 60}, {17, 61}, {19, 63}};
    for (const auto& [kind, sound] : table) {
        EXPECT_EQ(SoundUtil::deathSoundOf(kind), sound) << kind;
        m_sound.playFishDead(kind);
        m_sound.playFishDead(kind);  // protected: once per bucket
        EXPECT_EQ(plays(sound), 1) << kind;
    }
    // Taken after the table has played, so the silent kinds must leave the total unchanged. Kind
    // 18 is a gap inside the table's range.
    const int count = m_rec->count(AudioOp::PlayEffect);
    for (int kind : {0, 1, 5, 18, 20, 27, 50}) {
        EXPECT_EQ(SoundUtil::deathSoundOf(kind), 0) << kind;
        m_sound.playFishDead(kind);
    }
    EXPECT_EQ(m_rec->count(AudioOp::PlayEffect), count);
}

// The clock does not move during the 200 draws, so this also shows that waves are not throttled.
TEST_F(SoundUtilTest, WaveIsOneOfFifteenToTwenty) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        m_rec->clearCalls();
        m_sound.playWave();
        ASSERT_EQ(m_rec->count(AudioOp::PlayEffect), 1);
        // Skips the six characters of "music/". atoi then stops at the dot, so "music/17.ogg"
        // gives 17.
        int n = std::atoi(m_rec->calls().back().path.c_str() + 6);
        EXPECT_GE(n, 15);
        EXPECT_LE(n, 20);
        seen.insert(n);
    }
    // With the bounds checked above, six different values mean that every number from 15 to 20 was
    // drawn.
    EXPECT_EQ(seen.size(), 6u);
}

// Starting music sets both volumes, here back to full. Afterwards the music and effects volumes
// change independently of each other.
TEST_F(SoundUtilTest, PlayBackMusicHonoursTheSwitchAndResetsVolumes) {
    m_sound.playBackMusic(7, true);
    EXPECT_EQ(m_rec->currentMusic(), "music/7.ogg");
    EXPECT_TRUE(m_rec->isMusicLooping());
    EXPECT_EQ(m_rec->count(AudioOp::SetMusicVolume), 1);
    EXPECT_EQ(m_rec->count(AudioOp::SetEffectsVolume), 1);
    EXPECT_FLOAT_EQ(m_rec->getBackgroundMusicVolume(), 1.0f);

    m_sound.setBackSoundVolume(0.3f);
    EXPECT_FLOAT_EQ(m_rec->getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(m_rec->getEffectsVolume(), 1.0f);
    m_sound.setSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(m_rec->getEffectsVolume(), 0.5f);

    setSwitches(false, true);
    m_rec->clearCalls();
    m_sound.playBackMusic(7, true);
    m_sound.changeBackMusic(3);
    m_sound.playBossMusic();
    EXPECT_EQ(m_rec->count(AudioOp::PlayMusic), 0);
    // changeBackMusic stores its choice even when no music may play, and the boss music that
    // follows does not overwrite it.
    EXPECT_EQ(m_sound.currentBackMusic(), 3);  // the choice is still made
}

// Argument 0 asks for a random choice among 3, 4 and 5 without the current one; another number is
// taken as it is. With 4 current, only 3 and 5 can follow.
TEST_F(SoundUtilTest, ChangeBackMusicNeverRepeatsTheCurrentLevelMusic) {
    for (int current : {3, 4, 5}) {
        std::set<int> picked;
        for (int i = 0; i < 100; ++i) {
            m_sound.changeBackMusic(current);
            m_sound.changeBackMusic(0);
            int now = m_sound.currentBackMusic();
            EXPECT_NE(now, current);
            EXPECT_TRUE(now >= 3 && now <= 5) << now;
            picked.insert(now);
        }
        EXPECT_EQ(picked.size(), 2u) << current;
    }
}

// Start 0 stands for a SoundUtil that has no music chosen yet. 6 and 7 are accepted as current
// music but lie outside the three, so nothing is excluded from the draw.
TEST_F(SoundUtilTest, ChangeBackMusicPicksAmongAllThreeWhenNoneOfThemIsCurrent) {
    for (int start : {0, 6, 7}) {
        std::set<int> picked;
        for (int i = 0; i < 100; ++i) {
            SoundUtil sound;
            // Seeding must follow the construction, which seeds by itself. The seed changes with
            // i, as one fixed seed would repeat the same first pick a hundred times.
            srand48(1000 + i);
            if (start != 0) sound.changeBackMusic(start);
            sound.changeBackMusic(0);
            picked.insert(sound.currentBackMusic());
        }
        EXPECT_EQ(picked, (std::set<int>{3, 4, 5})) << start;
    }
}

// The old music is stopped before the new one starts, and the volumes are set last.
TEST_F(SoundUtilTest, ChangeBackMusicStopsThenLoopsTheCurrentMusic) {
    m_sound.changeBackMusic(4);
    ASSERT_EQ(m_rec->calls().size(), 4u);  // stop, play, two volumes
    EXPECT_EQ(m_rec->calls()[0].op, AudioOp::StopMusic);
    EXPECT_EQ(m_rec->calls()[1].op, AudioOp::PlayMusic);
    EXPECT_EQ(m_rec->calls()[1].path, "music/4.ogg");
    EXPECT_TRUE(m_rec->calls()[1].loop);

    m_sound.playBossMusic();
    EXPECT_EQ(m_rec->currentMusic(), "music/6.ogg");
    EXPECT_TRUE(m_rec->isMusicLooping());
    EXPECT_EQ(m_sound.currentBackMusic(), 4);  // the boss does not become the level music
    m_sound.changeBackMusic(0);
    // The random choice still excludes 4, the level music, and not the boss music that was
    // playing.
    EXPECT_NE(m_sound.currentBackMusic(), 4);
}

TEST_F(SoundUtilTest, PreloadAndPassThroughs) {
    const int list[] = {2, 9, 10};
    m_sound.preloadEffect(list, 3);
    EXPECT_TRUE(m_rec->isEffectPreloaded("music/9.ogg"));
    EXPECT_EQ(m_rec->count(AudioOp::PreloadEffect), 3);
    m_sound.pauseAllEffects();
    EXPECT_TRUE(m_rec->areEffectsPaused());
    m_sound.resumeAllEffects();
    m_sound.playBackMusic(3, true);
    m_sound.pauseBackMusic();
    EXPECT_TRUE(m_rec->isMusicPaused());
    m_sound.resumeBackMusic();
    m_sound.stopBackMusic();
    EXPECT_FALSE(m_rec->isBackgroundMusicPlaying());
    m_sound.playEffect(103, true);
    m_sound.stopAllEffects();
    EXPECT_EQ(m_rec->activeEffectCount(), 0u);
}

// An installed source replaces the built-in settings, whose switches are both on here, so the
// silence can only come from it.
TEST_F(SoundUtilTest, AnInstalledSettingsSourceDecides) {
    struct Off : CommonSettings {
        bool bOpenMusic() const override { return false; }
        bool bOpenEffect() const override { return false; }
        bool bOpenSmooth() const override { return false; }
        std::string language() const override { return "en"; }
    } off;
    setCommonSettings(&off);
    m_sound.playEffect(12);
    m_sound.playBackMusic(7, true);
    // The source is a local object, so it has to be uninstalled before the test returns. Null
    // brings the built-in settings back, and the next effect sounds.
    setCommonSettings(nullptr);
    EXPECT_TRUE(m_rec->calls().empty());
    m_sound.playEffect(12);
    EXPECT_EQ(plays(12), 1);
}
