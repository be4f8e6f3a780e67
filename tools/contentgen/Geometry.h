// Plane geometry of swim paths: dense polylines built from curves, and the
// resampling that turns one into one point per 25 ms server frame.
//
// Coordinates are design units of the 1136 x 640 playfield, origin bottom
// left, y up. Headings are degrees clockwise from screen-up (moving right =
// 90), the convention of the path files and of the fish sprites.
#pragma once

#include <vector>

namespace contentgen {

constexpr double kFieldWidth = 1136.0;
constexpr double kFieldHeight = 640.0;

struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, double k) {
    return {a.x * k, a.y * k};
}
double length(Vec2 v);
Vec2 normalized(Vec2 v);
// The left-hand normal (rotated 90 degrees counter-clockwise).
inline Vec2 leftNormal(Vec2 v) {
    return {-v.y, v.x};
}

// Heading of a direction in degrees clockwise from up, in [0, 360).
double headingOf(Vec2 dir);

using Polyline = std::vector<Vec2>;

// Appends a sampled cubic Bezier (p0 is skipped when out already ends there).
void appendCubic(Polyline& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3);
// Appends a Catmull-Rom spline through the given points (at least 2).
void appendCatmullRom(Polyline& out, const std::vector<Vec2>& through);
// Appends a straight segment to p.
void appendLine(Polyline& out, Vec2 from, Vec2 to);
// Appends a full circle that starts and ends at start, leaving it along dir
// and turning to the left (ccw = true) or to the right.
void appendLoop(Polyline& out, Vec2 start, Vec2 dir, double radius, bool ccw);

struct FramePoint {
    int x = 0;
    int y = 0;
    double angle = 0.0;  // heading, rounded to 0.1 degree
};

// Resamples a dense polyline at a constant spacing (units per frame). Each
// heading is taken from the chord around the point, so it turns smoothly.
std::vector<FramePoint> resample(const Polyline& dense, double spacing);

// True when the point lies inside the playfield (edges included).
bool onField(double x, double y);

}  // namespace contentgen
