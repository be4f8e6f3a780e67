/*
 * Implements the heavier operations of the 2D transform: bounds of a moved rectangle, inversion,
 * and composition of two transforms.
 */
#include "engine/core/AffineTransform.h"

#include <algorithm>

namespace engine {

const AffineTransform AffineTransform::IDENTITY{};

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, since a rotation can make any of them the extreme. A quarter
    // turn (a 0, b 1, c -1, d 0) takes the rectangle 0, 0, 2, 1 to -1, 0, 1, 2.
    Vec2 p[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                 apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    // Only an exact zero counts as singular.
    if (det == 0.f) return IDENTITY;
    float inv = 1.f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the translation in the inverted axes: scale 2 with tx 10 inverts to scale 0.5 with tx
    // -5.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

bool AffineTransform::isIdentity() const {
    return a == 1.f && b == 0.f && c == 0.f && d == 1.f && tx == 0.f && ty == 0.f;
}

AffineTransform concat(const AffineTransform& t1, const AffineTransform& t2) {
    AffineTransform r;
    r.a = t2.a * t1.a + t2.c * t1.b;
    r.b = t2.b * t1.a + t2.d * t1.b;
    r.c = t2.a * t1.c + t2.c * t1.d;
    r.d = t2.b * t1.c + t2.d * t1.d;
    // The first translation passes through the second transform: moving by 10 and then scaling by
    // 2 gives tx 20, the other order 10.
    r.tx = t2.a * t1.tx + t2.c * t1.ty + t2.tx;
    r.ty = t2.b * t1.tx + t2.d * t1.ty + t2.ty;
    return r;
}

}  // namespace engine
