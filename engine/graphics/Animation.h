// Frame animations: a list of sprite frames, each shown for a number of
// delay units, with a mutable delay per unit, a loop count and whether the
// sprite returns to the frame it showed before when the animation stops.
//
// Animations live in the animation cache and are shared: changing one's delay
// affects Animate actions made afterwards, never running ones (an Animate
// copies the timing when it is made).
#pragma once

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

private:
    std::vector<RefPtr<AnimationFrame>> m_frames;
    float m_delayPerUnit = 0.f;
    unsigned int m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

}  // namespace engine
