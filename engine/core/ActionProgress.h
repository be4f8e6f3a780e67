// Progress actions on a ProgressTimer target (other targets are refused with
// a failed check and left alone).
//   ProgressTo(d, p)          from the timer's current percentage to p
//   ProgressFromTo(d, a, b)   from a to b
#pragma once

#include "engine/core/Action.h"

namespace engine {

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool init(float duration, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_from = 0.f;
    float m_to = 100.f;
};

class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;
};

}  // namespace engine
