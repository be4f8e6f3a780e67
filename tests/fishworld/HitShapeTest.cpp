// Hit circles on screen and the probe test.
#include <gtest/gtest.h>

#include "Classes/fishworld/HitShape.h"

using namespace FishSpace;

namespace {

// The expected centres fit theta = 180 degrees - rotation: at 90 the offset (10, 0) turns into (0,
// 10), giving (500, 310). The radius never changes.
TEST(HitShapeTest, RotationTurnsLocalCircles) {
    struct Case {
        float rotation;
        int x, y;
    } cases[] = {
        {180.0f, 510, 300},                     // heading 0: offsets unchanged
        {0.0f, 490, 300},                       // mirrored through the centre
        {360.0f, 490, 300}, {90.0f, 500, 310},  // theta = pi / 2
        {270.0f, 500, 290},
    };
    const std::vector<CollisionPoint> local = {{10, 0, 5}};
    for (const Case& c : cases) {
        std::vector<CollisionPoint> screen;
        RebuildScreenCircles(local, c.rotation, 500.0f, 300.0f, screen);
        ASSERT_EQ(screen.size(), 1u);
        EXPECT_EQ(screen[0].x, c.x) << c.rotation;
        EXPECT_EQ(screen[0].y, c.y) << c.rotation;
        EXPECT_EQ(screen[0].radius, 5);
    }
}

TEST(HitShapeTest, CentresTruncateTowardZero) {
    std::vector<CollisionPoint> screen;
    // Flooring would turn -0.75 into -1 and rounding would turn 10.9 into 11; truncation gives 0
    // and 10.
    RebuildScreenCircles({{0, 0, 1}}, 180.0f, -0.75f, 10.9f, screen);
    EXPECT_EQ(screen[0].x, 0);
    EXPECT_EQ(screen[0].y, 10);
    // The list is rebuilt, not appended to.
    RebuildScreenCircles({{0, 0, 1}, {1, 1, 1}}, 180.0f, 0.0f, 0.0f, screen);
    EXPECT_EQ(screen.size(), 2u);
}

TEST(HitShapeTest, ProbeTouchesAtExactlyTheSumOfRadii) {
    // Against the first circle a probe of 3 reaches 5 + 3 = 8, so x = 518 hits and 518.01 misses.
    // The point (516, 306) is 6 away on each axis but about 8.49 in a straight line, so it misses.
    // The probe at 630 touches just the second circle, at 20 + 10 = 30.
    const std::vector<CollisionPoint> screen = {{510, 300, 5}, {600, 300, 20}};
    struct Case {
        float px, py, probe;
        bool hit;
    } cases[] = {
        {510, 300, 0, true},  {518, 300, 3, true},  {518.01f, 300, 3, false}, {510, 292, 3, true},
        {516, 306, 3, false}, {630, 300, 10, true}, {400, 300, 50, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProbeTouches(screen, c.px, c.py, c.probe), c.hit) << c.px << "," << c.py;
    }
    EXPECT_FALSE(ProbeTouches({}, 0, 0, 1000));  // no circles: never hit
}

}  // namespace
