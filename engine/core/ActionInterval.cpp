/*
 * Drives node properties from a progress fraction. The create functions store the goal through
 * init, startWithTarget reads the node's current value, and update computes the new value from
 * that start and the fraction, not from the previous frame. Start must therefore come before
 * update, and it needs a non-null target because it reads from it. The relative and absolute
 * variants share their update where one derives from the other; the derived start only works out
 * the missing end or delta.
 */
#include "engine/core/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

namespace {
// The subtraction is done in int, so fading down works: 200 to 100 at t = 0.25 gives 175. Halves
// round away from zero, so 0 to 255 at t = 0.5 gives 128.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}
std::uint8_t addClamped(std::uint8_t from, std::int16_t delta, float t) {
    const long v = std::lround(from + delta * t);
    // Clamps before narrowing, since 200 + 100 = 300 would otherwise wrap to 44 as a byte. The
    // colour simply rests at 255 once the sum passes it.
    return static_cast<std::uint8_t>(std::clamp(v, 0L, 255L));
}
}  // namespace

// --- move ------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createWithInit<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    m_delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

// Writes start plus offset, so position changes made by others during the move are overwritten by
// the next update.
void MoveBy::update(float t) {
    if (m_target) m_target->setPosition(m_start + m_delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createWithInit<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    m_end = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the m_start that MoveBy has just read. Starting at (10, 0) with the end at (30, 0)
    // gives a delta of (20, 0); a second run from the end gives zero and stays put.
    m_delta = m_end - m_start;
}

// --- scale -----------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createWithInit<ScaleTo>(duration, scale, scale, true);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createWithInit<ScaleTo>(duration, scaleX, scaleY, false);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY, bool uniform) {
    m_endX = scaleX;
    m_endY = scaleY;
    m_uniform = uniform;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!m_target) return;
    const float sx = m_startX + (m_endX - m_startX) * t;
    const float sy = m_startY + (m_endY - m_startY) * t;
    // One setScale can serve both axes only if they also start equal. From 1 and 2 towards 3, t =
    // 0.5 needs 2 and 2.5, so the axes are then set separately.
    if (m_uniform && m_startX == m_startY) {
        m_target->setScale(sx);
    } else {
        m_target->setScaleX(sx);
        m_target->setScaleY(sy);
    }
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    ScaleBy* a = new (std::nothrow) ScaleBy();
    if (!a) return nullptr;
    // The end scales of 1 are placeholders; startWithTarget replaces them once the node's scale is
    // known.
    a->init(duration, 1.f, 1.f, true);
    a->m_byX = a->m_byY = scale;
    a->autorelease();
    return a;
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    ScaleBy* a = new (std::nothrow) ScaleBy();
    if (!a) return nullptr;
    a->init(duration, 1.f, 1.f, false);
    a->m_byX = scaleX;
    a->m_byY = scaleY;
    a->autorelease();
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Multiplies the scale found at this start, so repeats compound: a factor of 2 takes 1 to 2,
    // then 2 to 4.
    m_endX = m_startX * m_byX;
    m_endY = m_startY * m_byY;
}

// --- rotate ----------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    return createWithInit<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    m_end = degrees;
    return initWithDuration(duration);
}

// The end angle may lie outside 0..360 so that the turn stays short. From 350 to 10 the difference
// is -340, corrected to 20, and the node finishes at 370, which looks the same as 10.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Turn the short way from the current angle (taken modulo 360).
    auto shortWay = [this](float current, float& start, float& diff) {
        start = std::fmod(current, 360.f);
        diff = m_end - start;
        if (diff > 180.f) diff -= 360.f;
        if (diff < -180.f) diff += 360.f;
    };
    // Each axis gets its own start and difference, as the two angles may differ.
    shortWay(target->getRotationX(), m_startX, m_diffX);
    shortWay(target->getRotationY(), m_startY, m_diffY);
}

void RotateTo::update(float t) {
    if (!m_target) return;
    m_target->setRotationX(m_startX + m_diffX * t);
    m_target->setRotationY(m_startY + m_diffY * t);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return createWithInit<RotateBy>(duration, deltaDegrees);
}

