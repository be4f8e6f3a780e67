// Bullet geometry: the border point a bullet flies to and the bounce rules.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/view/level/VectorUtil.h"
#include "engine/core/Director.h"

namespace {
constexpr float kPi = 3.14159265358979f;

class VectorUtilTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance().reset(); }
};

TEST_F(VectorUtilTest, ReboundTurnsByEdgeRule) {
    struct Case {
        float x, y, angle, expected;
        const char* why;
    };
    const Case cases[] = {
        {1135.f, 639.f, 0.5f, 0.5f + kPi, "corner: within 2 of both edges turns back"},
        {1.f, 1.f, 4.f, 4.f + kPi - 2.f * kPi, "bottom-left corner"},
        {1139.f, 630.f, 1.f, 2.f * kPi - 1.f, "3 beyond the right, 10 below the top: side rule"},
        {1146.f, 636.f, 1.f, kPi - 1.f, "10 beyond the right, 4 below the top: cap rule"},
        {568.f, 640.f, 0.3f, kPi - 0.3f, "on the top edge: cap rule"},
        {0.f, 300.f, 5.f, 2.f * kPi - 5.f, "on the left edge: side rule"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(VectorUtil::rebound(engine::Vec2{c.x, c.y}, c.angle), c.expected, 1e-4f)
            << c.why;
    }
}

TEST_F(VectorUtilTest, ReboundStaysWithinOneTurn) {
    for (float a = 0.f; a <= 2.f * kPi; a += 0.37f) {
        const float out = VectorUtil::rebound(engine::Vec2{1136.f, 1.f}, a);
        EXPECT_GE(out, 0.f);
        EXPECT_LE(out, 2.f * kPi);
    }
}

TEST_F(VectorUtilTest, BorderPointOfSideTopAndBottom) {
    // Heading right and a little up from the middle: the right edge.
    engine::Vec2 p = VectorUtil::GetBorderPoint(engine::Vec2{568.f, 320.f}, kPi / 2.f - 0.1f);
    EXPECT_NEAR(p.x, 1136.f, 1e-3f);
    EXPECT_NEAR(p.y, 320.f + 568.f * std::tan(0.1f), 0.05f);
    // Steeply up: the right edge crossing lies above the screen, so the top.
    p = VectorUtil::GetBorderPoint(engine::Vec2{568.f, 320.f}, 0.2f);
    EXPECT_NEAR(p.y, 640.f, 1e-3f);
    EXPECT_NEAR(p.x, 568.f + 320.f * std::tan(0.2f), 0.05f);
    // Steeply down and left: the bottom.
    p = VectorUtil::GetBorderPoint(engine::Vec2{568.f, 320.f}, kPi + 0.2f);
    EXPECT_NEAR(p.y, 0.f, 1e-3f);
    EXPECT_LT(p.x, 568.f);
}

TEST_F(VectorUtilTest, StraightUpOrDownMeetsTopOrBottom) {
    // Parallel to the side edges: no side crossing exists.
    engine::Vec2 p = VectorUtil::GetBorderPoint(engine::Vec2{300.f, 100.f}, 0.f);
    EXPECT_NEAR(p.x, 300.f, 1e-3f);
    EXPECT_NEAR(p.y, 640.f, 1e-3f);
    p = VectorUtil::GetBorderPoint(engine::Vec2{300.f, 100.f}, kPi);
    EXPECT_NEAR(p.x, 300.f, 1e-2f);
    EXPECT_NEAR(p.y, 0.f, 1e-3f);
}

TEST_F(VectorUtilTest, NegativeAngleIsBroughtIntoOneTurn) {
    const engine::Vec2 a = VectorUtil::GetBorderPoint(engine::Vec2{568.f, 320.f}, -0.2f);
    const engine::Vec2 b = VectorUtil::GetBorderPoint(engine::Vec2{568.f, 320.f}, 2.f * kPi - 0.2f);
    EXPECT_NEAR(a.x, b.x, 1e-2f);
    EXPECT_NEAR(a.y, b.y, 1e-2f);
}
}  // namespace
