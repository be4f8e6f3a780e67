/*
 * Shows the remaining time as a ring of segments, each driven by its own actions rather than by a
 * shared counter. drawCircle() starts them all at once, and each calls segmentDone() when its turn
 * ends. The tags 0 to 14 are the only record of what is left, so other children of the clock must
 * not use them.
 */
#include "Classes/view/level/CircleClock.h"

#include "Classes/common/SoundUtil.h"
#include "Classes/view/level/ViewAnimations.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/Sprite.h"

CircleClock* CircleClock::create(engine::Node* layer) {
    CircleClock* clock = engine::createWithInit<CircleClock>();
    if (clock && layer) layer->addChild(clock);
    return clock;
}

void CircleClock::drawCircle() {
    for (int i = 0; i < kSegments; ++i) {
        removeChildByTag(i);
        engine::Sprite* segment = engine::Sprite::createWithPicture("circle_single.png");
        segment->setAnchorPoint(engine::Vec2{0.5f, -2.f});
        segment->setPosition(engine::Vec2::ZERO);
        // Segment 0 starts at 24 degrees and is given 1 s; segment 14 starts at 360 and is given
        // 15 s.
        segment->setRotation(static_cast<float>(i + 1) * kDegreesPerSegment);
        addChild(segment, 0, i);
        segment->runAction(
            engine::Sequence::create({engine::RotateTo::create(static_cast<float>(i + 1), 0.f),
                                      engine::CallFunc::create([this, i] { segmentDone(i); })}));
    }
}

void CircleClock::segmentDone(int i) {
    if (i >= kTickFrom) SoundUtil::sharedEngine()->playEffect(kTickSound);
    if (engine::Animation* anim = findViewAnimation("double_timeup")) {
        engine::Sprite* flash = engine::Sprite::create();
        flash->setPosition(0.f, 64.f);
        addChild(flash, 1);
        // The three actions run side by side; the removal after 0.7 s ends whatever is left of the
        // repeats.
        flash->runAction(engine::Repeat::create(engine::Animate::create(anim), 4));
        flash->runAction(engine::MoveTo::create(0.5f, engine::Vec2::ZERO));
        flash->runAction(engine::Sequence::create(
            {engine::FadeOut::create(0.7f), engine::RemoveSelf::create()}));
    }
    // Comes last, because it removes the node whose action made the call.
    removeChildByTag(i);
}

int CircleClock::segmentsLeft() const {
    int n = 0;
    for (int i = 0; i < kSegments; ++i)
        if (getChildByTag(i)) ++n;
    return n;
}
