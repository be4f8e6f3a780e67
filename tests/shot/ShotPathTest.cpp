// The shot path on its own: a field that does not start at the origin (a
// screen whose visible rectangle is offset), a step that crosses a bounce,
// and the nets of each barrel count.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/shot/ShotPath.h"

namespace shot {
namespace {

constexpr float kPi = 3.14159265358979f;

TEST(ShotPathTest, BordersAndBouncesFollowAnOffsetField) {
    const Field field{100.f, 50.f, 1236.f, 690.f};
    struct Case {
        const char* name;
        Vec2 from;
        float angle;
        Vec2 border;
    };
    const Case cases[] = {
        {"straight up to the top", {600.f, 300.f}, 0.f, {600.f, 690.f}},
        {"straight down to the bottom", {600.f, 300.f}, kPi, {600.f, 50.f}},
        {"right along the middle", {600.f, 300.f}, kPi / 2, {1236.f, 300.f}},
        {"left along the middle", {600.f, 300.f}, 3 * kPi / 2, {100.f, 300.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 p = BorderPoint(c.from, c.angle, field);
        EXPECT_NEAR(p.x, c.border.x, 1e-3f);
        EXPECT_NEAR(p.y, c.border.y, 1e-3f);
    }
    // The left edge of this field is at 100: a bullet there mirrors off the side.
    EXPECT_NEAR(ReboundAngle({100.f, 300.f}, 4.f, field), 2 * kPi - 4.f, 1e-5f);
    // At 0 it is 100 away from the side but on no edge: the nearer one (bottom, 50) decides.
    EXPECT_NEAR(ReboundAngle({0.f, 60.f}, 4.f, field), NormalizeAngle(kPi - 4.f), 1e-5f);
}

TEST(ShotPathTest, AStepAcrossABounceCarriesItsLeftoverDistance) {
    Flight f;
    f.pos = {1126.f, 300.f};
    f.angle = kPi / 2;
    f.target = BorderPoint(f.pos, f.angle);
    // 10 to the right edge, then 6.25 back to the left.
    EXPECT_EQ(f.Advance(16.25f), 1);
    EXPECT_NEAR(f.pos.x, 1136.f - 6.25f, 1e-3f);
    EXPECT_NEAR(f.pos.y, 300.f, 1e-3f);
    EXPECT_NEAR(f.angle, 3 * kPi / 2, 1e-5f);
    EXPECT_EQ(f.Advance(16.25f), 0);
    EXPECT_NEAR(f.pos.x, 1136.f - 22.5f, 1e-3f);
}

TEST(ShotPathTest, OneNetPerBarrelAroundTheTouch) {
    Vec2 out[kMaxNets];
    const Vec2 p{500.f, 300.f};
    EXPECT_EQ(NetCentres(p, 0.f, 0, out), 0);
    EXPECT_EQ(NetCentres(p, 0.f, 5, out), 0);
    ASSERT_EQ(NetCentres(p, 0.f, 1, out), 1);
    EXPECT_FLOAT_EQ(out[0].x, 500.f);
    ASSERT_EQ(NetCentres(p, 0.f, 3, out), 3);
    // Two ahead at +-60 degrees, one behind.
    EXPECT_NEAR(out[2].x, 500.f, 1e-3f);
    EXPECT_NEAR(out[2].y, 300.f - kNetSpacing, 1e-3f);
    ASSERT_EQ(NetCentres(p, 0.f, 4, out), 4);
    for (const Vec2& c : out) {
        EXPECT_NEAR(std::hypot(c.x - p.x, c.y - p.y), kNetSpacing, 1e-3f);
    }
    EXPECT_EQ(ProbeRadius(110.f, 0.95f), 52);
    EXPECT_EQ(ProbeRadius(0.f, 1.f), 0);
}

}  // namespace
}  // namespace shot
