// 2D affine transform of the scene graph:
//   x' = a·x + c·y + tx,   y' = b·x + d·y + ty.
// Composition follows the node tree: world = child ∘ parent, written
// concat(child, parent) (apply child first, then parent).
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    // The point p moved by this transform.
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // A vector (no translation) moved by this transform.
    Vec2 applyVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Axis-aligned bounds of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // The inverse; a singular transform (zero scale) inverts to identity.
    AffineTransform inverted() const;
    bool isIdentity() const;

    static AffineTransform translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }
    static const AffineTransform IDENTITY;
};

// first then second: concat(t1, t2).apply(p) == t2.apply(t1.apply(p)).
AffineTransform concat(const AffineTransform& first, const AffineTransform& second);

}  // namespace engine
