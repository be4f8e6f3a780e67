// Fish sprites: hit circles on the screen, spins, shadows, mirroring, the
// death sequence's timing, freeze pause and resume, the hit flash.
#include <set>

#include "FishViewFixture.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace fishviewtest {
namespace {

using FishSpace::CollisionPoint;

// Checks one fish sprite at a time, from its placed hit circles and shadow to its catch, its hit
// flash and its second life out of the pool. Most tests register a type and a path, let the layer
// create the fish, then advance time with Step and read position, colour, opacity and status. The
// order matters: the type and path must be known before the fish is created. Tests that need no
// path build a bare sprite and hold it in a RefPtr. A Step frame lasts 0.025 s unless a test
// passes its own length, so Step(40) is one second.
class FishSpriteTest : public FishViewTest {
protected:
    // A swimming fish of `type` on path `path`, made through the layer.
    FishSprite* Swim(int fishId, int type, int path) {
        FishBase f = ServerFish(fishId, 0, type, path);
        // The layer gives null for a type it does not know, so callers check the result before
        // using it. The false asks for a fish outside a line-up.
        return m_layer->createFish(&f, false);
    }
};

// The circle is turned by the rotation minus 180 degrees, clockwise. At 270 that is a quarter
// turn, which takes the local offset (10, 0) to (0, -10), so the centre lands on (500, 290). The
// radius stays 5 throughout.
TEST_F(FishSpriteTest, CirclesTurnWithTheSpriteRotation) {
    struct Case {
        float rotation;
        CollisionPoint expected;
    };
    // Heading 0 (rotation 180) keeps the local offset; rotation 0 mirrors it.
    const Case cases[] = {{180.0f, {510, 300, 5}}, {0.0f, {490, 300, 5}}, {270.0f, {500, 290, 5}}};
    engine::RefPtr<FishSprite> s(FishSprite::create());
    s->m_vcPoint = {{10, 0, 5}};
    s->setPosition(500.0f, 300.0f);
    for (const Case& c : cases) {
        s->setRotation(c.rotation);
        const auto& circles = s->GetCurrentPoints();
        ASSERT_EQ(circles.size(), 1u);
        // The whole circle is compared in integers, so the placed centre must come out on the
        // exact unit.
        EXPECT_EQ(circles[0], c.expected) << c.rotation;
    }
    // Rebuilt on each call, never appended.
    EXPECT_EQ(s->GetCurrentPoints().size(), 1u);
}

// The placed circles are kept between calls only while nothing they come
// from has changed: each change below must show in the next call.
TEST_F(FishSpriteTest, PlacedCirclesFollowEveryChange) {
    engine::RefPtr<FishSprite> s(FishSprite::create());
    s->m_vcPoint = {{10, 0, 5}};
    s->setPosition(500.0f, 300.0f);
    s->setRotation(180.0f);
    // This first call fills the kept circles; without it the steps below would have nothing stale
    // to return.
    EXPECT_EQ(s->GetCurrentPoints()[0], (CollisionPoint{510, 300, 5}));
    struct Step {
        const char* what;
        void (*change)(FishSprite&);
        CollisionPoint expected;
    };
    // The steps build on each other, since they all change the same sprite. After the move to x
    // 400, the half turn puts the offset 10 on the left (390), the new circle's offset 20 gives
    // 380, and clearing the output list must bring that same 380 back. Reordering the rows changes
    // the expected numbers.
    const Step steps[] = {
        {"unchanged", [](FishSprite&) {}, {510, 300, 5}},
        {"moved", [](FishSprite& f) { f.setPosition(400.0f, 300.0f); }, {410, 300, 5}},
        {"turned", [](FishSprite& f) { f.setRotation(0.0f); }, {390, 300, 5}},
        {"same count, other circle",
         [](FishSprite& f) {
             // The list keeps its length of one, so comparing only the number of circles would
             // miss this change.
             f.m_vcPoint = {{20, 0, 7}};
         },
         {380, 300, 7}},
        {"screen circles taken away", [](FishSprite& f) { f.m_vcCurPoint.clear(); }, {380, 300, 7}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*s);
        const auto& circles = s->GetCurrentPoints();
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_EQ(circles[0], step.expected);
    }
    // More circles than are kept for the comparison: placed on every call.
    s->m_vcPoint.assign(12, CollisionPoint{1, 0, 2});
    EXPECT_EQ(s->GetCurrentPoints().size(), 12u);
    // Same count again with another offset. At rotation 0 the offset is mirrored, so the circles
    // move from x 399 to 398; a result kept from the call before would still say 399. The last
    // entry is read because it is the furthest past what is kept.
    s->m_vcPoint.assign(12, CollisionPoint{2, 0, 2});
    EXPECT_EQ(s->GetCurrentPoints()[11], (CollisionPoint{398, 300, 2}));
}

TEST_F(FishSpriteTest, ProbeRadiusIsHalfTheWidthTimesTheScale) {
    engine::RefPtr<engine::Node> net(engine::Node::create());
    net->setContentSize(engine::Size{110.0f, 110.0f});
    net->setScale(0.5f);
    // Half of 110 is 55, times 0.5 is 27.5, and the integer result drops the fraction.
    EXPECT_EQ(FishSpace::ProbeRadiusOf(*net), 27);
    // The scale is still 0.5 here; the empty size alone brings the radius to 0.
    net->setContentSize(engine::Size{});
    EXPECT_EQ(FishSpace::ProbeRadiusOf(*net), 0);
}

TEST_F(FishSpriteTest, StillSpinningTypeTurnsOnlyByItsSpin) {
    AddType({60, "task_60", false, 2, 5, 90, true, "task_fish.plist"});
    AddPath(7, 200, 100, 3, 320, 45.0);
    FishBase f = ServerFish(300, 0, 60, 7);
    engine::RefPtr<FishSprite> s(FishSprite::create());
    m_layer->addChild(s.get());
    // The fish must know its type before the next call, because it is the type that makes
    // setRotation ignore a heading.
    ASSERT_TRUE(s->setFishInfo(&f));
    s->setRotation(37.0f);  // a path heading: ignored
    EXPECT_EQ(s->getRotation(), 0.0f);
    s->addRotationAction();
    Step(40);  // one second
    // The type's 90 makes a quarter turn in one second, counted from 0 and not from the ignored
    // 37.
    EXPECT_NEAR(s->getRotation(), 90.0f, 1e-3);
    s->setPosition(500.0f, 300.0f);
    // Circles (0, +-10) turned by theta = pi / 2: onto the x axis.
    const auto& c = s->GetCurrentPoints();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0], (CollisionPoint{490, 300, 8}));
    EXPECT_EQ(c[1], (CollisionPoint{510, 300, 8}));
}

