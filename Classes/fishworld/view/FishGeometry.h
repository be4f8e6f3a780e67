// Small geometry shared by the fish sprites and the fish layer.
//
// R(v): the turn that carries a fish's local offsets onto the screen, the
// same one its hit circles use: v rotated counter-clockwise by
// theta = pi - r * pi / 180, r being a sprite's rotation in degrees (heading
// + 180). Probe radius: half a sprite's untransformed width times its scale,
// truncated, as bullets and nets probe the fish. The probe's touch test.
#pragma once

#include <cmath>
#include <vector>

#include "Classes/fishworld/CollisionPoint.h"
#include "Classes/shot/ShotPath.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace FishSpace {

// theta = pi - r * pi / 180, computed in double and used as a float.
inline float TurnAngleOf(float rotationDeg) {
    const double pi = 3.14159265358979323846;
    return static_cast<float>(pi - static_cast<double>(rotationDeg) * pi / 180.0);
}

// v rotated counter-clockwise by theta radians.
inline engine::Vec2 RotateBy(const engine::Vec2& v, float theta) {
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    return engine::Vec2{v.x * c - v.y * s, v.y * c + v.x * s};
}

// R(v) for a sprite rotation in degrees.
inline engine::Vec2 TurnOffset(const engine::Vec2& v, float rotationDeg) {
    return RotateBy(v, TurnAngleOf(rotationDeg));
}

// Probe radius of a bullet or net piece: trunc(content width * 0.5 * scale).
// 0 for a sprite without width (nothing is tested then).
inline int ProbeRadiusOf(const engine::Node& probe) {
    return shot::ProbeRadius(probe.getContentSize().width, probe.getScale());
}

// True when a probe of `radius` at `point` touches one of the circles (on
// the screen): the distance to a centre is at most that circle's radius +
// `radius`. The circles are tried in order; none: never touched.
inline bool ProbeTouches(const std::vector<CollisionPoint>& circles, const engine::Vec2& point,
                         int radius) {
    for (const CollisionPoint& c : circles) {
        const float dx = static_cast<float>(c.x) - point.x;
        const float dy = static_cast<float>(c.y) - point.y;
        const float reach = static_cast<float>(c.radius + radius);
        if (dx * dx + dy * dy <= reach * reach) return true;
    }
    return false;
}

}  // namespace FishSpace
