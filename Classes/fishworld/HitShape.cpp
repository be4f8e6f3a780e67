#include "Classes/fishworld/HitShape.h"

#include <cmath>

namespace FishSpace {

void RebuildScreenCircles(const std::vector<CollisionPoint>& local, float rotationDeg,
                          float spriteX, float spriteY, std::vector<CollisionPoint>& screen) {
    screen.clear();
    // The artwork points its head down, so a rotation of 180 leaves the local
    // offsets as they are and a rotation of 0 mirrors them through the centre.
    const double pi = 3.14159265358979323846;
    const float theta = static_cast<float>(pi - static_cast<double>(rotationDeg) * pi / 180.0);
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    for (const CollisionPoint& p : local) {
        const float fx = static_cast<float>(p.x);
        const float fy = static_cast<float>(p.y);
        const float rx = fx * c - fy * s;
        const float ry = fy * c + fx * s;
        CollisionPoint out;
        out.x = static_cast<int>(rx + spriteX);
        out.y = static_cast<int>(ry + spriteY);
        out.radius = p.radius;
        screen.push_back(out);
    }
}

bool ProbeTouches(const std::vector<CollisionPoint>& screen, float px, float py,
                  float probeRadius) {
    for (const CollisionPoint& p : screen) {
        // Squared distances in double keep the boundary case exact for
        // integer inputs: a probe at exactly radius + probeRadius touches.
        const double dx = static_cast<double>(p.x) - px;
        const double dy = static_cast<double>(p.y) - py;
        const double reach = static_cast<double>(p.radius) + probeRadius;
        if (reach >= 0.0 && dx * dx + dy * dy <= reach * reach) return true;
    }
    return false;
}

}  // namespace FishSpace
