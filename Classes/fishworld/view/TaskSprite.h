// TaskSprite: a task fish drawn as one sprite with a picture of its own.
//
// Differs from FishSprite in that it is never mirrored, sits one thousand
// steps higher (2000 - 10 * type), keeps its picture upright along the path
// when its type does not spin (heading 180), drops its shadow 30 units, has
// no death animation (it vanishes at the next sweep), and plays its still
// picture "<FRAME_PREFIX>.png" when its type has no animation.
#pragma once

#include "Classes/fishworld/view/FishSprite.h"

namespace FishSpace {

class TaskSprite : public FishSprite {
public:
    static TaskSprite* create();

    // The first point places the sprite without turning it.
    bool initTrack(CardinalRotation* action) override;
    // Animated types: fade in and swim (no death animation). Still types:
    // the picture "<FRAME_PREFIX>.png" fades in; false when it is missing.
    bool play(std::uint8_t status) override;
    // Only swimmingOver(): freed by the next sweep.
    void SetFishDead() override;
    int getFishZOrder() const override;
    // As FishSprite, and the shadow is forgotten.
    void free() override;
    // Task sprites are never mirrored.
    void setFlippedX(bool flipped) override;

    TaskSprite() = default;

protected:
    engine::Vec2 shadowPositionFor(const engine::Vec2& p) const override;
};

}  // namespace FishSpace
