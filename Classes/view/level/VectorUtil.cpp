/*
 * Adapts the engine's points and visible rectangle to the shared shot path, which works out border
 * points and bounce angles. The rectangle is fetched again on each call, so no edges are kept
 * here. Line crossing and angle wrapping need no screen at all.
 */
#include "Classes/view/level/VectorUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/platform/Log.h"

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.f * kPi;

float cross(const engine::Vec2& a, const engine::Vec2& b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

engine::Rect VectorUtil::visibleRect() {
    return engine::Director::getInstance().getVisibleRect();
}

float VectorUtil::normalize(float a) {
    while (a < 0.f) a += kTwoPi;
    while (a > kTwoPi) a -= kTwoPi;
    return a;
}

bool VectorUtil::intersection(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c,
                              const engine::Vec2& d, engine::Vec2& out) {
    const engine::Vec2 r = b - a;
    const engine::Vec2 s = d - c;
    const float denom = cross(r, s);
    if (std::fabs(denom) < 1e-6f) return false;
    // Both lines are endless: t may fall outside 0..1. With a (0,0), b (2,0), c (1,-1), d (1,1), t
    // is 2 / 4 = 0.5 and out (1,0). A parallel pair leaves out untouched.
    const float t = cross(c - a, s) / denom;
    out = a + r * t;
    return true;
}

shot::Field VectorUtil::field() {
    const engine::Rect r = visibleRect();
    return shot::Field{r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY()};
}

engine::Vec2 VectorUtil::GetBorderPoint(const engine::Vec2& p, float angle) {
    if (angle < 0.f) FISH_CHECK_FAILED();
    const shot::Vec2 at = shot::BorderPoint(shot::Vec2{p.x, p.y}, angle, field());
    return engine::Vec2{at.x, at.y};
}

float VectorUtil::rebound(const engine::Vec2& p, float angle) {
    const float a = shot::ReboundAngle(shot::Vec2{p.x, p.y}, angle, field());
    FISH_CHECK(a >= 0.f && a <= kTwoPi);
    return a;
}
