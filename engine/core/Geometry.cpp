/*
 * Vector and rectangle arithmetic in plain floats; results come back as new values, so the
 * operands stay unchanged.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

const Vec2 Vec2::ZERO{0.f, 0.f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.f, 0.f};
const Size Size::ZERO{0.f, 0.f};
const Rect Rect::ZERO{0.f, 0.f, 0.f, 0.f};

Vec2 Vec2::normalized() const {
    float len = length();
    // Only an exact zero is caught, as dividing by it would give NaN; (3, 4) has length 5 and
    // becomes (0.6, 0.8).
    if (len == 0.f) return *this;
    return {x / len, y / len};
}

Vec2 Vec2::rotated(float radians) const {
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {x * c - y * s, x * s + y * c};
}

bool Vec2::fuzzyEquals(const Vec2& o, float eps) const {
    return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
}

bool Rect::containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& o) const {
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
}

// Works on the edges, then goes back to origin and size: (0, 0, 10, 10) with (20, 5, 10, 10) gives
// (0, 0, 30, 15). An empty rectangle still counts through its origin.
Rect Rect::unionWithRect(const Rect& o) const {
    float minX = std::min(getMinX(), o.getMinX());
    float minY = std::min(getMinY(), o.getMinY());
    float maxX = std::max(getMaxX(), o.getMaxX());
    float maxY = std::max(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
