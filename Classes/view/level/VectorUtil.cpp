/*
 * Works out where a ray from a point meets the border of the visible rectangle, and the heading it
 * takes after bouncing there. The border search intersects the ray with one side line, then falls
 * back to the top or bottom line; the bounce compares whole-number distances to the edges. Both
 * read the rectangle afresh on each call and pass angles through normalize, so no state is kept
 * between calls.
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

// Inside the visible rectangle with the coordinates truncated, edges included.
bool onScreen(const engine::Vec2& p, const engine::Rect& r) {
    // Truncation forgives small rounding errors: a crossing at y 640.4 still counts on a screen
    // whose top is 640.
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    return x >= static_cast<int>(r.getMinX()) && x <= static_cast<int>(r.getMaxX()) &&
           y >= static_cast<int>(r.getMinY()) && y <= static_cast<int>(r.getMaxY());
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
    // Neither t nor the position along (c, d) is limited, so the crossing may lie behind a or
    // beyond d; callers must check that themselves. out is written only on success.
    const float t = cross(c - a, s) / denom;
    out = a + r * t;
    return true;
}

engine::Vec2 VectorUtil::GetBorderPoint(const engine::Vec2& p, float angle) {
    if (angle < 0.f) FISH_CHECK_FAILED();
    const float a = normalize(angle);
    const engine::Rect r = visibleRect();
    // The length of 100 only sets a direction, since intersection treats both pairs as endless
    // lines.
    const engine::Vec2 ahead = p + engine::Vec2{std::sin(a), std::cos(a)} * 100.f;

    const float edgeX = a < kPi ? r.getMaxX() : r.getMinX();
    engine::Vec2 hit;
    // Straight up or down never meets a side edge: the top or bottom decides.
    if (intersection(p, ahead, engine::Vec2{edgeX, r.getMinY()}, engine::Vec2{edgeX, r.getMaxY()},
                     hit) &&
        onScreen(hit, r))
        return hit;

    // With edges 0..1136 by 0..640, a ray from (100, 100) at pi/4 crosses the right side at y
    // 1136, off screen, so the top decides: (640, 640).
    const bool up = a < kPi / 2.f || a >= 3.f * kPi / 2.f;
    const float edgeY = up ? r.getMaxY() : r.getMinY();
    if (intersection(p, ahead, engine::Vec2{r.getMinX(), edgeY}, engine::Vec2{r.getMaxX(), edgeY},
                     hit))
        return hit;
    return p;
}

float VectorUtil::rebound(const engine::Vec2& p, float angle) {
    const engine::Rect r = visibleRect();
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    const int l = static_cast<int>(r.getMinX());
    const int rt = static_cast<int>(r.getMaxX());
    const int b = static_cast<int>(r.getMinY());
    const int t = static_cast<int>(r.getMaxY());

    bool side = std::abs(x - rt) <= 2 || std::abs(x - l) <= 2;
    bool cap = std::abs(y - t) <= 2 || std::abs(y - b) <= 2;
    if (!side && !cap) {
        const int dx = std::min(std::abs(x - l), std::abs(x - rt));
        const int dy = std::min(std::abs(y - t), std::abs(y - b));
        // An equal distance counts as top or bottom.
        if (dx < dy)
            side = true;
        else
            cap = true;
    }
    float a = angle;
    if (side && cap)
        a += kPi;
    else if (side)
        a = kTwoPi - a;
    else
        a = kPi - a;
    a = normalize(a);
    FISH_CHECK(a >= 0.f && a <= kTwoPi);
    return a;
}
