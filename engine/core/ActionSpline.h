// Spline-path move: the base of path-following actions.
//
// PointArray holds the control points; reads clamp the index into range, so
// point(count) is the last point. SplinePathTo moves its target along the
// points over its duration: each of the count − 1 segments takes the
// per-segment fraction deltaT = 1 / (count − 1) of t, computed when the
// action starts on its target (and settable afterwards). The default update
// follows a cardinal spline of the given tension; derived actions may
// override update(t) and place the target through updatePosition(p), which
// sets the absolute point through the target's virtual position setter.
// Re-timing: removeFromFront on the points, setDeltaT, then
// initWithDuration(d), which restarts the elapsed time at 0.
#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

namespace engine {

class PointArray : public Ref, public PoolAllocated {
public:
    // An empty array with room for `capacity` points (it grows as needed).
    static PointArray* create(std::size_t capacity);
    bool init(std::size_t capacity);

    void addControlPoint(const Vec2& p) { m_points.push_back(p); }
    void insertControlPoint(const Vec2& p, std::size_t index);
    void replaceControlPoint(const Vec2& p, std::size_t index);
    // The point at index, clamped to [0, count − 1]; (0, 0) when empty.
    Vec2 getControlPointAtIndex(long index) const;
    void removeControlPointAtIndex(std::size_t index);
    // Drops the first k points (all when k >= count).
    void removeFromFront(std::size_t k);
    std::size_t count() const { return m_points.size(); }
    const PooledVector<Vec2>& points() const { return m_points; }

private:
    PooledVector<Vec2> m_points{pooledMemory()};
};

class SplinePathTo : public ActionInterval {
public:
    static SplinePathTo* create(float duration, PointArray* points, float tension);
    using ActionInterval::initWithDuration;
    // Duration, control points (retained) and tension; false without points.
    bool initWithDuration(float duration, PointArray* points, float tension);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Places the target at p (absolute, through its virtual setter).
    virtual void updatePosition(const Vec2& p);

    PointArray* getPoints() const { return m_points.get(); }
    float getDeltaT() const { return m_deltaT; }
    void setDeltaT(float deltaT) { m_deltaT = deltaT; }
    float getTension() const { return m_tension; }

protected:
    RefPtr<PointArray> m_points;
    float m_deltaT = 1.f;
    float m_tension = 0.f;
};

// Point on the cardinal spline through p1..p2 (p0, p3 the neighbours) at
// local fraction t, for the given tension (0 = Catmull-Rom).
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension,
                      float t);

}  // namespace engine
