/*
 * Replaces the steps in which a task fish differs from FishSprite, while the inherited swimming()
 * still drives them: it calls play() first and adds the track only when that returns true.
 */
#include "Classes/fishworld/view/TaskSprite.h"

#include <algorithm>
#include <string>

#include "Classes/fishworld/FishConfInfo.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Animate.h"

namespace FishSpace {

TaskSprite* TaskSprite::create() {
    return engine::createWithInit<TaskSprite>();
}

bool TaskSprite::initTrack(CardinalRotation* action) {
    return buildTrack(action, false, true);
}

bool TaskSprite::play(std::uint8_t status) {
    engine::Animation* anim = findAnimation();
    if (anim != nullptr) {
        anim->setRestoreOriginalFrame(true);
        if (status == FISH_STATUS_SWIM) {
            setOpacity(0);
            engine::Action* swim = engine::RepeatForever::create(engine::Animate::create(anim));
            swim->setTag(kTagSwim);
            runAction(swim);
            runAction(engine::FadeIn::create(0.5f));
        }
        checkAndAddShadowAction();
        return true;
    }
    const std::string frame =
        std::string(m_pFishInfo != nullptr ? m_pFishInfo->m_szFramePrefix : "") + ".png";
    const bool found = initWithSpriteFrameName(frame);
    setOpacity(0);
    checkAndAddShadowAction();
    runAction(engine::FadeIn::create(0.5f));
    return found;
}

void TaskSprite::SetFishDead() {
    // The base version is not called, so the red tint, the death sound and the fade of m_pTask do
    // not happen.
    swimmingOver();
}

int TaskSprite::getFishZOrder() const {
    return 2000 - 10 * m_iFishType;
}

void TaskSprite::free() {
    FishSprite::free();
    // Cleared only after the base call, which needs the pointer to take the shadow off its parent.
    m_pShadow = nullptr;
}

void TaskSprite::setFlippedX(bool /*flipped*/) {}

engine::Vec2 TaskSprite::shadowPositionFor(const engine::Vec2& p) const {
    // The sideways shift shrinks as the type number grows: type 10 gives 20, type 25 and above
    // stay at 5.
    const float s = static_cast<float>(std::clamp(30 - m_iFishType, 5, 30));
    return engine::Vec2{p.x - s, p.y - 30.0f};
}

}  // namespace FishSpace
