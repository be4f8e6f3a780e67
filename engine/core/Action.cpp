/*
 * Supplies the life cycle shared by actions: interval actions add up frame time and pass update()
 * a fraction of their duration, while instant actions finish on their first step.
 */
#include "engine/core/Action.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

namespace {
// Tolerance of the done test: absorbs the rounding of float frame steps.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
}

void Action::stop() {
    // Composites test m_target to notice that a member's call has stopped them.
    m_target = nullptr;
}

bool ActionInterval::initWithDuration(float duration) {
    m_duration = std::max(duration, 0.f);
    m_elapsed = 0.0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    double t = 1.0;
    // A zero duration skips the division and gives update(1) on the first step.
    if (m_duration > 0.f) {
        t = m_elapsed / m_duration;
        if (m_elapsed + kTimeEpsilon >= m_duration) t = 1.0;
    }
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

bool ActionInterval::isDone() const {
    return m_elapsed + kTimeEpsilon >= m_duration;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    // Set before update(), so code run from there already sees isDone() as true.
    m_done = true;
    update(1.f);
}

}  // namespace engine