TEST_F(FishSpriteTest, ShadowSitsByTypeAndIsAtMost200Opaque) {
    AddType({3, "fish_03"});
    AddType({25, "fish_25"});
    AddPath(7, 100);
    struct Case {
        int type;
        float offset;
    };
    // The shadow lies left of and below its fish by the same amount on both axes, and that amount
    // depends on the type: 27 for type 3, 5 for type 25.
    for (const Case& c : {Case{3, 27.0f}, Case{25, 5.0f}}) {
        FishSprite* s = Swim(300 + c.type, c.type, 7);
        ASSERT_NE(s, nullptr);
        FishSprite* shadow = s->getShadow();
        ASSERT_NE(shadow, nullptr);
        EXPECT_TRUE(shadow->checkShadow());
        EXPECT_FALSE(s->checkShadow());
        // A few frames of swimming, so that the checks below see a shadow that has followed a
        // moving fish and not just its starting place.
        Step(3);
        EXPECT_FLOAT_EQ(shadow->getPositionX(), s->getPositionX() - c.offset) << c.type;
        EXPECT_FLOAT_EQ(shadow->getPositionY(), s->getPositionY() - c.offset) << c.type;
        EXPECT_EQ(shadow->getRotation(), s->getRotation());
        EXPECT_EQ(shadow->getLocalZOrder(), s->getLocalZOrder() - 1);
    }
    // Fish 303 is the one of type 3, from 300 + type in the loop above.
    FishSprite* s = m_layer->findFish(303, 0);
    // Running actions could write opacity or colour over the values set below, so both sprites are
    // stilled first.
    s->stopAllActions();
    s->getShadow()->stopAllActions();
    s->setOpacity(255);
    // The shadow takes the fish's opacity up to a ceiling of 200: 255 becomes 200, while 150
    // passes unchanged.
    EXPECT_EQ(s->getShadow()->getOpacity(), 200);
    s->setOpacity(150);
    EXPECT_EQ(s->getShadow()->getOpacity(), 150);
    s->setColor(engine::Color3B{10, 20, 30});
    // Tinting the fish must not reach the shadow, which stays black; scale, checked next, does
    // carry over.
    EXPECT_EQ(s->getShadow()->getColor(), engine::Color3B::BLACK);
    s->setScale(1.5f);
    EXPECT_EQ(s->getShadow()->getScale(), 1.5f);
}

