/*
 * Loads animation descriptions from plist files and plays them on sprites, checking the timing,
 * the loops and what the cache remembers. The fixture writes a sprite sheet into a temporary
 * directory that is the only search path; loadWalk() adds a four-frame walk and puts it in the
 * shared animation cache. Tests then feed time steps by hand and ask walkFrameOf() which picture
 * the sprite shows. Some tests alter the cached animation itself, which is possible because the
 * fixture's base empties the caches before and after a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "GraphicsFixtures.h"
#include "SheetFixture.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Log.h"

namespace {

using engine::Animate;
using engine::Animation;
using engine::AnimationCache;
using engine::RefPtr;
using engine::Sprite;
using engine::SpriteFrame;

class AnimationTest : public ::testing::Test, public fishtest::PictureTest {
protected:
    void SetUp() override { ASSERT_TRUE(fishtest::writeUnitsSheet(dir)); }

    static SpriteFrame* frame(const char* name) {
        return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
    // Index (1..4) of the walk frame the sprite shows, 0 for another one.
    static int walkFrameOf(const Sprite& s) {
        for (int i = 1; i <= 4; ++i) {
            std::string name = "walk_0" + std::to_string(i) + ".png";
            if (s.isFrameDisplayed(frame(name.c_str()))) return i;
        }
        return 0;
    }
    void loadWalk() {
        writeWalk();
        ASSERT_TRUE(AnimationCache::getInstance().addAnimationsWithFile("walk_anim.plist"));
    }
    // Separate from loadWalk() so that a test can put the file back without loading it. This is
    // the simple layout: one delay for all frames, and a list of sheets that are loaded along with
    // the file.
    void writeWalk() {
        dir.write("walk_anim.plist", R"(<plist><dict>
<key>animations</key><dict>
  <key>walk_anim</key><dict>
    <key>frames</key><array>
      <string>walk_01.png</string><string>walk_02.png</string>
      <string>walk_03.png</string><string>walk_04.png</string>
    </array>
    <key>delay</key><real>0.125</real>
  </dict>
</dict>
<key>properties</key><dict>
  <key>spritesheets</key><array><string>units.plist</string></array>
</dict>
</dict></plist>)");
    }
};

TEST_F(AnimationTest, SimpleLayoutLoadsItsSheetAndFrames) {
    loadWalk();
    Animation* walk = AnimationCache::getInstance().getAnimation("walk_anim");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->getFrameCount(), 4u);
    EXPECT_FLOAT_EQ(walk->getDelayPerUnit(), 0.125f);
    // Four frames of 0.125 s.
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.5f);
    // The file gives neither loops nor a restore flag, so these two lines check the defaults.
    EXPECT_EQ(walk->getLoops(), 1u);
    EXPECT_FALSE(walk->getRestoreOriginalFrame());
    EXPECT_EQ(walk->getFrames()[2]->getSpriteFrame(), frame("walk_03.png"));
}

TEST_F(AnimationTest, ADescriptionIsReadOnceUntilAnimationsOrFramesChange) {
    AnimationCache& cache = AnimationCache::getInstance();
    loadWalk();
    // Asking again for the file, as a lookup of a name it lacks does, answers
    // from memory: the file is not read (it is gone), nothing is logged.
    std::filesystem::remove(dir.file("walk_anim.plist"));
    {
        engine::ScopedLogCapture log;
        EXPECT_EQ(cache.getAnimation("swim_anim"), nullptr);
        EXPECT_TRUE(cache.addAnimationsWithFile("walk_anim.plist"));
        EXPECT_TRUE(cache.addAnimationsWithFile("walk_anim.plist"));
        // A file that cannot be read is tried (and logged) once.
        EXPECT_FALSE(cache.addAnimationsWithFile("none_anim.plist"));
        EXPECT_FALSE(cache.addAnimationsWithFile("none_anim.plist"));
        // Two failed calls above, one message: the second answer came from memory.
        EXPECT_EQ(log.countContaining("none_anim.plist"), 1);
        EXPECT_EQ(log.countContaining("walk_anim.plist"), 0);
    }
    // Removing an animation makes the next ask read the file again.
    cache.removeAnimation("walk_anim");
    EXPECT_FALSE(cache.addAnimationsWithFile("walk_anim.plist")) << "read again: gone";
    // The file is back, yet the next call still fails, because the failure just above is
    // remembered and writing to the disk does not clear it.
    writeWalk();
    EXPECT_FALSE(cache.addAnimationsWithFile("walk_anim.plist")) << "the failure is kept";
    // So does any change of the sprite frames.
    engine::SpriteFrameCache::getInstance().addSpriteFrame(frame("walk_01.png"), "extra.png");
    // The extra frame is only walk_01.png under a second name; it is the change to the frame cache
    // that counts. It drops the remembered failure, so the rewritten file is read at last.
    EXPECT_TRUE(cache.addAnimationsWithFile("walk_anim.plist"));
    ASSERT_NE(cache.getAnimation("walk_anim"), nullptr);
    EXPECT_EQ(cache.getAnimation("walk_anim")->getFrameCount(), 4u);
}

TEST_F(AnimationTest, UnitLayoutReadsDelayUnitsLoopsAndRestore) {
    // The description below lists no sheets, so its frames must be loaded beforehand or none of
    // them would be found.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("units.plist"));
    dir.write("units_anim.plist", R"(<plist><dict>
<key>animations</key><dict>
  <key>hop</key><dict>
    <key>frames</key><array>
      <dict><key>spriteframe</key><string>walk_01.png</string><key>delayUnits</key><integer>1</integer></dict>
      <dict><key>spriteframe</key><string>walk_02.png</string><key>delayUnits</key><integer>3</integer></dict>
    </array>
    <key>delayPerUnit</key><real>0.05</real>
    <key>loops</key><integer>2</integer>
    <key>restoreOriginalFrame</key><true/>
  </dict>
  <key>broken</key><dict>
    <key>frames</key><array>
      <string>walk_01.png</string>
      <string>ghost.png</string>
    </array>
    <key>delay</key><real>0.1</real>
  </dict>
  <key>empty</key><dict>
    <key>frames</key><array><string>ghost.png</string></array>
  </dict>
</dict>
<key>properties</key><dict><key>format</key><integer>2</integer></dict>
</dict></plist>)");
    // Has to exist before the load, as the messages are logged while the file is read.
    engine::ScopedLogCapture log;
    ASSERT_TRUE(AnimationCache::getInstance().addAnimationsWithFile("units_anim.plist"));
    Animation* hop = AnimationCache::getInstance().getAnimation("hop");
    ASSERT_NE(hop, nullptr);
    // Units 1 + 3 = 4, and 4 * 0.05 s gives the 0.2 s below.
    EXPECT_FLOAT_EQ(hop->getTotalDelayUnits(), 4.f);
    EXPECT_FLOAT_EQ(hop->getDuration(), 0.2f);
    EXPECT_EQ(hop->getLoops(), 2u);
    EXPECT_TRUE(hop->getRestoreOriginalFrame());
    // A missing frame is left out and logged; an animation left empty is not added.
    ASSERT_NE(AnimationCache::getInstance().getAnimation("broken"), nullptr);
    EXPECT_EQ(AnimationCache::getInstance().getAnimation("broken")->getFrameCount(), 1u);
    // The 15 is the line of ghost.png within the plist text above, so adding or removing a line
    // before it changes the expected message.
    EXPECT_TRUE(
        log.contains("units_anim.plist:15: animation \"broken\": frame \"ghost.png\" not found"));
    EXPECT_EQ(AnimationCache::getInstance().getAnimation("empty"), nullptr);
    EXPECT_TRUE(log.contains("animation \"empty\" has no frames"));
}

TEST_F(AnimationTest, AnimateCopiesTheDelaySoRestoringTheCachedAnimationCannotSlowIt) {
    // A dying fish: 4 frames at 0.125 s play at a quarter of the delay for about
    // 2 s, then the cached animation's delay is put back while the death runs.
    loadWalk();
    Animation* walk = AnimationCache::getInstance().getAnimation("walk_anim");
    const float d = walk->getDelayPerUnit();
    walk->setDelayPerUnit(d / 4);
    // One pass takes 4 * 0.03125 = 0.125 s; 2 / 0.125 = 16, plus one makes 17 passes or 2.125 s.
    // The extra pass makes up for the fraction the cast may cut off.
    const int repeats = static_cast<int>(2.0f / (walk->getFrameCount() * d / 4)) + 1;
    // Must be created between the two setter calls: the action takes the delay as it is at this
    // moment.
    RefPtr<Animate> dying = Animate::create(walk);
    walk->setDelayPerUnit(d);

    EXPECT_EQ(repeats, 17);
    EXPECT_FLOAT_EQ(dying->getDelayPerUnit(), 0.03125f);
    EXPECT_FLOAT_EQ(dying->getDuration(), 0.125f);
    EXPECT_FLOAT_EQ(walk->getDelayPerUnit(), 0.125f);
    EXPECT_FLOAT_EQ(Animate::create(walk)->getDuration(), 0.5f);
    // A clone copies the action's own delay instead of asking the cached animation, which is back
    // at 0.125 s.
    EXPECT_FLOAT_EQ(dying->clone()->getDuration(), 0.125f);
}

TEST_F(AnimationTest, RepeatedQuarterSpeedDeathLastsAboutTwoSeconds) {
    loadWalk();
    Animation* walk = AnimationCache::getInstance().getAnimation("walk_anim");
    walk->setDelayPerUnit(0.125f / 4);
    RefPtr<engine::Repeat> death = engine::Repeat::create(Animate::create(walk), 17);
    // Put back before the action even starts, so the quarter delay can only come from the copy
    // inside it.
    walk->setDelayPerUnit(0.125f);
    EXPECT_NEAR(death->getDuration(), 17 * 0.125f, 1e-5);
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName("plain.png");
    death->startWithTarget(s.get());
    // One pass of 0.125 s leaves 0.0625 s, which is two frames of 0.03125 s, so the third frame is
    // showing.
    death->step(0.1875f);  // half-way through the second pass
    EXPECT_EQ(walkFrameOf(*s), 3);
    // The total of 2.1875 s is past the 2.125 s of all 17 passes, so the last frame stays.
    death->step(2.f);
    EXPECT_TRUE(death->isDone());
    EXPECT_EQ(walkFrameOf(*s), 4);
}

TEST_F(AnimationTest, FramesFollowHandSteppedTime) {
    loadWalk();
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName("plain.png");
    RefPtr<Animate> a = Animate::create(AnimationCache::getInstance().getAnimation("walk_anim"));
    a->startWithTarget(s.get());
    // 0.125 s per frame; steps of 0.05 s.
    const int expected[] = {1, 1, 2, 2, 3, 3, 3, 4, 4, 4};
    // The first step counts in full. Step 3 reaches 0.15 s and frame 2, step 7 at 0.35 s is still
    // short of 0.375 s and shows frame 3, step 8 at 0.40 s shows frame 4, and step 10 reaches the
    // full 0.5 s.
    for (int i = 0; i < 10; ++i) {
        a->step(0.05f);
        EXPECT_EQ(walkFrameOf(*s), expected[i]) << "after step " << i + 1;
    }
    EXPECT_TRUE(a->isDone());
    a->stop();
    EXPECT_EQ(walkFrameOf(*s), 4);  // without restore the last frame stays
}

TEST_F(AnimationTest, LoopsRestartTheFramesAndRestoreBringsBackTheFirstPicture) {
    loadWalk();
    Animation* walk = AnimationCache::getInstance().getAnimation("walk_anim");
    walk->setLoops(2);
    walk->setRestoreOriginalFrame(true);
    RefPtr<Animate> a = Animate::create(walk);
    // The loops are part of the duration: 2 * 0.5 s.
    EXPECT_FLOAT_EQ(a->getDuration(), 1.0f);
    // Starts on a picture that is not a walk frame, so that the restore at the end can be told
    // from a leftover frame.
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName("trim.png");
    a->startWithTarget(s.get());
    a->step(0.4f);
    EXPECT_EQ(walkFrameOf(*s), 4);
    a->step(0.25f);  // 0.65 s: second loop, second frame
    EXPECT_EQ(walkFrameOf(*s), 2);
    a->step(0.5f);
    EXPECT_TRUE(a->isDone());
    // Finishing does not restore anything by itself; the last frame stays until stop() brings back
    // the first picture.
    EXPECT_EQ(walkFrameOf(*s), 4);
    a->stop();
    EXPECT_TRUE(s->isFrameDisplayed(frame("trim.png")));
}

TEST_F(AnimationTest, AnimateOnANonSpriteIsAFailedCheckAndHarmless) {
    loadWalk();
    RefPtr<engine::Node> n = engine::Node::create();
    RefPtr<Animate> a = Animate::create(AnimationCache::getInstance().getAnimation("walk_anim"));
    engine::ScopedLogCapture log;
    a->startWithTarget(n.get());
    // After the refused start, step and stop must pass without effect; the count below shows that
    // the failed check was logged once.
    a->step(1.f);
    a->stop();
    EXPECT_EQ(log.countContaining("function:startWithTarget"), 1);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(AnimationTest, RunsThroughTheActionManagerInARunningScene) {
    loadWalk();
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName("plain.png");
    s->onEnter();  // running: its actions are stepped by the director's manager
    s->runAction(Animate::create(AnimationCache::getInstance().getAnimation("walk_anim")));
    auto& actions = engine::Director::getInstance().getActionManager();
    // Stands in for the main loop: 0.2 s is past one frame of 0.125 s but not two.
    actions.update(0.2f);
    EXPECT_EQ(walkFrameOf(*s), 2);
    actions.update(0.4f);
    EXPECT_EQ(walkFrameOf(*s), 4);
    // At 0.6 s the 0.5 s action is over, and the manager has let go of it without a call to stop
    // it.
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    // Pairs with the onEnter() made by hand above, as this sprite has no parent to do it.
    s->onExit();
}

}  // namespace
