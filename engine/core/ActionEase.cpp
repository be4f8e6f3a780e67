/*
 * Bends the progress of a wrapped interval action. A create function builds the easing through
 * init, which holds the inner action and takes over its duration. Start and stop are passed on to
 * the inner action, while update runs the fraction through the subclass's ease curve and hands the
 * result straight to the inner update, so the inner action is not stepped here. The back and
 * elastic curves can yield fractions below 0 or above 1.
 */
#include "engine/core/ActionEase.h"

#include <cmath>

#include "engine/core/Geometry.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr float kBackOvershoot = 1.70158f;

// Four parabolas of equal steepness, shifted so that neighbours meet at 1. 7.5625 is 2.75 squared,
// so the first arc reaches 1 at t = 1/2.75; the second dips to 0.75 at 1.5/2.75 and is back at
// 0.75 + 0.25 = 1 at 2/2.75.
float bounceOut(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// A decaying sine around 1. The quarter-period shift s makes the sine -1 at t = 0, so the curve
// starts from 0. With period 0.3 it has already swung to about 1.35 at t = 0.15.
float elasticOut(float t, float period) {
    // The decay factor is still 2^-10 at t = 1, so the ends are returned directly to land exactly.
    if (t <= 0.f || t >= 1.f) return t;
    const float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

float elasticIn(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t;
    const float s = period / 4.f;
    // With t moved to -1..0 the swings grow towards the end, which mirrors elasticOut.
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
}

// Deletes the object when init refuses, so a null inner action gives a null easing.
template <class T>
T* makeEase(ActionInterval* inner) {
    T* a = new (std::nothrow) T();
    if (a && a->init(inner)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

template <class T>
T* makeEaseRate(ActionInterval* inner, float rate) {
    T* a = new (std::nothrow) T();
    if (a && a->init(inner, rate)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

}  // namespace

bool ActionEase::init(ActionInterval* inner) {
    if (!FISH_CHECK(inner != nullptr)) return false;
    m_inner = inner;
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Lets the inner action capture its start values before the first update reaches it.
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    m_inner->update(ease(t));
}

bool ActionEaseRate::init(ActionInterval* inner, float rate) {
    m_rate = rate;
    return ActionEase::init(inner);
}

#define ENGINE_DEFINE_EASE(Name)                \
    Name* Name::create(ActionInterval* inner) { \
        return makeEase<Name>(inner);           \
    }
#define ENGINE_DEFINE_EASE_RATE(Name)                       \
    Name* Name::create(ActionInterval* inner, float rate) { \
        return makeEaseRate<Name>(inner, rate);             \
    }

ENGINE_DEFINE_EASE_RATE(EaseIn)
float EaseIn::ease(float t) const {
    return std::pow(t, m_rate);
}

ENGINE_DEFINE_EASE_RATE(EaseOut)
float EaseOut::ease(float t) const {
    return std::pow(t, 1.f / m_rate);
}

// Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t =
// 0.75 gives 1 - 0.125 = 0.875.
ENGINE_DEFINE_EASE_RATE(EaseInOut)
float EaseInOut::ease(float t) const {
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, m_rate);
    return 1.f - 0.5f * std::pow(2.f - t, m_rate);
}

ENGINE_DEFINE_EASE(EaseExponentialIn)
float EaseExponentialIn::ease(float t) const {
    // The power alone would give 2^-10 at t = 0, not 0.
    return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}

ENGINE_DEFINE_EASE(EaseExponentialOut)
float EaseExponentialOut::ease(float t) const {
    return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
}

ENGINE_DEFINE_EASE(EaseExponentialInOut)
float EaseExponentialInOut::ease(float t) const {
    if (t <= 0.f || t >= 1.f) return t;
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
}

ENGINE_DEFINE_EASE(EaseSineIn)
float EaseSineIn::ease(float t) const {
    return 1.f - std::cos(t * kPi / 2.f);
}

ENGINE_DEFINE_EASE(EaseSineOut)
float EaseSineOut::ease(float t) const {
    return std::sin(t * kPi / 2.f);
}

ENGINE_DEFINE_EASE(EaseSineInOut)
float EaseSineInOut::ease(float t) const {
    return -0.5f * (std::cos(kPi * t) - 1.f);
}

ENGINE_DEFINE_EASE(EaseBackIn)
float EaseBackIn::ease(float t) const {
    // Negative until t passes about 0.63, so the motion first backs away: t = 0.5 gives about
    // -0.088.
    return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
}

ENGINE_DEFINE_EASE(EaseBackOut)
float EaseBackOut::ease(float t) const {
    t -= 1.f;
    return t * t * ((kBackOvershoot + 1.f) * t + kBackOvershoot) + 1.f;
}

ENGINE_DEFINE_EASE(EaseBackInOut)
float EaseBackInOut::ease(float t) const {
    const float s = kBackOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}

ENGINE_DEFINE_EASE(EaseBounceIn)
float EaseBounceIn::ease(float t) const {
    return 1.f - bounceOut(1.f - t);
}

ENGINE_DEFINE_EASE(EaseBounceOut)
float EaseBounceOut::ease(float t) const {
    return bounceOut(t);
}

ENGINE_DEFINE_EASE(EaseBounceInOut)
float EaseBounceInOut::ease(float t) const {
    if (t < 0.5f) return (1.f - bounceOut(1.f - 2.f * t)) * 0.5f;
    return bounceOut(2.f * t - 1.f) * 0.5f + 0.5f;
}

ENGINE_DEFINE_EASE_RATE(EaseElasticIn)
float EaseElasticIn::ease(float t) const {
    // The inherited rate serves as the period of the swing here.
    return elasticIn(t, m_rate);
}

ENGINE_DEFINE_EASE_RATE(EaseElasticOut)
float EaseElasticOut::ease(float t) const {
    return elasticOut(t, m_rate);
}

ENGINE_DEFINE_EASE_RATE(EaseElasticInOut)
float EaseElasticInOut::ease(float t) const {
    if (t < 0.5f) return elasticIn(t * 2.f, m_rate) * 0.5f;
    return elasticOut(t * 2.f - 1.f, m_rate) * 0.5f + 0.5f;
}

}  // namespace engine