TEST_F(FishSpriteTest, MirroredPathsOnlyBetween50000And60000) {
    AddType({2, "fish_02"});
    AddPath(50001, 50);
    AddPath(60001, 50);
    FishSprite* mirrored = Swim(300, 2, 50001);
    FishSprite* plain = Swim(301, 2, 60001);
    ASSERT_NE(mirrored, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(mirrored->isFlippedX());
    EXPECT_TRUE(mirrored->getShadow()->isFlippedX());
    EXPECT_FALSE(plain->isFlippedX());
    // The attachment mirrors with its fish.
    engine::Sprite* marker = engine::Sprite::create();
    m_layer->addChild(marker);
    mirrored->addTask(marker, 0, 0, engine::Vec2{});
    // The fish is flipped already; the call is repeated because the marker was attached after the
    // path had mirrored the fish.
    mirrored->setFlipX(true);
    EXPECT_TRUE(marker->isFlippedX());
}

TEST_F(FishSpriteTest, BombEffectChoice) {
    struct Case {
        int fishId;
        int life;
        bool attached;
        bool bomb;
    };
    // Neighbouring rows differ in one input. With life 0, id 5 gives a bomb and id 2 does not; for
    // id 300, life 100 is enough and 99 is not; an attached sprite gives the bomb even at 99.
    const Case cases[] = {{2, 0, false, false},
                          {5, 0, false, true},
                          {300, 100, false, true},
                          {300, 99, false, false},
                          {300, 99, true, true}};
    for (const Case& c : cases) {
        engine::RefPtr<FishSprite> s(FishSprite::create());
        s->m_iFishID = c.fishId;
        s->m_iLife = c.life;
        if (c.attached) s->addTask(engine::Sprite::create(), 0, 0, engine::Vec2{});
        EXPECT_EQ(s->checkBomb(), c.bomb) << c.fishId << " " << c.life;
    }
}

// Four frames of 0.125 s die with 17 repeats of 0.03125 s: 2.125 s, after
// which the cached animation plays at 0.125 s again.
TEST_F(FishSpriteTest, DeathPlaysFourTimesFasterForAbout2Seconds) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("fish_01.plist");
    std::vector<engine::SpriteFrame*> frames;
    for (const char* n : {"fish_01_01.png", "fish_01_02.png", "fish_01_03.png", "fish_01_04.png"})
        frames.push_back(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(n));
    engine::Animation* anim = engine::Animation::createWithSpriteFrames(frames, 0.125f);
    // The animation must be in the cache before the fish is created, since the fish finds it by
    // name.
    engine::AnimationCache::getInstance().addAnimation(anim, "deathtest_anim");
    AddType({1, "fish_01"});
    // Relies on AddType having just appended its entry to this list, so nothing may be added
    // between the two calls. The size 32 bounds the write.
    std::snprintf(FishSpace::FishConfInfo::m_vcOneSmallFishInfo.back().m_szAnimName, 32,
                  "deathtest_anim");
    AddPath(7, 400);
    FishSprite* s = Swim(300, 1, 7);
    ASSERT_NE(s, nullptr);
    Step(4);

    s->SetFishDead();
    EXPECT_EQ(s->m_iStatus, FishSpace::FISH_STATUS_DEAD);
    // The cached animation is shared, so the faster delay must be undone by the time SetFishDead
    // returns; otherwise other fish playing it would speed up too.
    EXPECT_FLOAT_EQ(anim->getDelayPerUnit(), 0.125f);
    EXPECT_EQ(s->getActionByTag(FishSprite::kTagTrack), nullptr);
    EXPECT_EQ(s->getActionByTag(FishSprite::kTagSwim), nullptr);
    EXPECT_EQ(s->getColor(), (engine::Color3B{255, 50, 50}));

    // Half-frame steps: the picture changes every 0.03125 s.
    const float half = 0.03125f / 2.0f;
    std::size_t changes = 0;
    const engine::SpriteFrame* last = s->getSpriteFrame();
    for (int i = 0; i < 16; ++i) {
        Step(1, half);
        if (s->getSpriteFrame() != last) ++changes;
        last = s->getSpriteFrame();
    }
    // 16 half-frames last 0.25 s, which is 8 pictures of 0.03125 s. One fewer is accepted, as a
    // change may fall on the edge of the window.
    EXPECT_GE(changes, 7u);
    // 2.0125 s after death: still dying (16 repeats would have ended at 2 s).
    Step(2 * 64 + 1 - 16, half);
    EXPECT_EQ(s->m_iStatus, FishSpace::FISH_STATUS_DEAD);
    // The sequence ends after 2.125 s, or 136 half-frames; these ten bring the total from 129 to
    // 139.
    Step(10, half);  // 2.17 s
    EXPECT_EQ(s->m_iStatus, FishSpace::FISH_STATUS_DEAD_OVER);
    EXPECT_EQ(s->getShadow()->m_iStatus, FishSpace::FISH_STATUS_DEAD_OVER);
    EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_EQ(s->getColor(), engine::Color3B::WHITE);
    // The cache outlives this test, so the entry is taken out before another test can find it.
    engine::AnimationCache::getInstance().removeAnimation("deathtest_anim");
}

