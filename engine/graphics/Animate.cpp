/*
 * Steps a sprite through the frames of a timeline shared with the animation. startWithTarget binds
 * the sprite and resets the cursor, update moves the cursor up to the given progress, and stop
 * puts the old frame back if asked and lets go of the sprite. The cursor and loop count carry over
 * from one update to the next, so each run has to begin with startWithTarget.
 */
#include "engine/graphics/Animate.h"

#include <cmath>
#include <new>

#include "engine/graphics/Sprite.h"
#include "engine/platform/Log.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    auto* a = new (std::nothrow) Animate();
    if (a != nullptr && a->initWithAnimation(animation)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!FISH_CHECK(animation != nullptr)) return false;
    m_animation = animation;
    m_delayPerUnit = animation->getDelayPerUnit();
    // A loop count of zero plays once; left at zero it would make the duration zero.
    m_loops = animation->getLoops() == 0 ? 1 : animation->getLoops();
    m_restoreOriginalFrame = animation->getRestoreOriginalFrame();
    m_timeline = animation->timeline();
    // For example, 5 units at 0.2 seconds and 2 loops last 2 seconds.
    return initWithDuration(m_timeline->totalUnits * m_delayPerUnit * static_cast<float>(m_loops));
}

Animate* Animate::clone() const {
    auto* a = new (std::nothrow) Animate();
    if (a == nullptr) return nullptr;
    a->m_animation = m_animation;
    a->m_timeline = m_timeline;
    a->m_delayPerUnit = m_delayPerUnit;
    a->m_loops = m_loops;
    a->m_restoreOriginalFrame = m_restoreOriginalFrame;
    a->initWithDuration(getDuration());
    a->autorelease();
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    FISH_CHECK(m_sprite != nullptr);
    m_originalFrame = m_sprite != nullptr ? m_sprite->getSpriteFrame() : nullptr;
    m_nextFrame = 0;
    m_executedLoops = 0;
}

// t runs 0..1 over all loops. Each loop restarts the frame cursor; within a
// loop every frame whose start time has come is shown in turn, so a long
// frame step still ends on the right frame.
void Animate::update(float t) {
    if (m_sprite == nullptr || !m_timeline || m_timeline->frames.empty()) return;
    const auto& frames = m_timeline->frames;
    const auto& splitTimes = m_timeline->splitTimes;
    // At t = 1 this is skipped: loopsDone would equal m_loops, which would restart the cursor and
    // end on the first frame. With 2 loops, t = 0.75 gives 1.5, so loop 1 is halfway through.
    if (t < 1.f) {
        const float loopsDone = t * static_cast<float>(m_loops);
        const auto loop = static_cast<unsigned int>(std::floor(loopsDone));
        if (loop > m_executedLoops) {
            m_nextFrame = 0;
            m_executedLoops = loop;
        }
        t = std::fmod(loopsDone, 1.f);
    }
    while (m_nextFrame < frames.size() && splitTimes[m_nextFrame] <= t) {
        m_sprite->setSpriteFrame(frames[m_nextFrame].get());
        ++m_nextFrame;
    }
}

void Animate::stop() {
    if (m_restoreOriginalFrame && m_sprite != nullptr && m_originalFrame) {
        m_sprite->setSpriteFrame(m_originalFrame.get());
    }
    m_sprite = nullptr;
    m_originalFrame = nullptr;
    ActionInterval::stop();
}

}  // namespace engine
