// GoldIconSprite: one pooled flying coin of the coin layer (types 10, 5, 1).
//
// A flight is a short list of legs stepped by hand every frame (no actions
// are made, so a warm pool flies coins without allocating):
//   fly():       wait 0.042 x j s; rise 112 in 0.29 s (ease-out 3) while
//                fading in over 0.2 s; fall 92 in 0.29 s (ease-in 3); a hop
//                in place (37 high, 0.292 s); a hop 22 up (22 high, 0.083 s);
//                then the come leg to the coin point at 1000 units a second.
//   simplefly(): rise (10, 110) in 0.29 s (ease-out 3) while fading in,
//                (10, -90) in 0.29 s (ease-in 3), then the come leg.
//   trail():     at the come leg's start point, a fixed opacity, a wait,
//                then the same come leg.
// The coin's picture loops through its type's animation frames meanwhile.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"

namespace engine {
class Animation;
}
class FishCallback;

class GoldIconSprite : public engine::Sprite {
public:
    enum class Leg : uint8_t { Wait, Move, Jump, Come };
    enum class Ease : uint8_t { None, In, Out };

    static GoldIconSprite* create(int type, engine::Animation* animation);

    // The full flight of coin j (0-based) from point carrying score.
    void fly(const engine::Vec2& point, int type, int score, int index);
    // The short flight of one coin carrying score.
    void simplefly(const engine::Vec2& point, int score);
    // A trail copy: waits `delay`, then the come leg from `from` at `opacity`.
    void trail(const engine::Vec2& from, float delay, uint8_t opacity);
    // The come leg begins (the owner adds the trail).
    void startCome();
    // Steps the flight; true when it has just ended.
    bool step(float dt, const engine::Vec2& target);
    // Back to the pool: no callback, score 0, opacity 255, hidden.
    void reset();

    int getType() const { return m_iType; }
    int getScore() const { return m_iScore; }
    bool isFlying() const { return m_bFlying; }
    bool isTrail() const { return m_bTrail; }
    // True once on the frame the come leg starts (then false).
    bool takeComeStarted();
    void setFishCallback(FishCallback* callback) { m_pFishCallback = callback; }
    FishCallback* getFishCallback() const { return m_pFishCallback; }
    // The start point of the last come leg (where trails begin).
    const engine::Vec2& getComeFrom() const { return m_comeFrom; }

    GoldIconSprite() = default;

private:
    struct Step {
        Leg leg = Leg::Wait;
        Ease ease = Ease::None;
        float duration = 0.f;
        engine::Vec2 delta;
        float height = 0.f;
        float fadeIn = 0.f;  // seconds of fade-in from this leg's start (0: none)
    };
    void begin(const engine::Vec2& from);
    void push(const Step& s) { m_legs[m_iLegCount++] = s; }
    void enterLeg(const engine::Vec2& target);

    int m_iType = 1;
    int m_iScore = 0;
    FishCallback* m_pFishCallback = nullptr;
    engine::RefPtr<engine::Animation> m_pAnimation;
    float m_fAnimTime = 0.f;
    std::array<Step, 8> m_legs{};
    int m_iLegCount = 0;
    int m_iLeg = 0;
    float m_fLegTime = 0.f;
    engine::Vec2 m_legFrom;  // position at the start of the current leg
    engine::Vec2 m_comeFrom;
    bool m_bFlying = false;
    bool m_bTrail = false;
    bool m_bComeStarted = false;
    bool m_bLegEntered = false;
};