TEST_F(FishSpriteTest, FreezePausesOnlyThePath) {
    AddType({1, "fish_01"});
    AddPath(7, 400);
    FishSprite* s = Swim(300, 1, 7);
    ASSERT_NE(s, nullptr);
    Step(10);
    const engine::Vec2 at = s->getPosition();
    EXPECT_TRUE(s->pauseSwimming(true, true));
    std::set<const engine::SpriteFrame*> shown;
    for (int i = 0; i < 20; ++i) {
        Step(1);
        shown.insert(s->getSpriteFrame());
    }
    // Exact equality is intended: a paused path may not move the fish at all during the 20 frames.
    EXPECT_EQ(s->getPosition(), at);
    EXPECT_GT(shown.size(), 1u) << "the swim animation goes on";
    EXPECT_TRUE(s->pauseSwimming(false, true));
    Step(1);
    EXPECT_GT(s->getPositionX(), at.x);
    // The upper bound catches a path that jumps ahead to make up for the frozen time.
    EXPECT_LT(s->getPositionX(), at.x + 6.0f) << "goes on from where it stopped";
}

TEST_F(FishSpriteTest, ResumeWithoutKeepRebuildsThePathFromHere) {
    AddType({1, "fish_01"});
    AddPath(7, 60);
    FishSprite* s = Swim(300, 1, 7);
    ASSERT_NE(s, nullptr);
    Step(10);
    const float x = s->getPositionX();
    ASSERT_TRUE(s->pauseSwimming(true, true));
    Step(5);
    ASSERT_TRUE(s->pauseSwimming(false, false));
    engine::Action* track = s->getActionByTag(FishSprite::kTagTrack);
    ASSERT_NE(track, nullptr);
    // Normally the path action sits inside a sequence that reports the end. Here the tagged action
    // is the path action itself, so nothing follows it.
    EXPECT_EQ(track, s->getTrackAction()) << "no end-of-path sequence";
    EXPECT_GE(s->getPositionX(), x);
    EXPECT_LE(s->getPositionX(), x + 6.0f);
    // The path has 60 points at one per frame, and ten frames were used before the pause, so 80
    // more run well past its end. A fish with the usual sequence would be at SWIM_OVER by now.
    Step(80);
    EXPECT_EQ(s->m_iStatus, FishSpace::FISH_STATUS_SWIM) << "it does not report its path end";
}

