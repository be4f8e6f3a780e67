#include "Classes/fishworld/view/CardinalRotation.h"

#include <new>

#include "Classes/fishworld/TrackInterpolation.h"
#include "Classes/fishworld/view/SpareBuffers.h"
#include "engine/core/Node.h"

namespace FishSpace {

namespace {
// Room for a typical path, so building the action rarely grows its lists.
constexpr std::size_t kInitialPoints = 500;

// The heading lists of path actions gone. Never destroyed: actions released
// during the program's exit still give theirs back.
SpareBuffers<float>& spareAngles() {
    static auto* spare = new SpareBuffers<float>(512);
    return *spare;
}
}  // namespace

CardinalRotation* CardinalRotation::create() {
    return create(kInitialPoints);
}

CardinalRotation* CardinalRotation::create(std::size_t points) {
    engine::PointArray* array = engine::PointArray::create(points);
    if (array == nullptr) return nullptr;
    CardinalRotation* a = new (std::nothrow) CardinalRotation();
    if (a == nullptr) return nullptr;
    a->m_pPointArray = array;
    a->m_vcAngle = spareAngles().take(points);
    return a;
}

CardinalRotation::~CardinalRotation() {
    spareAngles().give(m_vcAngle);
}

void CardinalRotation::reserve(std::size_t points) {
    if (m_vcAngle.capacity() < points) m_vcAngle.reserve(points);
    if (m_pPointArray->points().capacity() >= points) return;
    // One array of the full size rather than growing the old one step by step.
    engine::PointArray* bigger = engine::PointArray::create(points);
    if (bigger == nullptr) return;
    for (const engine::Vec2& p : m_pPointArray->points()) bigger->addControlPoint(p);
    m_pPointArray = bigger;
}

void CardinalRotation::addPoint(float x, float y, float angle) {
    m_pPointArray->addControlPoint(engine::Vec2{x, y});
    m_vcAngle.push_back(angle);
}

void CardinalRotation::clear() {
    m_vcAngle.clear();
    m_pPointArray->removeFromFront(m_pPointArray->count());
    m_iLastIndex = 0;
}

bool CardinalRotation::init(float secondsPerPoint) {
    const std::size_t n = m_vcAngle.size();
    if (n < 2) return false;
    if (!initWithDuration(TrackMath::PathDuration(n, secondsPerPoint), m_pPointArray.get(), 1.0f))
        return false;
    autorelease();
    return true;
}

void CardinalRotation::update(float t) {
    if (m_target == nullptr || !m_points) return;
    const std::size_t n = m_points->count();
    if (n == 0 || m_vcAngle.empty()) return;
    const TrackMath::SegmentPos pos = TrackMath::SegmentAt(t, m_deltaT, n);
    const float heading = TrackMath::HeadingAt(m_vcAngle.data(), m_vcAngle.size(), pos);
    m_iLastIndex = static_cast<int>(pos.index);
    m_target->setRotation(heading + 180.0f);
    // The target may have been stopped by its own rotation setter's followers.
    if (m_target == nullptr) return;
    const engine::Vec2 p0 = m_points->getControlPointAtIndex(static_cast<long>(pos.index));
    const engine::Vec2 p1 = m_points->getControlPointAtIndex(static_cast<long>(pos.index) + 1);
    updatePosition(
        engine::Vec2{TrackMath::Lerp(p0.x, p1.x, pos.u), TrackMath::Lerp(p0.y, p1.y, pos.u)});
}

float CardinalRotation::slowSpeed(float secondsPerPoint) {
    const TrackMath::Retime r =
        TrackMath::RetimeAfter(m_iLastIndex, m_vcAngle.size(), secondsPerPoint);
    if (r.drop > 0) {
        m_vcAngle.erase(m_vcAngle.begin(), m_vcAngle.begin() + static_cast<std::ptrdiff_t>(r.drop));
        m_pPointArray->removeFromFront(r.drop);
        // The segment last shown is now the first one of the shorter path.
        m_iLastIndex = 0;
    }
    if (!r.ok) return 0.0f;
    setDeltaT(r.fraction);
    initWithDuration(r.duration);
    return r.duration;
}

}  // namespace FishSpace
