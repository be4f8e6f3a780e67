// ScrollMotion: the scrolling arithmetic shared by ScrollView (table views)
// and ScrollPanel (layout scroll panels), free of nodes and touches.
//
// The offset is where the content's bottom-left corner sits in the view
// (content offset). It rests between minOffset() and maxOffset():
//   x: from min(0, view width − content width) to 0 — narrower content sits
//      at the left;
//   y: from view height − content height to max(0, that) — lower content
//      hangs from the top of the view.
// Only the axes of the direction move.
//
// Motion, advanced by step(dt) once per frame:
//   - dragging: the offset follows the finger; beyond the ends it moves at
//     half the finger's speed (bounceable) or stops at the end (not);
//     the velocity is measured per frame from the drag (smoothed);
//   - inertia after release: the offset keeps the release velocity, which
//     decays to 5 % per second (about 0.95 per frame at 60 fps), faster beyond
//     the ends; it stops below 30 units/s or once 20 % of the view beyond an
//     end;
//   - bounce: an offset left beyond the ends after a drag or inertia eases
//     back to the nearest end in 0.2 s;
//   - animateTo(target, seconds): a linear move set by code (content offset
//     in a duration). It is not clamped and does not bounce, and a touch does
//     not stop it; setOffset() does.
// setOffset() is not clamped either: code may park the content past an end;
// it bounces back only after the next drag.
#pragma once

#include "engine/core/Geometry.h"

namespace engine::ui {

enum class ScrollDirection { None, Horizontal, Vertical, Both };

class ScrollMotion {
public:
    static constexpr float kInertiaDecayPerSecond = 0.05f;
    static constexpr float kOutOfBoundsDecayPerSecond = 0.0001f;
    static constexpr float kStopSpeed = 30.f;
    static constexpr float kOvershootRatio = 0.2f;
    static constexpr float kBounceSeconds = 0.2f;

    void setViewSize(const Size& size) { m_view = size; }
    const Size& viewSize() const { return m_view; }
    void setContentSize(const Size& size) { m_content = size; }
    const Size& contentSize() const { return m_content; }
    void setDirection(ScrollDirection d) { m_direction = d; }
    ScrollDirection direction() const { return m_direction; }
    void setBounceable(bool on) { m_bounceable = on; }
    bool isBounceable() const { return m_bounceable; }
    void setInertia(bool on) { m_inertia = on; }
    bool hasInertia() const { return m_inertia; }

    const Vec2& offset() const { return m_offset; }
    // Puts the content there now (not clamped); stops inertia and animations.
    void setOffset(const Vec2& offset);
    // Linear move to target over seconds (0 or less: at once).
    void animateTo(const Vec2& target, float seconds);

    Vec2 minOffset() const;
    Vec2 maxOffset() const;
    // The offset moved into the rest range along the scrolling axes.
    Vec2 clamp(const Vec2& offset) const;
    bool isOutOfBounds() const { return clamp(m_offset) != m_offset; }

    // Finger input.
    void beginDrag();
    void dragBy(const Vec2& fingerDelta);
    void endDrag();
    bool isDragging() const { return m_mode == Mode::Dragging; }

    // Inertia, bounce or an animation is under way.
    bool isMoving() const { return m_mode == Mode::Inertia || m_mode == Mode::Animating; }
    bool isAnimatingByCode() const { return m_mode == Mode::Animating && m_byCode; }
    const Vec2& velocity() const { return m_velocity; }
    // Stops inertia and bounce where they are (an animation by code goes on).
    void stopFling();

    // Advances the motion by dt seconds; true when the offset changed.
    bool step(float dt);

private:
    enum class Mode { Idle, Dragging, Inertia, Animating };
    bool scrollsX() const;
    bool scrollsY() const;
    Vec2 mask(const Vec2& v) const;
    void startBounceOrRest();
    void startAnimation(const Vec2& target, float seconds, bool byCode);

    Size m_view;
    Size m_content;
    ScrollDirection m_direction = ScrollDirection::Vertical;
    bool m_bounceable = true;
    bool m_inertia = true;

    Mode m_mode = Mode::Idle;
    Vec2 m_offset;
    Vec2 m_velocity;
    Vec2 m_pendingDrag;   // finger movement since the last step
    Vec2 m_fingerOffset;  // the offset the finger asks for, before resistance
    Vec2 m_from, m_to;
    float m_elapsed = 0.f;
    float m_duration = 0.f;
    bool m_byCode = false;
};

}  // namespace engine::ui
