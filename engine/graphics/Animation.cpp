/*
 * Keeps an editable list of frames and hands out read-only timelines built from it. The add
 * methods append to the list, and createWithSpriteFrames and clone fill a new animation through
 * them. timeline turns the delays into start times from 0 to 1 and caches the result, sharing it
 * until the list no longer matches; a rebuild then leaves timelines handed out earlier as they
 * were.
 */
#include "engine/graphics/Animation.h"

#include "engine/platform/Log.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    return createWithInit<AnimationFrame>(frame, delayUnits);
}

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits) {
    if (frame == nullptr) return false;
    m_frame = frame;
    m_delayUnits = delayUnits;
    return true;
}

Animation* Animation::create() {
    return createWithInit<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned int loops) {
    Animation* anim = create();
    for (SpriteFrame* f : frames) anim->addSpriteFrame(f);
    anim->setDelayPerUnit(delay);
    anim->setLoops(loops);
    return anim;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!FISH_CHECK(frame != nullptr)) return;
    // One unit per frame makes the delay per unit the time each such frame is shown.
    m_frames.emplace_back(AnimationFrame::create(frame, 1.f));
}

void Animation::addFrame(AnimationFrame* frame) {
    if (!FISH_CHECK(frame != nullptr)) return;
    m_frames.emplace_back(frame);
}

float Animation::getTotalDelayUnits() const {
    float total = 0.f;
    for (const auto& f : m_frames) total += f->getDelayUnits();
    return total;
}

Animation* Animation::clone() const {
    Animation* copy = create();
    for (const auto& f : m_frames) {
        // The copy gets its own frame objects but is given the same sprite frame pointers.
        copy->addFrame(AnimationFrame::create(f->getSpriteFrame(), f->getDelayUnits()));
    }
    copy->m_delayPerUnit = m_delayPerUnit;
    copy->m_loops = m_loops;
    copy->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return copy;
}

std::shared_ptr<const AnimationTimeline> Animation::timeline() const {
    // The same frame address does not prove the same content, so the sprite frame and delay are
    // compared as well.
    bool same = m_timeline != nullptr && m_timeline->sources.size() == m_frames.size();
    for (std::size_t i = 0; same && i < m_frames.size(); ++i)
        same = m_timeline->sources[i] == m_frames[i].get() &&
               m_timeline->frames[i].get() == m_frames[i]->getSpriteFrame() &&
               m_timeline->sourceUnits[i] == m_frames[i]->getDelayUnits();
    if (same) return m_timeline;
    auto taken = std::make_shared<AnimationTimeline>();
    taken->totalUnits = getTotalDelayUnits();
    float units = 0.f;
    for (const auto& f : m_frames) {
        taken->frames.emplace_back(f->getSpriteFrame());
        // Delays of 1, 2 and 1 total 4 and give start times 0, 0.25 and 0.75. With a total of
        // zero, frames start at 0 and the division is avoided.
        taken->splitTimes.push_back(taken->totalUnits > 0.f ? units / taken->totalUnits : 0.f);
        taken->sources.push_back(f.get());
        taken->sourceUnits.push_back(f->getDelayUnits());
        units += f->getDelayUnits();
    }
    m_timeline = std::move(taken);
    return m_timeline;
}

}  // namespace engine
