// Flight geometry of the scripted player's bullets and nets.
//
// The simulator has no view: it flies its shots through the same shot path
// as the level screen (Classes/shot), stepped once per 25 ms server frame on
// the design playfield, so its nets land where the screen's would.
#pragma once

#include "Classes/shot/ShotPath.h"

namespace fishsim {

using shot::Vec2;
using Field = shot::Field;
using BulletFlight = shot::Flight;
using shot::AimAngle;
using shot::BorderPoint;
using shot::NetCentres;
using shot::NetScale;
using shot::NormalizeAngle;
using shot::ProbeRadius;
using shot::ReboundAngle;

constexpr float kFieldWidth = shot::kPlayfield.maxX;
constexpr float kFieldHeight = shot::kPlayfield.maxY;
constexpr float kCannonX = 568.0f;  // base point of the cannon
constexpr float kCannonY = 50.0f;
constexpr float kMuzzleDistance = shot::kMuzzleDistance;
constexpr float kBulletSpeed = shot::kBulletSpeed;
constexpr float kFrameSeconds = 0.025f;  // one server frame
constexpr float kNetOpenSeconds = shot::kNetOpenSeconds;
constexpr float kNetSpacing = shot::kNetSpacing;
constexpr float kBombBlastRadius = shot::kBlastRadius;

}  // namespace fishsim
