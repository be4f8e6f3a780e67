// Bullet flight and bounces, net placement and scale, and the probe tests
// of the net selection on hand-placed fish.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/sim/SimGeometry.h"
#include "Classes/sim/SimTargets.h"

namespace fishsim {
namespace {

constexpr float kPi = 3.14159265358979f;

TEST(SimGeometry, AimAngleIsClockwiseFromUp) {
    const Vec2 base{568, 50};
    EXPECT_NEAR(AimAngle(base, {568, 400}), 0.0f, 1e-6f);
    EXPECT_NEAR(AimAngle(base, {900, 50}), kPi / 2, 1e-6f);
    EXPECT_NEAR(AimAngle(base, {200, 50}), 3 * kPi / 2, 1e-6f);
    EXPECT_NEAR(AimAngle(base, {668, 150}), kPi / 4, 1e-5f);
}

TEST(SimGeometry, BorderPointPrefersTheSideEdgeInsideTheField) {
    // Up-right at 45 degrees from (1000, 100): meets x = 1136 at y = 236.
    Vec2 p = BorderPoint({1000, 100}, kPi / 4);
    EXPECT_FLOAT_EQ(p.x, 1136.0f);
    EXPECT_NEAR(p.y, 236.0f, 1e-3f);
    // From the centre straight up the side edges are never met: the top is.
    p = BorderPoint({568, 320}, 0.0f);
    EXPECT_NEAR(p.x, 568.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.y, 640.0f);
    // Up-left, the side meeting lies above the top: the top edge instead.
    p = BorderPoint({100, 600}, 2 * kPi - kPi / 4);
    EXPECT_FLOAT_EQ(p.y, 640.0f);
    EXPECT_NEAR(p.x, 60.0f, 1e-3f);
}

struct ReboundCase {
    const char* name;
    Vec2 p;
    float angle;
    float expected;
};

TEST(SimGeometry, ReboundRules) {
    const float a = 0.7f;
    const ReboundCase cases[] = {
        {"corner turns back", {1135, 639}, a, a + kPi},
        {"3 beyond the right, 10 below the top: side", {1139, 630}, a, 2 * kPi - a},
        {"10 beyond the right, 4 below the top: cap", {1146, 636}, a, kPi - a},
        {"on the bottom edge: cap", {500, 1}, 2.5f, kPi - 2.5f},
        {"on the left edge: side", {0, 300}, 4.0f, 2 * kPi - 4.0f},
    };
    for (const ReboundCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ReboundAngle(c.p, c.angle), NormalizeAngle(c.expected), 1e-5f);
    }
}

TEST(SimGeometry, BulletBouncesOffTheRightEdgeAndComesBack) {
    BulletFlight b;
    b.Launch({568, 50}, kPi / 2 - 0.3f);  // to the right, slightly up
    float maxX = 0;
    for (int i = 0; i < 60; ++i) {
        b.Advance(16.25f);
        maxX = std::max(maxX, b.pos.x);
        ASSERT_GE(b.pos.x, -0.01f);
        ASSERT_LE(b.pos.x, 1136.01f);
        ASSERT_GE(b.pos.y, -0.01f);
        ASSERT_LE(b.pos.y, 640.01f);
    }
    EXPECT_GT(maxX, 1110.0f);
    EXPECT_LT(b.pos.x, 900.0f);  // on its way back
    EXPECT_GT(b.angle, kPi);     // heading left after the side bounce
    EXPECT_NEAR(b.angle, 2 * kPi - (kPi / 2 - 0.3f), 1e-5f);
}

TEST(SimGeometry, NetCentresAndScale) {
    std::vector<Vec2> c;
    NetCentres({500, 300}, 0.0f, 2, c);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_NEAR(c[0].x, 456.0f, 1e-3f);
    EXPECT_NEAR(c[1].x, 544.0f, 1e-3f);
    EXPECT_NEAR(c[0].y, 300.0f, 1e-3f);
    NetCentres({500, 300}, 0.0f, 4, c);
    EXPECT_EQ(c.size(), 4u);
    NetCentres({500, 300}, 0.0f, 5, c);
    EXPECT_TRUE(c.empty());
    EXPECT_FLOAT_EQ(NetScale(0.0f), 0.1f);
    EXPECT_FLOAT_EQ(NetScale(0.15f), 1.0f);
    EXPECT_NEAR(NetScale(0.35f), 0.8f, 1e-5f);
    EXPECT_NEAR(NetScale(0.5f), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(NetScale(1.3f), 1.0f);
}

SimTarget Fish(int32_t id, int32_t member, Vec2 pos, float rotation,
               std::vector<FishSpace::CollisionPoint> local) {
    SimTarget t;
    t.fishId = id;
    t.member = member;
    t.pos = pos;
    PlaceCircles(t, local, rotation);
    return t;
}

TEST(SimTargets, CirclesTurnWithTheFish) {
    // Rotation 180 (heading 0) keeps the offset; rotation 0 mirrors it.
    SimTarget a = Fish(300, 0, {500, 300}, 180.0f, {{10, 0, 5}});
    ASSERT_EQ(a.screen.size(), 1u);
    EXPECT_EQ(a.screen[0].x, 510);
    SimTarget b = Fish(300, 0, {500, 300}, 0.0f, {{10, 0, 5}});
    EXPECT_EQ(b.screen[0].x, 490);
    // Exactly radius + probe radius away still touches.
    EXPECT_TRUE(Touches(a, {525, 300}, 10.0f));
    EXPECT_FALSE(Touches(a, {526, 300}, 10.0f));
    EXPECT_FALSE(Touches(Fish(301, 0, {500, 300}, 0.0f, {}), {500, 300}, 100.0f));
}

TEST(SimTargets, NetSelectionListsEachFishOnceInNetOrder) {
    const std::vector<SimTarget> fish = {
        Fish(300, 0, {600, 300}, 180.0f, {{0, 0, 20}}),  // under the right net only
        Fish(301, 2, {500, 300}, 180.0f, {{0, 0, 20}}),  // under both nets
        Fish(302, 0, {390, 300}, 180.0f, {{0, 0, 20}}),  // under the left net only
        Fish(303, 0, {900, 500}, 180.0f, {{0, 0, 20}}),  // far away
    };
    std::vector<Vec2> centres;
    NetCentres({500, 300}, 0.0f, 2, centres);  // (456, 300) and (544, 300)
    std::vector<CMD_FishKey> keys;
    ASSERT_EQ(NetSelection(fish, centres, 55.0f, keys), 3u);
    EXPECT_EQ(keys[0].iFishID, 301);  // left net first, in fish order
    EXPECT_EQ(keys[0].iMemberIndex, 2);
    EXPECT_EQ(keys[1].iFishID, 302);
    EXPECT_EQ(keys[2].iFishID, 300);
    // A young net (radius 25) reaches only the fish between the two centres.
    EXPECT_EQ(NetSelection(fish, centres, 25.0f, keys), 1u);
    EXPECT_EQ(keys[0].iFishID, 301);
}

TEST(SimTargets, NetSelectionStopsAtTheRecordCapacity) {
    std::vector<SimTarget> fish;
    for (int i = 0; i < 250; ++i) fish.push_back(Fish(300 + i, 0, {500, 300}, 180.0f, {{0, 0, 5}}));
    std::vector<CMD_FishKey> keys;
    EXPECT_EQ(NetSelection(fish, {{500, 300}}, 10.0f, keys), CMD_C_Impact::kMaxFish);
}

TEST(SimTargets, ScopeReportHoldsTheBombAndSpawnedFishAroundIt) {
    const SimTarget bomb = Fish(0, 0, {500, 300}, 180.0f, {{0, 0, 30}});
    const std::vector<SimTarget> fish = {
        bomb, Fish(200, 0, {520, 300}, 180.0f, {{0, 0, 10}}),  // a task id: not blasted
        Fish(400, 0, {640, 300}, 180.0f, {{0, 0, 10}}),        // 140 away: inside
        Fish(401, 0, {700, 300}, 180.0f, {{0, 0, 10}}),        // 200 away: outside
    };
    std::vector<CMD_FishKey> keys;
    ASSERT_EQ(ScopeSelection(fish, bomb, keys), 2u);
    EXPECT_EQ(keys[0].iFishID, 0);
    EXPECT_EQ(keys[1].iFishID, 400);
}

}  // namespace
}  // namespace fishsim