TEST_F(FishSpriteTest, ResumeOffThePathLeavesNoActionAndMarksError) {
    AddType({1, "fish_01"});
    AddPath(7, 60);
    FishSprite* s = Swim(300, 1, 7);
    ASSERT_NE(s, nullptr);
    Step(3);
    ASSERT_TRUE(s->pauseSwimming(true, true));
    // This point is away from the path, so there is no place on it from which the rest could be
    // rebuilt.
    s->setPosition(900.0f, 50.0f);
    s->pauseSwimming(false, false);
    EXPECT_EQ(s->getActionByTag(FishSprite::kTagTrack), nullptr);
    EXPECT_EQ(s->m_iStatus, FishSpace::FISH_STATUS_ERROR);
}

// With no path action, a pause reports failure because there is nothing to stop, while a resume
// counts as done.
TEST_F(FishSpriteTest, PauseWithoutPathAction) {
    engine::RefPtr<FishSprite> s(FishSprite::create());
    EXPECT_FALSE(s->pauseSwimming(true, true));
    EXPECT_TRUE(s->pauseSwimming(false, true));
}

TEST_F(FishSpriteTest, HitFlashIsRedThenWhite) {
    AddType({1, "fish_01"});
    AddPath(7, 400);
    FishSprite* s = Swim(300, 1, 7);
    ASSERT_NE(s, nullptr);
    s->hitEffer(true);
    EXPECT_EQ(s->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_NE(s->getActionByTag(FishSprite::kTagHit), nullptr);
    Step(8);  // 0.2 s
    // Red stays full while green climbs, so the tint fades from red to white; 17 frames, or 0.425
    // s, are enough to finish it and drop the action.
    EXPECT_EQ(s->getColor().r, 255);
    EXPECT_GT(s->getColor().g, 100);
    Step(9);
    EXPECT_EQ(s->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(s->getActionByTag(FishSprite::kTagHit), nullptr);
}

TEST_F(FishSpriteTest, HitFlashRunsAgainLikeANewOne) {
    AddType({1, "fish_01"});
    AddPath(7, 400);
    FishSprite* s = Swim(300, 1, 7);
    ASSERT_NE(s, nullptr);
    s->hitEffer(true);
    // Kept only to compare addresses later, which shows whether the same action object is used
    // again.
    engine::Action* red = s->getActionByTag(FishSprite::kTagHit);
    Step(4);
    // A blue hit in the middle of the red flash replaces it.
    s->hitEffer(false);
    EXPECT_EQ(s->getColor(), (engine::Color3B{0, 0, 255}));
    Step(17);
    EXPECT_EQ(s->getColor(), engine::Color3B::WHITE);
    // The ended red flash is run again and shows the same colours.
    s->hitEffer(true);
    EXPECT_EQ(s->getActionByTag(FishSprite::kTagHit), red);
    // The same 8 and 9 frames as for a first flash: the action starts from its beginning, not from
    // the 0.1 s at which the blue hit cut it off.
    Step(8);
    EXPECT_EQ(s->getColor().r, 255);
    EXPECT_GT(s->getColor().g, 100);
    Step(9);
    EXPECT_EQ(s->getColor(), engine::Color3B::WHITE);
}

TEST_F(FishSpriteTest, PooledSpriteSwimsAgainLikeANewOne) {
    AddType({1, "fish_01"});
    AddPath(7, 60);
    auto run = [this](int fishId, std::vector<engine::Vec2>& points) {
        FishSprite* s = Swim(fishId, 1, 7);
        // ASSERT macros need a function returning void, so the lambda hands the null back and the
        // caller asserts.
        if (s == nullptr) return s;
        for (int i = 0; i < 30; ++i) {
            Step(1);
            points.push_back(s->getPosition());
        }
        return s;
    };
    std::vector<engine::Vec2> first, second;
    FishSprite* s = run(300, first);
    ASSERT_NE(s, nullptr);
    FishSpace::CardinalRotation* track = s->getTrackAction();
    // Past the path end; the sweep fades it out, then returns it to the pool.
    auto leave = [this](FishSprite* fish) {
        // With the 30 frames already swum this makes 70, beyond the 60 points of the path.
        Step(40);
        EXPECT_EQ(fish->m_iStatus, FishSpace::FISH_STATUS_SWIM_OVER);
        m_layer->freeFish();
        EXPECT_EQ(fish->m_iStatus, FishSpace::FISH_STATUS_WAIT_FREE);
        // 0.5 s, more than the 0.3 s fade the sweep has just started. The fade only marks the fish
        // for release, and the next sweep moves it to the pool.
        Step(20);
        EXPECT_EQ(fish->m_iStatus, FishSpace::FISH_STATUS_IMM_FREE);
        EXPECT_EQ(fish->getOpacity(), 0);
        m_layer->freeFish();
    };
    leave(s);
    FishSprite* again = run(301, second);
    ASSERT_NE(again, nullptr);
    // The comparison means something only if the very same sprite comes back.
    if (again != s) GTEST_SKIP() << "the pool handed out another sprite";
    EXPECT_EQ(again->getTrackAction(), track) << "the path action is run again";
    ASSERT_EQ(first.size(), second.size());
    // Both runs use the same type and path from a fresh start, so any difference is state left
    // over from the first life.
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_FLOAT_EQ(first[i].x, second[i].x) << i;
        EXPECT_FLOAT_EQ(first[i].y, second[i].y) << i;
    }
    leave(again);
}

TEST_F(FishSpriteTest, PooledSpriteDiesAgainLikeANewOne) {
    AddType({1, "fish_01"});
    AddPath(7, 400);
    // Frames from the catch to the end of the death sequence, and the look then.
    struct Death {
        // The opacity starts at 1, so a value that was never filled in cannot pass the check for
        // 0.
        int frames = 0;
        std::uint8_t opacity = 1;
        engine::Color3B color;
    };
    auto die = [](FishSprite* s) {
        Death d;
        s->SetFishDead();
        // The limit of 400 frames, or 10 s, ends the loop if the status never changes; a normal
        // death takes about 2 s.
        while (s->m_iStatus == FishSpace::FISH_STATUS_DEAD && d.frames < 400) {
            Step(1);
            ++d.frames;
        }
        d.opacity = s->getOpacity();
        d.color = s->getColor();
        return d;
    };
    FishSprite* s = Swim(300, 1, 7);
    ASSERT_NE(s, nullptr);
    Step(4);
    const Death first = die(s);
    EXPECT_EQ(s->m_iStatus, FishSpace::FISH_STATUS_DEAD_OVER);
    // One sweep is enough after a death, unlike a path end, where the first sweep only starts the
    // fade.
    m_layer->freeFish();
    FishSprite* again = Swim(301, 1, 7);
    ASSERT_NE(again, nullptr);
    if (again != s) GTEST_SKIP() << "the pool handed out another sprite";
    Step(4);
    const Death second = die(again);
    EXPECT_EQ(again->m_iStatus, FishSpace::FISH_STATUS_DEAD_OVER);
    EXPECT_EQ(again->getShadow()->m_iStatus, FishSpace::FISH_STATUS_DEAD_OVER);
    // Equal frame counts show that the reused death sequence starts from its beginning and runs
    // its full length.
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.opacity, 0);
    EXPECT_EQ(second.color, engine::Color3B::WHITE);
    EXPECT_EQ(first.color, engine::Color3B::WHITE);
}

}  // namespace
}  // namespace fishviewtest
