// Bullet flight, bounces, net placement and the net's scale over time.
#include "Classes/sim/SimGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fishsim {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kEdgeSlack = 2.0f;
}  // namespace

// fmod keeps the sign of its input, so a negative remainder gets one full turn added: -pi/2
// becomes 3 pi/2. The last test catches a tiny negative value whose sum rounds up to a full turn.
float NormalizeAngle(float angle) {
    float a = std::fmod(angle, kTwoPi);
    if (a < 0.0f) a += kTwoPi;
    if (a >= kTwoPi) a -= kTwoPi;
    return a;
}

// acos covers only 0 to pi, so a target left of the base is mirrored. One exactly to the left
// gives c = 0, a = pi/2 and the result 3 pi/2. A target on the base itself gives 0.
float AimAngle(Vec2 base, Vec2 target) {
    const float vx = target.x - base.x;
    const float vy = target.y - base.y;
    const float len = std::sqrt(vx * vx + vy * vy);
    if (len <= 0.0f) return 0.0f;
    float c = vy / len;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    if (c > 1.0f) c = 1.0f;
    if (c < -1.0f) c = -1.0f;
    const float a = std::acos(c);
    return base.x > target.x ? kTwoPi - a : a;
}

Vec2 BorderPoint(Vec2 p, float angle) {
    const float a = NormalizeAngle(angle);
    const float s = std::sin(a);
    const float c = std::cos(a);
    // The side edge is tried first. From (568, 120) at pi/4 it would be met at y = 688, above the
    // field, so the top edge is used and the result is (1088, 640).
    if (std::fabs(s) > 1e-6f) {
        const float edgeX = a < kPi ? kFieldWidth : 0.0f;
        const float t = (edgeX - p.x) / s;
        const float y = p.y + t * c;
        const int iy = static_cast<int>(y);
        if (t >= 0.0f && iy >= 0 && iy <= static_cast<int>(kFieldHeight)) return {edgeX, y};
    }
    const bool up = a < kPi / 2 || a >= 3 * kPi / 2;
    const float edgeY = up ? kFieldHeight : 0.0f;
    if (std::fabs(c) < 1e-6f) return p;  // cannot happen after the side test
    const float t = (edgeY - p.y) / c;
    return {p.x + t * s, edgeY};
}

float ReboundAngle(Vec2 p, float angle) {
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    const int right = static_cast<int>(kFieldWidth);
    const int top = static_cast<int>(kFieldHeight);
    const int dSide = std::min(std::abs(x - right), std::abs(x));
    const int dCap = std::min(std::abs(y - top), std::abs(y));
    bool side = dSide <= kEdgeSlack;
    bool cap = dCap <= kEdgeSlack;
    // Away from both borders the nearer one decides, and a tie counts as a cap.
    if (!side && !cap) {
        side = dSide < dCap;
        cap = !side;
    }
    float a = angle;
    if (side && cap) {
        a += kPi;
    } else if (side) {
        a = kTwoPi - a;
    } else {
        a = kPi - a;
    }
    return NormalizeAngle(a);
}

void BulletFlight::Launch(Vec2 base, float fireAngle) {
    angle = NormalizeAngle(fireAngle);
    // Angles start at straight up, so sin goes with x and cos with y. From (568, 50) at angle 0
    // the bullet starts at (568, 120).
    pos = {base.x + kMuzzleDistance * std::sin(angle), base.y + kMuzzleDistance * std::cos(angle)};
    target = BorderPoint(pos, angle);
}

void BulletFlight::Advance(float distance) {
    float left = distance;
    // A handful of bounces per step at most; the cap guards a degenerate ray.
    for (int bounce = 0; bounce < 8 && left > 0.0f; ++bounce) {
        const float dx = target.x - pos.x;
        const float dy = target.y - pos.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // As left is above 0 here, passing this test also means d is not 0 for the divisions
        // below.
        if (d > left) {
            pos.x += dx / d * left;
            pos.y += dy / d * left;
            return;
        }
        pos = target;
        left -= d;
        // The order matters: the rebound is judged at the border point just reached, and the next
        // target needs the turned angle.
        angle = ReboundAngle(pos, angle);
        target = BorderPoint(pos, angle);
    }
}

void NetCentres(Vec2 p, float angle, int barrels, std::vector<Vec2>& out) {
    out.clear();
    auto at = [&](float a) {
        out.push_back({p.x + kNetSpacing * std::sin(a), p.y + kNetSpacing * std::cos(a)});
    };
    switch (barrels) {
        case 1:
            out.push_back(p);
            break;
        case 2:
            // Two nets lie to the left and right of the flight line.
            at(angle - kPi / 2);
            at(angle + kPi / 2);
            break;
        case 3:
            // Three nets sit 120 degrees apart, with one straight behind the touch point.
            at(angle - kPi / 3);
            at(angle + kPi / 3);
            at(angle + kPi);
            break;
        case 4:
            // Four nets sit on the diagonals of the flight direction, at -45, 45, 135 and 225
            // degrees.
            for (int k = 0; k < 4; ++k) at(angle + k * kPi / 2 - kPi / 4);
            break;
        default:
            break;
    }
}

float NetScale(float seconds) {
    if (seconds < 0.0f) return 0.1f;
    if (seconds < 0.15f) return 0.1f + 0.9f * seconds / 0.15f;
    float t = seconds - 0.15f;
    // Each pulse takes 0.35 s, so the last ends at 1.2 s. At 0.6 s, t starts as 0.45, the first
    // pulse leaves 0.1, and the scale is 1 - 0.1 = 0.9.
    for (int pulse = 0; pulse < 3; ++pulse) {
        if (t < 0.2f) return 1.0f - 0.2f * t / 0.2f;
        t -= 0.2f;
        if (t < 0.15f) return 0.8f + 0.2f * t / 0.15f;
        t -= 0.15f;
    }
    return 1.0f;
}

}  // namespace fishsim
