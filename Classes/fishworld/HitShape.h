// Fish hit shapes: local hit circles turned onto the screen, and the probe test.
//
// A fish is hit only inside the circles its catalogue gives it. The view turns
// them with the sprite's rotation each time it probes (bullet, net piece, bomb
// blast) and compares circle against circle. Pure functions; no engine types.
#pragma once

#include <vector>

#include "Classes/fishworld/CollisionPoint.h"

namespace FishSpace {

// Rebuilds `screen` from `local` for a sprite at (spriteX, spriteY) turned by
// `rotationDeg` (heading + 180). Angle theta = pi - r * pi / 180 (computed in
// double, used as float); each centre is rotated by theta counter-clockwise,
// moved to the sprite and truncated toward zero; radii are copied. Keeps the
// capacity of `screen`, so a steady caller allocates nothing.
void RebuildScreenCircles(const std::vector<CollisionPoint>& local, float rotationDeg,
                          float spriteX, float spriteY, std::vector<CollisionPoint>& screen);

// True as soon as one circle's centre lies at most radius + probeRadius from
// (px, py). No circles: never hit.
bool ProbeTouches(const std::vector<CollisionPoint>& screen, float px, float py, float probeRadius);

}  // namespace FishSpace
