// ShotPath: the geometry of a shot, from the muzzle to the nets it opens.
//
// One copy for the level screen and the simulator: a bullet flies in a
// straight line at 650 units per second to the edge of the visible field it
// heads for, bounces there and flies on; where it touches a fish it opens one
// net per cannon barrel, 44 from the touch point; a net grows and pulses for
// 1.4 s; a bullet, a net piece or a blast touches a fish when one of the
// fish's circles lies within its probe radius. Angles are radians clockwise
// from straight up (direction (sin a, cos a)). No scene graph, no engine: the
// view and the simulator pass their own field and step their own clock.
#pragma once

#include <vector>

namespace shot {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

// The visible rectangle the bullets bounce in.
struct Field {
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 1136.0f;
    float maxY = 640.0f;
};
// The design area of the game, origin at the bottom left.
constexpr Field kPlayfield{};

constexpr float kBulletSpeed = 650.0f;    // units per second
constexpr float kMuzzleDistance = 70.0f;  // a bullet appears this far ahead of the cannon base
// Distance of the nets from the touch point: trunc(net scale 1 x 220 / 5).
constexpr float kNetSpacing = 44.0f;
constexpr float kNetOpenSeconds = 1.4f;  // grow, three pulses, fade
constexpr float kBlastRadius = 150.0f;   // a scope bomb's blast around the bomb fish
constexpr int kMaxNets = 4;              // one per barrel

// The angle into [0, 2 pi).
float NormalizeAngle(float angle);
// Firing angle from base to a target point, clockwise from straight up.
float AimAngle(Vec2 base, Vec2 target);
// Where a ray from p at `angle` leaves the field: the side edge it heads for
// (right for angles below pi) when it is met inside the field (y truncated,
// edges included), else the top or bottom edge. A ray parallel to the side
// edges takes the top or bottom.
Vec2 BorderPoint(Vec2 p, float angle, const Field& field = kPlayfield);
// The angle after a bounce at p, with p and the edges truncated: a corner
// (within 2 of both edges) turns back by pi, a side edge mirrors to
// 2 pi - angle, a top or bottom edge to pi - angle; off every edge the nearer
// one decides.
float ReboundAngle(Vec2 p, float angle, const Field& field = kPlayfield);

// One bullet in flight.
struct Flight {
    Vec2 pos;
    float angle = 0.0f;
    Vec2 target;  // the border point it now flies to

    // Placed kMuzzleDistance ahead of base and aimed at its border point.
    void Launch(Vec2 base, float fireAngle, const Field& field = kPlayfield);
    // Advances `distance` units, bouncing at the border as often as the
    // distance reaches (at most 8 times, so a degenerate ray cannot spin);
    // the bounces made.
    int Advance(float distance, const Field& field = kPlayfield);
};

// Net centres for a touch at p by a bullet turned `angle`, for 1 to 4
// barrels (any other count opens none); the number written to out.
int NetCentres(Vec2 p, float angle, int barrels, Vec2 (&out)[kMaxNets]);
void NetCentres(Vec2 p, float angle, int barrels, std::vector<Vec2>& out);
// Display scale of a net `seconds` after it opened: 0.1 growing to 1 in
// 0.15 s, three pulses down to 0.8 (0.2 s) and back (0.15 s), then 1.
float NetScale(float seconds);
// Probe radius of a bullet or net piece of that picture width at that
// scale: trunc(width x 0.5 x scale).
inline int ProbeRadius(float width, float scale) {
    return static_cast<int>(width * 0.5f * scale);
}

}  // namespace shot
