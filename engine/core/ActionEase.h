// Easing: wraps an interval action and bends its time curve. The wrapped
// action does the work; only the fraction t it receives changes.
//   EaseIn / EaseOut / EaseInOut (rate)   t^rate, t^(1/rate), both halves
//   EaseExponentialIn / Out / InOut
//   EaseSineIn / Out / InOut
//   EaseBackIn / Out / InOut               overshoots slightly
//   EaseBounceIn / Out / InOut
//   EaseElasticIn / Out / InOut (period, default 0.3)
#pragma once

#include "engine/core/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return m_inner.get(); }
    // The curve: progress in, eased progress out (0 -> 0, 1 -> 1).
    virtual float ease(float t) const = 0;

protected:
    RefPtr<ActionInterval> m_inner;
};

// An easing with a rate or period parameter.
class ActionEaseRate : public ActionEase {
public:
    bool init(ActionInterval* inner, float rate);
    float getRate() const { return m_rate; }

protected:
    float m_rate = 1.f;
};

#define ENGINE_DECLARE_EASE(Name)                   \
    class Name : public ActionEase {                \
    public:                                         \
        static Name* create(ActionInterval* inner); \
        float ease(float t) const override;         \
    };
#define ENGINE_DECLARE_EASE_RATE(Name, DefaultRate)                         \
    class Name : public ActionEaseRate {                                    \
    public:                                                                 \
        static Name* create(ActionInterval* inner, float rate DefaultRate); \
        float ease(float t) const override;                                 \
    };

ENGINE_DECLARE_EASE_RATE(EaseIn, )
ENGINE_DECLARE_EASE_RATE(EaseOut, )
ENGINE_DECLARE_EASE_RATE(EaseInOut, )
ENGINE_DECLARE_EASE(EaseExponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut)
ENGINE_DECLARE_EASE(EaseExponentialInOut)
ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBackInOut)
ENGINE_DECLARE_EASE(EaseBounceIn)
ENGINE_DECLARE_EASE(EaseBounceOut)
ENGINE_DECLARE_EASE(EaseBounceInOut)
ENGINE_DECLARE_EASE_RATE(EaseElasticIn, = 0.3f)
ENGINE_DECLARE_EASE_RATE(EaseElasticOut, = 0.3f)
ENGINE_DECLARE_EASE_RATE(EaseElasticInOut, = 0.3f)

#undef ENGINE_DECLARE_EASE
#undef ENGINE_DECLARE_EASE_RATE

}  // namespace engine