bool RotateBy::init(float duration, float deltaDegrees) {
    m_delta = deltaDegrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getRotationX();
    m_startY = target->getRotationY();
}

void RotateBy::update(float t) {
    if (!m_target) return;
    m_target->setRotationX(m_startX + m_delta * t);
    m_target->setRotationY(m_startY + m_delta * t);
}

// --- fade and tint ---------------------------------------------------------

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createWithInit<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    m_to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Fades begin at the opacity found now, so a FadeIn started at 100 runs from 100 to 255, not
    // from 0.
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target) m_target->setOpacity(lerpByte(m_from, m_to, t));
}

FadeIn* FadeIn::create(float duration) {
    FadeIn* a = new (std::nothrow) FadeIn();
    if (!a) return nullptr;
    a->init(duration, 255);
    a->autorelease();
    return a;
}

FadeOut* FadeOut::create(float duration) {
    FadeOut* a = new (std::nothrow) FadeOut();
    if (!a) return nullptr;
    a->init(duration, 0);
    a->autorelease();
    return a;
}

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return createWithInit<TintTo>(duration, Color3B{r, g, b});
}

bool TintTo::init(float duration, const Color3B& to) {
    m_to = to;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target) return;
    m_target->setColor(Color3B{lerpByte(m_from.r, m_to.r, t), lerpByte(m_from.g, m_to.g, t),
                               lerpByte(m_from.b, m_to.b, t)});
}

TintBy* TintBy::create(float duration, std::int16_t dr, std::int16_t dg, std::int16_t db) {
    return createWithInit<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, std::int16_t dr, std::int16_t dg, std::int16_t db) {
    m_dr = dr;
    m_dg = dg;
    m_db = db;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintBy::update(float t) {
    if (!m_target) return;
    m_target->setColor(Color3B{addClamped(m_from.r, m_dr, t), addClamped(m_from.g, m_dg, t),
                               addClamped(m_from.b, m_db, t)});
}

// --- jump, blink, delay ----------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createWithInit<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    m_delta = delta;
    m_height = height;
    // Zero or negative counts become one hop.
    m_jumps = std::max(jumps, 1);
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target) return;
    // Each hop is a parabola of the given height over its share of the time.
    const float frac = t >= 1.f ? 0.f : std::fmod(t * m_jumps, 1.f);
    // The factor 4 makes the hop peak at m_height when frac is 0.5. With two jumps and height 40,
    // t = 0.25 gives frac 0.5 and a lift of 40, on top of a quarter of the vertical travel.
    const float y = m_height * 4.f * frac * (1.f - frac) + m_delta.y * t;
    m_target->setPosition(m_start + Vec2{m_delta.x * t, y});
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    JumpTo* a = new (std::nothrow) JumpTo();
    if (!a) return nullptr;
    // The zero delta only fills the parameter; the real one depends on where the node stands at
    // the start.
    a->init(duration, Vec2::ZERO, height, jumps);
    a->m_end = position;
    a->autorelease();
    return a;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Must follow JumpBy's start, which reads m_start.
    m_delta = m_end - m_start;
}

Blink* Blink::create(float duration, int blinks) {
    return createWithInit<Blink>(duration, blinks);
}

bool Blink::init(float duration, int blinks) {
    m_times = std::max(blinks, 1);
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::update(float t) {
    // The end of the action is left to stop, which sets the final visibility.
    if (!m_target || t >= 1.f) return;
    // Each blink: hidden for the first half of its slice, shown for the rest.
    const float slice = 1.f / m_times;
    const float m = std::fmod(t, slice);
    // With two blinks a slice is 0.5: t = 0.6 is 0.1 into its slice and hides the node, t = 0.8 is
    // 0.3 in and shows it.
    m_target->setVisible(m > slice / 2.f);
}

void Blink::stop() {
    // Also covers a stop halfway through a hidden phase, and a node that was hidden to begin with
    // stays hidden. It needs m_target, so it comes before the base class's stop.
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

DelayTime* DelayTime::create(float duration) {
    return createWithInit<DelayTime>(duration);
}

}  // namespace engine
