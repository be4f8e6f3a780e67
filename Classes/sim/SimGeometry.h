// Flight geometry of the scripted player's bullets and nets.
//
// The level screen flies a bullet in a straight line at 650 units per second
// to the border of the visible 1136 x 640 playfield, turns it there and flies
// on; when it touches a fish it opens one net per cannon barrel around the
// touch point, and each net grows and pulses for 1.4 s. The simulator has no
// view, so it rebuilds that motion here, stepped once per 25 ms server frame.
#pragma once

#include <vector>

namespace fishsim {

constexpr float kFieldWidth = 1136.0f;
constexpr float kFieldHeight = 640.0f;
constexpr float kCannonX = 568.0f;  // base point of the cannon
constexpr float kCannonY = 50.0f;
constexpr float kMuzzleDistance = 70.0f;  // a bullet appears this far ahead of the base
constexpr float kBulletSpeed = 650.0f;    // units per second
constexpr float kFrameSeconds = 0.025f;   // one server frame
constexpr float kNetOpenSeconds = 1.4f;   // grow, three pulses, fade
constexpr float kNetSpacing = 44.0f;      // distance of the nets from the touch point
constexpr float kBombBlastRadius = 150.0f;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

// The angle into [0, 2 pi).
float NormalizeAngle(float angle);
// Firing angle from the cannon base to a target, clockwise from straight up.
float AimAngle(Vec2 base, Vec2 target);
// Where a ray from p at `angle` leaves the visible rectangle: the side edge
// (right for angles below pi) when it is met inside the rectangle, else the
// top or bottom edge. A ray parallel to the side edges takes the top/bottom.
Vec2 BorderPoint(Vec2 p, float angle);
// The angle after a bounce at border point p: a corner (within 2 of both
// edges) turns back by pi, a side edge mirrors to 2 pi - angle, a cap edge to
// pi - angle; off both, the nearer edge decides.
float ReboundAngle(Vec2 p, float angle);

// One bullet in flight.
struct BulletFlight {
    Vec2 pos;
    float angle = 0.0f;
    Vec2 target;  // current border point

    // Placed kMuzzleDistance ahead of `base` and aimed at its border point.
    void Launch(Vec2 base, float fireAngle);
    // Advances `distance` units, bouncing at the border as often as needed.
    void Advance(float distance);
};

// Net centres for a touch at p by a bullet turned `angle`, for 1 to 4
// barrels (any other count opens none).
void NetCentres(Vec2 p, float angle, int barrels, std::vector<Vec2>& out);
// Display scale of a net `seconds` after it opened: 0.1 growing to 1 in
// 0.15 s, three pulses down to 0.8 (0.2 s) and back (0.15 s), then 1.
float NetScale(float seconds);

}  // namespace fishsim
