/*
 * Builds dense polylines from curve pieces and turns them into one point per server frame. The
 * append functions extend the same polyline, so a path is made by calling them in travel order,
 * each piece starting where the last one ended. The resampling then walks the result by arc
 * length, which makes the speed even however unevenly the curves were sampled. Rounding to whole
 * units and tenths of a degree happens only in that last step.
 */
#include "Geometry.h"

#include <algorithm>
#include <cmath>

namespace contentgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Dense polylines keep about this many samples per unit of length.
constexpr double kSamplesPerUnit = 2.0;

Vec2 cubicAt(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double t) {
    double u = 1.0 - t;
    return p0 * (u * u * u) + p1 * (3.0 * u * u * t) + p2 * (3.0 * u * t * t) + p3 * (t * t * t);
}

// Position at arc length s along a polyline with cumulative lengths cum.
Vec2 positionAt(const Polyline& pts, const std::vector<double>& cum, double s) {
    if (s <= 0.0) return pts.front();
    if (s >= cum.back()) return pts.back();
    auto it = std::upper_bound(cum.begin(), cum.end(), s);
    // The two early returns keep s strictly inside the range, so both i - 1 and i are valid.
    // Zero-length segments are stepped over: with cum 0, 2, 2, 5 and s = 2, i is 3.
    std::size_t i = static_cast<std::size_t>(it - cum.begin());  // cum[i-1] <= s < cum[i]
    double segment = cum[i] - cum[i - 1];
    double f = segment > 0.0 ? (s - cum[i - 1]) / segment : 0.0;
    return pts[i - 1] + (pts[i] - pts[i - 1]) * f;
}

}  // namespace

double length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Vec2 normalized(Vec2 v) {
    double l = length(v);
    // A zero vector has no direction; it becomes straight up instead of dividing by zero.
    return l > 0.0 ? v * (1.0 / l) : Vec2{0.0, 1.0};
}

double headingOf(Vec2 dir) {
    // Passing x before y measures clockwise from up: (1, 0) gives 90, and (-1, 0) gives -90, which
    // becomes 270.
    double deg = std::atan2(dir.x, dir.y) * 180.0 / kPi;
    if (deg < 0.0) deg += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which must wrap to 0.
    if (deg >= 360.0) deg -= 360.0;
    return deg;
}

void appendCubic(Polyline& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
    // The control polygon is never shorter than the curve, so the sample count errs on the high
    // side.
    double estimate = length(p1 - p0) + length(p2 - p1) + length(p3 - p2);
    int n = std::max(8, static_cast<int>(estimate * kSamplesPerUnit));
    // A non-empty polyline is taken to end at p0 already; starting at 1 avoids a doubled point.
    for (int i = out.empty() ? 0 : 1; i <= n; ++i) {
        out.push_back(cubicAt(p0, p1, p2, p3, static_cast<double>(i) / n));
    }
}

void appendCatmullRom(Polyline& out, const std::vector<Vec2>& through) {
    if (through.size() < 2) return;
    // Phantom end points continue the first and last segments straight.
    std::vector<Vec2> p;
    p.push_back(through[0] * 2.0 - through[1]);
    p.insert(p.end(), through.begin(), through.end());
    p.push_back(through.back() * 2.0 - through[through.size() - 2]);
    // One cubic per pair of given points; the phantoms only shape the end tangents.
    for (std::size_t i = 1; i + 2 < p.size(); ++i) {
        // Hermite tangents of the uniform Catmull-Rom spline, as a Bezier.
        Vec2 b1 = p[i] + (p[i + 1] - p[i - 1]) * (1.0 / 6.0);
        Vec2 b2 = p[i + 1] - (p[i + 2] - p[i]) * (1.0 / 6.0);
        appendCubic(out, p[i], b1, b2, p[i + 1]);
    }
}

void appendLine(Polyline& out, Vec2 from, Vec2 to) {
    int n = std::max(2, static_cast<int>(length(to - from) * kSamplesPerUnit));
    for (int i = out.empty() ? 0 : 1; i <= n; ++i) {
        out.push_back(from + (to - from) * (static_cast<double>(i) / n));
    }
}

void appendLoop(Polyline& out, Vec2 start, Vec2 dir, double radius, bool ccw) {
    Vec2 d = normalized(dir);
    // The centre lies on the side of the turn. From (0, 0) heading right with radius 10, a left
    // loop has its centre at (0, 10) and reaches (10, 10) after a quarter turn.
    Vec2 toCentre = ccw ? leftNormal(d) : leftNormal(d) * -1.0;
    Vec2 centre = start + toCentre * radius;
    Vec2 r0 = start - centre;
    double a0 = std::atan2(r0.y, r0.x);
    double sign = ccw ? 1.0 : -1.0;
    int n = std::max(32, static_cast<int>(2.0 * kPi * radius * kSamplesPerUnit));
    for (int i = out.empty() ? 0 : 1; i <= n; ++i) {
        double a = a0 + sign * 2.0 * kPi * static_cast<double>(i) / n;
        out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
}

std::vector<FramePoint> resample(const Polyline& dense, double spacing) {
    std::vector<FramePoint> out;
    if (dense.size() < 2 || spacing <= 0.0) return out;
    std::vector<double> cum(dense.size(), 0.0);
    for (std::size_t i = 1; i < dense.size(); ++i) {
        cum[i] = cum[i - 1] + length(dense[i] - dense[i - 1]);
    }
    double total = cum.back();
    // Length 10 at spacing 3 gives 4 points, at 0, 3, 6 and 9; the remainder is dropped.
    int count = static_cast<int>(std::floor(total / spacing)) + 1;
    out.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        double s = k * spacing;
        Vec2 p = positionAt(dense, cum, s);
        // At either end of the path the chord is cut to one side by the clamp.
        Vec2 ahead = positionAt(dense, cum, std::min(total, s + spacing));
        Vec2 behind = positionAt(dense, cum, std::max(0.0, s - spacing));
        double heading = std::round(headingOf(ahead - behind) * 10.0) / 10.0;
        // Rounding can lift 359.96 to 360.0, outside the range [0, 360).
        if (heading >= 360.0) heading -= 360.0;
        FramePoint fp;
        fp.x = static_cast<int>(std::lround(p.x));
        fp.y = static_cast<int>(std::lround(p.y));
        fp.angle = heading + 0.0;  // never "-0.0"
        out.push_back(fp);
    }
    return out;
}

bool onField(double x, double y) {
    return x >= 0.0 && x <= kFieldWidth && y >= 0.0 && y <= kFieldHeight;
}

}  // namespace contentgen
