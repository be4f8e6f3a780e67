// CardinalRotation: the path action of a fish sprite.
//
// Turns a swim path (one point per 25 ms server frame) into one timed action
// that moves and turns its sprite between the points: positions are
// interpolated linearly, headings the short way round, and the sprite's
// rotation is heading + 180 (the artwork's head points down). It uses only
// the timing, the control points and the per-segment fraction of the
// engine's spline-path base; the spline itself is never evaluated.
// Positions go through the target's virtual position setter, so linked
// formation members and shadows follow. The heading list reuses the room of
// the lists of path actions gone before.
#pragma once

#include <vector>

#include "engine/core/ActionSpline.h"

namespace FishSpace {

class CardinalRotation : public engine::SplinePathTo {
public:
    // A new action with empty lists and one reference owned by the caller;
    // init() hands it to the release pool when it succeeds, otherwise the
    // caller releases it.
    static CardinalRotation* create();
    // The same with room for `points` points at once.
    static CardinalRotation* create(std::size_t points);
    ~CardinalRotation() override;

    // Room for `points` points in all (kept when it is there already), so a
    // path of known length is collected without growing the lists.
    void reserve(std::size_t points);
    // Appends one point and its heading (degrees, clockwise from up).
    void addPoint(float x, float y, float angle);
    // Empties the lists (keeping their room) for a new path; not while running.
    void clear();
    // False with fewer than 2 points; otherwise duration = points ×
    // secondsPerPoint, tension 1, and the action joins the release pool.
    bool init(float secondsPerPoint);
    using engine::SplinePathTo::initWithDuration;

    // One tick at elapsed fraction t: heading and position between two points.
    void update(float t) override;
    // Re-times the rest of the path to secondsPerPoint per point (the tide
    // hurry): drops the segments already passed and restarts the elapsed
    // time. Returns the new duration, or 0 when fewer than 2 points remain.
    float slowSpeed(float secondsPerPoint);

    int getLastIndex() const { return m_iLastIndex; }
    const std::vector<float>& getAngles() const { return m_vcAngle; }
    std::size_t getPointCount() const { return m_vcAngle.size(); }

private:
    CardinalRotation() = default;

    std::vector<float> m_vcAngle;                      // one heading per point
    engine::RefPtr<engine::PointArray> m_pPointArray;  // points collected by addPoint
    int m_iLastIndex = 0;                              // segment of the last update
};

}  // namespace FishSpace
