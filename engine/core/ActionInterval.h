// Timed actions on one property. Each goes through the target's virtual
// setter, so derived nodes see every step:
//   MoveTo / MoveBy        setPosition (absolute: start + delta × t)
//   ScaleTo / ScaleBy      setScale for a uniform scale, else setScaleX/Y
//   RotateTo / RotateBy    setRotationX and setRotationY (clockwise degrees;
//                          RotateBy is relative to the angle at its start,
//                          so repeats add up; RotateTo turns the short way)
//   FadeIn / FadeOut / FadeTo   setOpacity
//   TintTo / TintBy        setColor (TintBy clamps to 0..255)
//   JumpBy / JumpTo        setPosition along hops
//   Blink                  setVisible; ends with the visibility it started with
//   DelayTime              nothing
#pragma once

#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

// Moves by an offset from wherever the node is at the start, so running it again carries on from
// the new place.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_delta;
    // Read afresh at each start; update treats it as fixed.
    Vec2 m_start;
};

// Reuses MoveBy's update and only recomputes m_delta at each start, so any delta left from an
// earlier run is replaced.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    Vec2 m_end;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY, bool uniform);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Set by init for ScaleTo, but rewritten at each start by ScaleBy.
    float m_endX = 1.f, m_endY = 1.f;
    float m_startX = 1.f, m_startY = 1.f;
    // True when made with a single scale; asks for setScale, which update uses only if both start
    // scales match.
    bool m_uniform = true;
};

// Keeps the factors apart from the end scales, because the ends must be worked out again at each
// start.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

private:
    float m_byX = 1.f, m_byY = 1.f;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_end = 0.f;
    // The start angles modulo 360, so a node at 730 degrees continues from 10.
    float m_startX = 0.f, m_startY = 0.f;
    // Signed turn per axis, already corrected towards the shorter direction.
    float m_diffX = 0.f, m_diffY = 0.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool init(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // Applied to both axes without any wrapping, so 720 makes two full turns.
    float m_delta = 0.f;
    float m_startX = 0.f, m_startY = 0.f;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Stays fixed after init, while m_from is taken from the node at each start.
    std::uint8_t m_to = 255;
    std::uint8_t m_from = 255;
};

// A FadeTo with a goal of 255. Only create differs; the start opacity is still the node's own.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

// A FadeTo with a goal of 0; it changes opacity only and leaves the visible flag alone.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    bool init(float duration, const Color3B& to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B m_to;
    Color3B m_from;
};

class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, std::int16_t dr, std::int16_t dg, std::int16_t db);
    bool init(float duration, std::int16_t dr, std::int16_t dg, std::int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // Signed and wider than a colour byte, so a channel can be lowered as well as raised, by up to
    // its full range.
    std::int16_t m_dr = 0, m_dg = 0, m_db = 0;
    Color3B m_from;
};

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Total travel over all hops, not per hop. JumpTo overwrites it at each start.
    Vec2 m_delta;
    Vec2 m_start;
    // Peak of each hop above the straight line from start to end, not above the start point.
    float m_height = 0.f;
    // At least 1, enforced by init.
    int m_jumps = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;

private:
    // Kept separately because m_delta can only be derived once the start position is known.
    Vec2 m_end;
};

class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    bool init(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    // At least 1, which keeps the slice length 1 / m_times defined.
    int m_times = 1;
    // Captured at start and put back by stop, so an action that is never stopped does not restore
    // it.
    bool m_originalVisible = true;
};

// Has no update of its own; only its duration counts, for example as a gap between members of a
// Sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
};

}  // namespace engine
