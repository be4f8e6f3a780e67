// Bullet flight, bounces, net placement and the net's scale over time.
#include "Classes/shot/ShotPath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace shot {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr int kEdgeSlack = 2;
constexpr int kMaxBouncesPerAdvance = 8;
}  // namespace

float NormalizeAngle(float angle) {
    float a = std::fmod(angle, kTwoPi);
    if (a < 0.0f) a += kTwoPi;
    // Adding a full turn to a tiny negative remainder can round to exactly kTwoPi in float, so
    // this keeps the upper bound exclusive.
    if (a >= kTwoPi) a -= kTwoPi;
    return a;
}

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
    // acos covers only 0 to pi, so a target to the left is mirrored: base (0, 0) and target (-1,
    // 0) give c = 0, acos pi / 2 and a result of 3 pi / 2.
    return base.x > target.x ? kTwoPi - a : a;
}

Vec2 BorderPoint(Vec2 p, float angle, const Field& field) {
    const float a = NormalizeAngle(angle);
    const float s = std::sin(a);
    const float c = std::cos(a);
    // A vertical ray has no side edge to meet, and dividing by its sine would blow up.
    if (std::fabs(s) > 1e-6f) {
        const float edgeX = a < kPi ? field.maxX : field.minX;
        const float t = (edgeX - p.x) / s;
        const float y = p.y + t * c;
        const int iy = static_cast<int>(y);
        if (t >= 0.0f && iy >= static_cast<int>(field.minY) && iy <= static_cast<int>(field.maxY))
            return {edgeX, y};
    }
    // The side edge was missed. From (568, 100) at pi / 4 in a 1136 x 640 field the side is met at
    // y = 668, so the ray ends on the top edge at about x = 1108.
    const bool up = a < kPi / 2 || a >= 3 * kPi / 2;
    const float edgeY = up ? field.maxY : field.minY;
    if (std::fabs(c) < 1e-6f) return p;  // cannot happen after the side test
    const float t = (edgeY - p.y) / c;
    return {p.x + t * s, edgeY};
}

float ReboundAngle(Vec2 p, float angle, const Field& field) {
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    const int left = static_cast<int>(field.minX);
    const int right = static_cast<int>(field.maxX);
    const int bottom = static_cast<int>(field.minY);
    const int top = static_cast<int>(field.maxY);
    const int dSide = std::min(std::abs(x - right), std::abs(x - left));
    const int dCap = std::min(std::abs(y - top), std::abs(y - bottom));
    bool side = dSide <= kEdgeSlack;
    bool cap = dCap <= kEdgeSlack;
    // When p is near no edge, the closer pair decides, and a tie counts as top or bottom.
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

void Flight::Launch(Vec2 base, float fireAngle, const Field& field) {
    angle = NormalizeAngle(fireAngle);
    pos = {base.x + kMuzzleDistance * std::sin(angle), base.y + kMuzzleDistance * std::cos(angle)};
    target = BorderPoint(pos, angle, field);
}

int Flight::Advance(float distance, const Field& field) {
    float left = distance;
    int bounces = 0;
    for (; bounces < kMaxBouncesPerAdvance && left > 0.0f; ++bounces) {
        const float dx = target.x - pos.x;
        const float dy = target.y - pos.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Strictly greater, so a step that ends exactly on the border still bounces; it also keeps
        // d above zero for the divisions.
        if (d > left) {
            pos.x += dx / d * left;
            pos.y += dy / d * left;
            return bounces;
        }
        pos = target;
        left -= d;
        // The order matters: the rebound is judged at the border point just reached, and the next
        // target needs the new angle. With 10 units to the border, a step of 30 flies the last 20
        // along that new line.
        angle = ReboundAngle(pos, angle, field);
        target = BorderPoint(pos, angle, field);
    }
    return bounces;
}

int NetCentres(Vec2 p, float angle, int barrels, Vec2 (&out)[kMaxNets]) {
    int n = 0;
    auto at = [&](float a) {
        out[n++] = {p.x + kNetSpacing * std::sin(a), p.y + kNetSpacing * std::cos(a)};
    };
    switch (barrels) {
        case 1:
            out[n++] = p;
            break;
        case 2:
            at(angle - kPi / 2);
            at(angle + kPi / 2);
            break;
        case 3:
            at(angle - kPi / 3);
            at(angle + kPi / 3);
            at(angle + kPi);
            break;
        case 4:
            // The four nets sit at -45, 45, 135 and 225 degrees from the bullet's heading.
            for (int k = 0; k < 4; ++k) at(angle + k * kPi / 2 - kPi / 4);
            break;
        default:
            break;
    }
    return n;
}

void NetCentres(Vec2 p, float angle, int barrels, std::vector<Vec2>& out) {
    Vec2 centres[kMaxNets];
    const int n = NetCentres(p, angle, barrels, centres);
    // Replaces whatever out held, so an unsupported barrel count leaves it empty.
    out.assign(centres, centres + n);
}

float NetScale(float seconds) {
    if (seconds < 0.0f) return 0.1f;
    if (seconds < 0.15f) return 0.1f + 0.9f * seconds / 0.15f;
    float t = seconds - 0.15f;
    // One pulse takes 0.35 s, so the three end 1.2 s after opening. At 0.25 s, t is 0.1 and the
    // scale is 0.9.
    for (int pulse = 0; pulse < 3; ++pulse) {
        if (t < 0.2f) return 1.0f - 0.2f * t / 0.2f;
        t -= 0.2f;
        if (t < 0.15f) return 0.8f + 0.2f * t / 0.15f;
        t -= 0.15f;
    }
    return 1.0f;
}

}  // namespace shot
