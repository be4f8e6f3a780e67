/*
 * Computes a scroll offset with a small state machine: idle, dragging, inertia or animating.
 * beginDrag(), dragBy() and endDrag() take the finger's movement, while step() measures its
 * velocity and advances inertia and animations. A release leads to inertia or straight to
 * startBounceOrRest(), which is also where inertia ends. Bounces and moves set by code share the
 * animating state and are told apart by m_byCode. Limits are computed on demand from the view and
 * content sizes, so those must be set first.
 */
#include "engine/ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// A drag frame at this rate when a release comes before any frame was stepped.
constexpr float kAssumedFrameSeconds = 1.f / 60.f;

float clampAxis(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}

}  // namespace

bool ScrollMotion::scrollsX() const {
    return m_direction == ScrollDirection::Horizontal || m_direction == ScrollDirection::Both;
}

bool ScrollMotion::scrollsY() const {
    return m_direction == ScrollDirection::Vertical || m_direction == ScrollDirection::Both;
}

// Zeroes the axes that do not scroll, so a slanted drag adds nothing sideways to the offset or the
// release velocity.
Vec2 ScrollMotion::mask(const Vec2& v) const {
    return Vec2{scrollsX() ? v.x : 0.f, scrollsY() ? v.y : 0.f};
}

Vec2 ScrollMotion::minOffset() const {
    // With a view 100 high, content 300 high rests between y -200 and 0. Content 60 high gets 40
    // for both ends, which pins it to the top.
    return Vec2{std::min(0.f, m_view.width - m_content.width), m_view.height - m_content.height};
}

Vec2 ScrollMotion::maxOffset() const {
    return Vec2{0.f, std::max(0.f, m_view.height - m_content.height)};
}

Vec2 ScrollMotion::clamp(const Vec2& offset) const {
    const Vec2 lo = minOffset();
    const Vec2 hi = maxOffset();
    Vec2 out = offset;
    if (scrollsX()) out.x = clampAxis(out.x, lo.x, hi.x);
    if (scrollsY()) out.y = clampAxis(out.y, lo.y, hi.y);
    return out;
}

void ScrollMotion::setOffset(const Vec2& offset) {
    m_offset = offset;
    m_velocity = Vec2::ZERO;
    if (m_mode == Mode::Dragging) {
        // A drag under way goes on from the new place.
        const Vec2 inside = clamp(m_offset);
        m_fingerOffset = inside + (m_offset - inside) * 2.f;
    } else {
        m_mode = Mode::Idle;
    }
}

void ScrollMotion::startAnimation(const Vec2& target, float seconds, bool byCode) {
    m_from = m_offset;
    m_to = target;
    m_elapsed = 0.f;
    m_duration = seconds;
    m_byCode = byCode;
    m_velocity = Vec2::ZERO;
    m_mode = Mode::Animating;
}

void ScrollMotion::animateTo(const Vec2& target, float seconds) {
    if (seconds <= 0.f) {
        setOffset(target);
        return;
    }
    startAnimation(target, seconds, true);
}

void ScrollMotion::stopFling() {
    if (m_mode == Mode::Inertia || (m_mode == Mode::Animating && !m_byCode)) {
        m_mode = Mode::Idle;
        m_velocity = Vec2::ZERO;
    }
}

void ScrollMotion::beginDrag() {
    m_mode = Mode::Dragging;
    m_velocity = Vec2::ZERO;
    m_pendingDrag = Vec2::ZERO;
    // Where the finger would have put the content without resistance.
    const Vec2 inside = clamp(m_offset);
    // Inverse of the half-speed rule in dragBy(): content caught 20 units past an end counts as a
    // finger 40 units past it, so the first movement causes no jump.
    m_fingerOffset = inside + (m_offset - inside) * 2.f;
}

void ScrollMotion::dragBy(const Vec2& fingerDelta) {
    if (m_mode != Mode::Dragging) beginDrag();
    const Vec2 d = mask(fingerDelta);
    m_pendingDrag += d;
    m_fingerOffset += d;
    const Vec2 inside = clamp(m_fingerOffset);
    if (!m_bounceable) {
        // Stiff ends: the content turns back as soon as the finger does.
        m_fingerOffset = inside;
        m_offset = inside;
        return;
    }
    // Past an end the content follows the finger at half speed.
    m_offset = inside + (m_fingerOffset - inside) * 0.5f;
}

