// LightChain: one fish struck by the chain lightning, pulled along a bolt.
//
// A node on the UI layer (tag 204 + its place in the strike list) that,
// `delay` seconds after setBindFish, stops the fish, tints it blue (opacity
// 200) and pulls it at 400 units a second towards the start: straight up by
// 230 units from the start point when there is no earlier fish (start
// radius 0), else until its body touches the nearest earlier fish. The bolt
// ("chain_light_anim", child tag 0, anchor (0.5, 0)) is stretched from the
// start to the fish every frame. When the pull ends (or the fish is
// released early) the drag is reported once (onFinished), the looping sound
// 36 stops, the bolt fades out over 0.5 s and the node removes itself. The
// fish stays where it is, blue and still, until the chain is finished.
// The pull is stepped by hand from update, so it follows the fish layer's
// pause and nothing runs on the fish but its tint.
#pragma once

#include <functional>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace FishSpace {
class FishSprite;
}
namespace engine {
class Sprite;
}

class LightChain : public engine::Node {
public:
    static constexpr int kTagBolt = 0;
    static constexpr float kSpeed = 400.f;      // units per second
    static constexpr float kFirstRise = 230.f;  // the first fish's pull, straight up
    static constexpr int kSound = 36;

    static LightChain* create(engine::Node* layer);
    using engine::Node::init;

    // Binds the fish and starts its pull after `delay` seconds; a null fish
    // finishes at once. With startRadius > 0 the start point becomes `start`.
    void setBindFish(FishSpace::FishSprite* fish, float delay, const engine::Vec2& start,
                     float startRadius);
    // Stops the fish and starts the pull (a failed check without a fish).
    void dragFish();
    // Turns and stretches the bolt from the start point towards p.
    void scaleEndPoint(const engine::Vec2& p);
    // The pull is over: reported once, the bolt fades, the node goes.
    void moveFinish();
    FishSpace::FishSprite* getFish() const { return m_fish.get(); }
    const engine::Vec2& getStart() const { return m_ptStart; }
    const engine::Vec2& getTarget() const { return m_ptTarget; }
    bool isDragging() const { return m_bMoving; }
    bool isFinished() const { return m_bFinished; }

    // Told once when the drag is over.
    std::function<void()> onFinished;

    void update(float dt) override;

private:
    engine::RefPtr<FishSpace::FishSprite> m_fish;
    engine::Vec2 m_ptStart;
    engine::Vec2 m_ptFrom;
    engine::Vec2 m_ptTarget;
    float m_fStartRadius = 0.f;
    float m_fDelay = -1.f;  // seconds to the pull; below 0: not waiting
    float m_fMoveTime = 0.f;
    float m_fMoveLeft = 0.f;
    bool m_bMoving = false;
    bool m_bFinished = false;
};

// Half the width of a fish's body picture times its scale.
float chainFishRadius(const FishSpace::FishSprite& fish);
// The clockwise angle from straight up of v (radians, 0..2pi).
float chainAngleFromUp(const engine::Vec2& v);
