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
        copy->addFrame(AnimationFrame::create(f->getSpriteFrame(), f->getDelayUnits()));
    }
    copy->m_delayPerUnit = m_delayPerUnit;
    copy->m_loops = m_loops;
    copy->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return copy;
}

}  // namespace engine
