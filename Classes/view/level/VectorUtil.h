// VectorUtil: the geometry of a bouncing bullet on the visible screen.
//
// Angles are radians clockwise from straight up: direction (sin a, cos a).
// The edges are those of the visible rectangle of the design area. The
// border point and the bounce are those of the shared shot path
// (Classes/shot/ShotPath.h) on that rectangle.
#pragma once

#include "Classes/shot/ShotPath.h"
#include "engine/core/Geometry.h"

class VectorUtil {
public:
    // Crossing of line (a, b) with line (c, d); false when they are parallel.
    static bool intersection(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c,
                             const engine::Vec2& d, engine::Vec2& out);
    // Where the ray from p at angle meets the screen edge: the vertical edge
    // it heads for when that crossing lies on the screen, else the top or
    // bottom edge. A negative angle is a failed check (then normalised).
    static engine::Vec2 GetBorderPoint(const engine::Vec2& p, float angle);
    // The angle after bouncing at p: side edge 2pi - a, top or bottom pi - a,
    // a corner a + pi; away from every edge the nearest edge decides.
    static float rebound(const engine::Vec2& p, float angle);
    // a brought into 0..2pi by whole turns.
    static float normalize(float a);
    // The visible rectangle's edges.
    static engine::Rect visibleRect();
    // The same rectangle as the shot path's field.
    static shot::Field field();
};
