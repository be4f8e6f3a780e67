#include <gtest/gtest.h>

#include "engine/ui/ScrollMotion.h"

using engine::Size;
using engine::Vec2;
using engine::ui::ScrollDirection;
using engine::ui::ScrollMotion;

namespace {

ScrollMotion makeMotion(ScrollDirection d, Size view, Size content) {
    ScrollMotion m;
    m.setDirection(d);
    m.setViewSize(view);
    m.setContentSize(content);
    return m;
}

// Steps until the motion rests (at most 10 s of 60 fps frames).
int settle(ScrollMotion& m) {
    int frames = 0;
    while ((m.isMoving() || m.isDragging()) && frames < 600) {
        m.step(1.f / 60.f);
        ++frames;
    }
    return frames;
}

TEST(ScrollMotionTest, RestRangeOfTheOffset) {
    struct Case {
        Size view, content;
        Vec2 lo, hi;
    } cases[] = {
        {{777, 290}, {1295, 290}, {-518, 0}, {0, 0}},  // wider content: scroll left
        {{880, 350}, {880, 600}, {0, -250}, {0, 0}},   // taller content
        {{880, 350}, {880, 120}, {0, 230}, {0, 230}},  // lower content hangs from the top
        {{777, 290}, {259, 290}, {0, 0}, {0, 0}},      // narrower content sits left
    };
    for (const Case& c : cases) {
        ScrollMotion m = makeMotion(ScrollDirection::Both, c.view, c.content);
        EXPECT_EQ(m.minOffset(), c.lo);
        EXPECT_EQ(m.maxOffset(), c.hi);
        EXPECT_EQ(m.clamp({-10000, 10000}), (Vec2{c.lo.x, c.hi.y}));
    }
    // Only the scrolling axes are clamped.
    ScrollMotion h = makeMotion(ScrollDirection::Horizontal, {100, 100}, {300, 100});
    EXPECT_EQ(h.clamp({50, 7}), (Vec2{0, 7}));
}

TEST(ScrollMotionTest, DragFollowsTheFingerAndHalvesPastTheEnds) {
    ScrollMotion m = makeMotion(ScrollDirection::Horizontal, {100, 100}, {300, 100});
    m.beginDrag();
    m.dragBy({-50, 30});  // the cross axis does not move
    EXPECT_EQ(m.offset(), (Vec2{-50, 0}));
    m.dragBy({-190, 0});
    EXPECT_EQ(m.offset(), (Vec2{-220, 0}));  // 40 past -200 at half speed
    m.dragBy({30, 0});
    EXPECT_EQ(m.offset(), (Vec2{-205, 0}));
    m.dragBy({30, 0});
    EXPECT_EQ(m.offset(), (Vec2{-180, 0}));  // back inside at full speed
    // A new drag that starts past the end keeps the resistance.
    m.setOffset({-210, 0});
    m.beginDrag();
    m.dragBy({-10, 0});
    EXPECT_EQ(m.offset(), (Vec2{-215, 0}));

    ScrollMotion stiff = makeMotion(ScrollDirection::Horizontal, {100, 100}, {300, 100});
    stiff.setBounceable(false);
    stiff.beginDrag();
    stiff.dragBy({-500, 0});
    EXPECT_EQ(stiff.offset(), (Vec2{-200, 0}));
    stiff.dragBy({600, 0});
    EXPECT_EQ(stiff.offset(), Vec2::ZERO);
}

TEST(ScrollMotionTest, ReleaseKeepsMovingThenComesToRest) {
    ScrollMotion m = makeMotion(ScrollDirection::Vertical, {100, 100}, {100, 2000});
    m.setOffset({0, -1900});  // the top
    m.beginDrag();
    for (int i = 0; i < 5; ++i) {
        m.dragBy({0, 10});
        m.step(1.f / 60.f);
    }
    const float released = m.offset().y;
    EXPECT_FLOAT_EQ(released, -1850);
    m.endDrag();
    ASSERT_TRUE(m.isMoving());
    EXPECT_NEAR(m.velocity().y, 600, 30);
    m.step(1.f / 60.f);
    EXPECT_GT(m.offset().y, released);
    const int frames = settle(m);
    EXPECT_FALSE(m.isMoving());
    EXPECT_LT(frames, 120);
    // It went on by about v / ln(1/0.05) (about 200 units) and stopped inside.
    EXPECT_GT(m.offset().y, released + 150);
    EXPECT_LT(m.offset().y, released + 260);

    // A release with no speed rests where it is.
    m.beginDrag();
    m.step(1.f / 60.f);
    m.endDrag();
    EXPECT_FALSE(m.isMoving());
}

TEST(ScrollMotionTest, BounceBringsAnOvershootBackInAFifthOfASecond) {
    ScrollMotion m = makeMotion(ScrollDirection::Horizontal, {100, 100}, {300, 100});
    m.setInertia(false);
    m.beginDrag();
    m.dragBy({60, 0});  // past the start: offset 30
    m.endDrag();
    EXPECT_TRUE(m.isMoving());
    for (int i = 0; i < 6; ++i) m.step(1.f / 60.f);
    EXPECT_GT(m.offset().x, 0.f);
    EXPECT_LT(m.offset().x, 15.f);  // eased: most of the way after half the time
    for (int i = 0; i < 7; ++i) m.step(1.f / 60.f);
    EXPECT_EQ(m.offset(), Vec2::ZERO);
    EXPECT_FALSE(m.isMoving());

    // Inertia that runs past an end brakes, then bounces back.
    ScrollMotion fling = makeMotion(ScrollDirection::Horizontal, {100, 100}, {300, 100});
    fling.beginDrag();
    fling.dragBy({-30, 0});
    fling.step(1.f / 60.f);
    fling.dragBy({-150, 0});
    fling.endDrag();
    settle(fling);
    EXPECT_EQ(fling.offset(), (Vec2{-200, 0}));
}

TEST(ScrollMotionTest, CodeAnimationIsLinearUnclampedAndSurvivesAFling) {
    ScrollMotion m = makeMotion(ScrollDirection::Horizontal, {777, 290}, {1295, 290});
    m.animateTo({-259, 0}, 0.5f);
    m.step(0.25f);
    EXPECT_FLOAT_EQ(m.offset().x, -129.5f);
    m.stopFling();  // a touch does not stop it
    m.step(0.25f);
    EXPECT_EQ(m.offset(), (Vec2{-259, 0}));
    EXPECT_FALSE(m.isMoving());

    m.animateTo({8, 0}, 0.f);
    EXPECT_EQ(m.offset(), (Vec2{8, 0}));  // past the start, left there
    m.step(1.f);
    EXPECT_EQ(m.offset(), (Vec2{8, 0}));
}

}  // namespace
