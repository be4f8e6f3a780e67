// Swim-path interpolation: the pure arithmetic behind a fish's path action.
//
// A path holds one point per 25 ms server frame. The view's path action runs
// the whole path as one timed action with elapsed fraction t in [0, 1]; these
// helpers turn t into a segment and a local fraction, interpolate the heading
// the short way round and compute the re-timing used when a tide hurries every
// fish off the screen. Header-only so the server and the view share it.
#pragma once

#include <algorithm>
#include <cstddef>

namespace FishSpace {
namespace TrackMath {

// Where an elapsed fraction falls: segment index (from point `index` to point
// `index + 1`) and the fraction `u` travelled inside that segment.
struct SegmentPos {
    unsigned index;
    float u;
};

// Per-segment fraction of a path of `count` points: 1 / (count - 1).
// Callers need at least 2 points; fewer give 1 so nothing divides by zero.
inline float SegmentFraction(std::size_t count) {
    return count >= 2 ? 1.0f / static_cast<float>(count - 1) : 1.0f;
}

// Duration of the whole action: one `secondsPerPoint` per point.
inline float PathDuration(std::size_t count, float secondsPerPoint) {
    return static_cast<float>(count) * secondsPerPoint;
}

// Segment and local fraction for elapsed fraction `t`, per-segment fraction
// `d`, over `count` points. t == 1 lands on the last point with u = 1. The
// index never leaves 0..count-1, even when float rounding pushes t / d up.
inline SegmentPos SegmentAt(float t, float d, std::size_t count) {
    const unsigned last = count > 0 ? static_cast<unsigned>(count - 1) : 0u;
    if (t == 1.0f) return {last, 1.0f};
    const float q = t > 0.0f ? t / d : 0.0f;
    unsigned i = static_cast<unsigned>(q);
    i = std::min(i, last);
    const float u = (t - d * static_cast<float>(i)) / d;
    return {i, u};
}

// Heading change from a0 to a1 (degrees), turned the short way: 350 -> 10 is
// +20 and 10 -> 350 is -20, never the long way through 180.
inline float ShortWayDelta(float a0, float a1) {
    float delta = a1 - a0;
    if (delta > 180.0f || a0 - a1 > 180.0f) delta = a1 > a0 ? delta - 360.0f : delta + 360.0f;
    return delta;
}

// Heading at a segment position over `count` headings: a0 + delta * u, where
// a1 is the next heading (clamped to the last one).
inline float HeadingAt(const float* angles, std::size_t count, SegmentPos pos) {
    if (count == 0) return 0.0f;
    const std::size_t i = std::min<std::size_t>(pos.index, count - 1);
    const std::size_t j = std::min<std::size_t>(i + 1, count - 1);
    return angles[i] + ShortWayDelta(angles[i], angles[j]) * pos.u;
}

// Point index access clamped to the last point, as the path action reads
// p1 = point i + 1 on the last segment.
inline std::size_t ClampPointIndex(std::size_t index, std::size_t count) {
    return count == 0 ? 0 : std::min(index, count - 1);
}

// Linear interpolation between two coordinates.
inline float Lerp(float p0, float p1, float u) {
    return p0 + (p1 - p0) * u;
}

// Re-timing the rest of a path after `lastIndex` segments were passed.
struct Retime {
    std::size_t drop;       // leading points and headings to remove
    std::size_t remaining;  // points left after the removal
    bool ok;                // false when fewer than 2 points remain
    float fraction;         // new per-segment fraction (when ok)
    float duration;         // new duration, remaining * secondsPerPoint (when ok)
};

// What slowing (or hurrying) the path does: drop the passed points when
// lastIndex > 0; with fewer than 2 left nothing else changes and the caller
// reports duration 0.
inline Retime RetimeAfter(int lastIndex, std::size_t count, float secondsPerPoint) {
    Retime r{};
    r.drop = lastIndex > 0 ? std::min<std::size_t>(static_cast<std::size_t>(lastIndex), count) : 0;
    r.remaining = count - r.drop;
    r.ok = r.remaining >= 2;
    if (r.ok) {
        r.fraction = SegmentFraction(r.remaining);
        r.duration = PathDuration(r.remaining, secondsPerPoint);
    }
    return r;
}

}  // namespace TrackMath
}  // namespace FishSpace
