// Frame animations: a list of sprite frames, each shown for a number of
// delay units, with a mutable delay per unit, a loop count and whether the
// sprite returns to the frame it showed before when the animation stops.
//
// Animations live in the animation cache and are shared: changing one's delay
// affects Animate actions made afterwards, never running ones (an Animate
// takes the timing when it is made). The frames and start times taken are a
// timeline shared by every Animate made while the animation is unchanged.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/SpriteFrame.h"

namespace engine {

class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    bool init(SpriteFrame* frame, float delayUnits);

    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    float getDelayUnits() const { return m_delayUnits; }
    void setDelayUnits(float units) { m_delayUnits = units; }

private:
    RefPtr<SpriteFrame> m_frame;
    float m_delayUnits = 1.f;
};

// The frames of one loop and when each starts, as an Animate plays them.
struct AnimationTimeline {
    std::vector<RefPtr<SpriteFrame>> frames;
    std::vector<float> splitTimes;  // start of each frame, as a fraction of one loop
    float totalUnits = 0.f;
    // What it was taken from (to tell when the animation changed).
    std::vector<const AnimationFrame*> sources;
    std::vector<float> sourceUnits;
};

class Animation : public Ref {
public:
    // An empty animation (autoreleased).
    static Animation* create();
    // One unit per frame, delay seconds each.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delay = 0.f, unsigned int loops = 1);
    bool init() { return true; }

    // Appends a frame of one delay unit (null frames are refused).
    void addSpriteFrame(SpriteFrame* frame);
    void addFrame(AnimationFrame* frame);
    const std::vector<RefPtr<AnimationFrame>>& getFrames() const { return m_frames; }
    std::size_t getFrameCount() const { return m_frames.size(); }

    // Seconds per delay unit (the "delay per frame" for one-unit frames).
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    float getTotalDelayUnits() const;
    // One pass through the frames: total units × delay per unit.
    float getDuration() const { return getTotalDelayUnits() * m_delayPerUnit; }

    unsigned int getLoops() const { return m_loops; }
    void setLoops(unsigned int loops) { m_loops = loops; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }

    Animation* clone() const;
    // The current frames and start times; taken anew only after a change.
    std::shared_ptr<const AnimationTimeline> timeline() const;

private:
    std::vector<RefPtr<AnimationFrame>> m_frames;
    mutable std::shared_ptr<const AnimationTimeline> m_timeline;
    float m_delayPerUnit = 0.f;
    unsigned int m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

}  // namespace engine
