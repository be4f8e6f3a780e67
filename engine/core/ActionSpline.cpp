/*
 * Moves a node along a cardinal spline through a list of control points. update() turns the
 * overall time into a segment index and a local fraction, picks the four surrounding points from
 * the PointArray, and passes the blended point to updatePosition(). It relies on m_deltaT, which
 * startWithTarget() derives from the number of points.
 */
#include "engine/core/ActionSpline.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/platform/Log.h"

namespace engine {

PointArray* PointArray::create(std::size_t capacity) {
    return createWithInit<PointArray>(capacity);
}

bool PointArray::init(std::size_t capacity) {
    m_points.reserve(capacity);
    return true;
}

void PointArray::insertControlPoint(const Vec2& p, std::size_t index) {
    // An index past the end appends.
    index = std::min(index, m_points.size());
    m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(index), p);
}

void PointArray::replaceControlPoint(const Vec2& p, std::size_t index) {
    if (index < m_points.size()) m_points[index] = p;
}

// The index is signed so that callers can ask for the neighbour before the first point: -1 gives
// point 0.
Vec2 PointArray::getControlPointAtIndex(long index) const {
    if (m_points.empty()) return Vec2::ZERO;
    const long last = static_cast<long>(m_points.size()) - 1;
    return m_points[static_cast<std::size_t>(std::clamp(index, 0L, last))];
}

void PointArray::removeControlPointAtIndex(std::size_t index) {
    if (index < m_points.size())
        m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(index));
}

void PointArray::removeFromFront(std::size_t k) {
    k = std::min(k, m_points.size());
    m_points.erase(m_points.begin(), m_points.begin() + static_cast<std::ptrdiff_t>(k));
}

SplinePathTo* SplinePathTo::create(float duration, PointArray* points, float tension) {
    SplinePathTo* a = new (std::nothrow) SplinePathTo();
    if (a && a->initWithDuration(duration, points, tension)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

bool SplinePathTo::initWithDuration(float duration, PointArray* points, float tension) {
    if (!FISH_CHECK(points != nullptr && points->count() > 0)) return false;
    // The array is shared with the caller, not copied, so later edits to it change the path.
    m_points = points;
    m_tension = tension;
    return initWithDuration(duration);
}

void SplinePathTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const std::size_t n = m_points ? m_points->count() : 0;
    // Five points make four segments, so 0.25 each. A single point gets 1, which avoids dividing
    // by zero.
    m_deltaT = n > 1 ? 1.f / static_cast<float>(n - 1) : 1.f;
}

void SplinePathTo::update(float t) {
    if (!m_target || !m_points) return;
    long p;
    float lt;
    // At the end p is the last point and p + 1 clamps to it as well, so the target lands on it
    // without rounding error from the division.
    if (t >= 1.f) {
        p = static_cast<long>(m_points->count()) - 1;
        lt = 1.f;
    } else {
        // With five points and t = 0.6, p is 2 and lt is (0.6 - 0.5) / 0.25 = 0.4, between points
        // 2 and 3.
        p = static_cast<long>(t / m_deltaT);
        lt = (t - m_deltaT * static_cast<float>(p)) / m_deltaT;
    }
    const PointArray& a = *m_points;
    updatePosition(cardinalSplineAt(a.getControlPointAtIndex(p - 1), a.getControlPointAtIndex(p),
                                    a.getControlPointAtIndex(p + 1),
                                    a.getControlPointAtIndex(p + 2), m_tension, lt));
}

void SplinePathTo::updatePosition(const Vec2& p) {
    if (m_target) m_target->setPosition(p);
}

Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension,
                      float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // The four weights add up to 1 for any tension, so equal points give that same point. With
    // tension 0 and t = 0.5 they are -0.0625, 0.5625, 0.5625 and -0.0625; with tension 1 the outer
    // two vanish.
    const float s = (1.f - tension) / 2.f;
    const float b1 = s * (-t3 + 2.f * t2 - t);
    const float b2 = s * (-t3 + t2) + (2.f * t3 - 3.f * t2 + 1.f);
    const float b3 = s * (t3 - 2.f * t2 + t) + (-2.f * t3 + 3.f * t2);
    const float b4 = s * (t3 - t2);
    return p0 * b1 + p1 * b2 + p2 * b3 + p3 * b4;
}

}  // namespace engine