void ScrollMotion::endDrag() {
    if (m_mode != Mode::Dragging) return;
    if (m_pendingDrag != Vec2::ZERO) {
        // Movement that no step() has measured yet still counts. A quick flick of 10 units
        // released before any frame gives 10 * 0.5 * 60 = 300 units/s.
        m_velocity = m_velocity * 0.5f + m_pendingDrag * (0.5f / kAssumedFrameSeconds);
        m_pendingDrag = Vec2::ZERO;
    }
    if (m_inertia && m_velocity.length() >= kStopSpeed) {
        m_mode = Mode::Inertia;
        return;
    }
    startBounceOrRest();
}

void ScrollMotion::startBounceOrRest() {
    m_velocity = Vec2::ZERO;
    const Vec2 target = clamp(m_offset);
    // Without bounce, or already in range, the offset is set to the clamped place at once and the
    // motion rests.
    if (m_bounceable && target != m_offset) {
        startAnimation(target, kBounceSeconds, false);
    } else {
        m_offset = target;
        m_mode = Mode::Idle;
    }
}

bool ScrollMotion::step(float dt) {
    switch (m_mode) {
        case Mode::Idle:
            return false;
        case Mode::Dragging:
            // The velocity is the drag per frame, smoothed over frames so that
            // touch events arriving at another rate than frames do not jitter.
            if (dt > 0.f) {
                // At 60 fps a steady 10 units per frame gives 300, then 450, and approaches 600
                // units/s. A finger held still halves the velocity each frame, so a pause before
                // release weakens the fling.
                m_velocity = m_velocity * 0.5f + m_pendingDrag * (0.5f / dt);
                m_pendingDrag = Vec2::ZERO;
            }
            // False although the content may have moved: dragBy() has already changed the offset,
            // and its caller applies it.
            return false;
        case Mode::Inertia: {
            const Vec2 before = m_offset;
            Vec2 next = m_offset + mask(m_velocity) * dt;
            if (!m_bounceable) next = clamp(next);
            m_offset = next;
            const bool outside = isOutOfBounds();
            const float decay = outside ? kOutOfBoundsDecayPerSecond : kInertiaDecayPerSecond;
            // Raising the per-second factor to dt makes the decay independent of the frame rate:
            // two steps of dt/2 slow it as much as one of dt.
            m_velocity = m_velocity * std::pow(decay, dt);
            const Vec2 lo = minOffset();
            const Vec2 hi = maxOffset();
            const float slackX = m_view.width * kOvershootRatio;
            const float slackY = m_view.height * kOvershootRatio;
            // Ends a fast fling before it leaves the view: with a view 200 high, 40 units past an
            // end is the limit. Axes that do not scroll are left out.
            const bool tooFar =
                (scrollsX() && (next.x < lo.x - slackX || next.x > hi.x + slackX)) ||
                (scrollsY() && (next.y < lo.y - slackY || next.y > hi.y + slackY));
            const bool atEnd = !m_bounceable && next == before;
            if (tooFar || atEnd || m_velocity.length() < kStopSpeed) startBounceOrRest();
            return m_offset != before;
        }
        case Mode::Animating: {
            const Vec2 before = m_offset;
            m_elapsed += dt;
            const float t = m_duration > 0.f ? std::min(1.f, m_elapsed / m_duration) : 1.f;
            // Code moves are linear; bounces ease out (fast start, soft stop).
            const float e = m_byCode ? t : 1.f - (1.f - t) * (1.f - t);
            // The last step takes m_to itself, so rounding cannot leave the offset just beside the
            // target.
            m_offset = t >= 1.f ? m_to : m_from + (m_to - m_from) * e;
            if (t >= 1.f) m_mode = Mode::Idle;
            return m_offset != before;
        }
    }
    return false;
}

}  // namespace engine::ui
