/*
 * Drives a ProgressTimer's percentage over the duration of an interval action. ProgressFromTo
 * interpolates between two given values, and ProgressTo reuses it but reads its start value from
 * the timer when it starts.
 */
#include "engine/core/ActionProgress.h"

#include "engine/core/ProgressTimer.h"
#include "engine/platform/Log.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    return createWithInit<ProgressFromTo>(duration, from, to);
}

bool ProgressFromTo::init(float duration, float from, float to) {
    m_from = from;
    m_to = to;
    return initWithDuration(duration);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    FISH_CHECK(dynamic_cast<ProgressTimer*>(target) != nullptr);
}

void ProgressFromTo::update(float t) {
    // Linear: from 20 to 80 at t = 0.25 gives 35. The cast is repeated here because a failed check
    // at the start does not stop the action.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target))
        timer->setPercentage(m_from + (m_to - m_from) * t);
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
    ProgressTo* a = new (std::nothrow) ProgressTo();
    if (!a) return nullptr;
    // The 0 is only a placeholder; startWithTarget() replaces it with the timer's percentage at
    // that moment, not at creation.
    a->init(duration, 0.f, percentage);
    a->autorelease();
    return a;
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) m_from = timer->getPercentage();
}

}  // namespace engine
