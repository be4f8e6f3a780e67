// A hit circle: centre (x, y) and radius, in fish-local or screen coordinates.
#pragma once

namespace FishSpace {

struct CollisionPoint {
    int x = 0;
    int y = 0;
    int radius = 0;
};

inline bool operator==(const CollisionPoint& a, const CollisionPoint& b) {
    return a.x == b.x && a.y == b.y && a.radius == b.radius;
}

}  // namespace FishSpace
