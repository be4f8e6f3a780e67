// Animate: the interval action that plays a frame animation on a sprite.
//
// It copies the animation's timing when it is made: the frames, the split
// times, the delay per unit, the loop count and the restore flag. Changing the
// cached animation afterwards (a dying fish's quarter delay set back to the
// normal one) never changes an Animate already made. Duration = the frames'
// delay units × delay per unit × loops.
//
// Within each loop frame i shows from its start time on; at the end the last
// frame stays, or, with restore-original-frame, the sprite shows again the
// frame it showed when the action started. A target that is not a Sprite is
// a failed check and is left alone.
#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Animation.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
public:
    // nullptr (failed check) for a null animation.
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    // The animation this was made from (shared, mutable).
    Animation* getAnimation() const { return m_animation.get(); }
    // The timing copied at creation.
    float getDelayPerUnit() const { return m_delayPerUnit; }
    unsigned int getLoops() const { return m_loops; }
    std::size_t getFrameCount() const { return m_timeline ? m_timeline->frames.size() : 0; }
    // A new Animate with the same copied timing.
    Animate* clone() const;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Animate() = default;

private:
    RefPtr<Animation> m_animation;
    std::shared_ptr<const AnimationTimeline> m_timeline;  // taken at creation
    float m_delayPerUnit = 0.f;
    unsigned int m_loops = 1;
    bool m_restoreOriginalFrame = false;

    Sprite* m_sprite = nullptr;
    RefPtr<SpriteFrame> m_originalFrame;
    std::size_t m_nextFrame = 0;
    unsigned int m_executedLoops = 0;
};

}  // namespace engine
