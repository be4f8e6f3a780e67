/*
 * Assembles a ship from one hull picture and fourteen oars, two in each of seven rows, all added
 * as children of the ship, with each oar looping the same cached animation through an action of
 * its own.
 */
#include "Classes/fishworld/view/PirateShip.h"

#include <string>

#include "Classes/fishworld/FishConfInfo.h"
#include "engine/core/ActionComposite.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/AnimationCache.h"

namespace FishSpace {

namespace {
constexpr int kOarEntry = 68;
constexpr float kOarX = 112.0f;
constexpr float kOarRows[] = {-75.0f, -23.0f, 29.0f, 81.0f, 133.0f, 185.0f, 237.0f};

// The plist is loaded only when the cache lacks the name. Null means no entry, an empty name or a
// failed load; play() then adds the oars without motion.
engine::Animation* oarAnimation() {
    const SingleFishInfo* info = FishConfInfo::GetFishInfo(kOarEntry);
    if (info == nullptr || info->m_szAnimName[0] == '\0') return nullptr;
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    const std::string name = info->m_szAnimName;
    engine::Animation* anim = cache.getAnimation(name);
    if (anim == nullptr && cache.addAnimationsWithFile(name + ".plist")) {
        anim = cache.getAnimation(name);
    }
    return anim;
}
}  // namespace

PirateShip* PirateShip::create() {
    return engine::createWithInit<PirateShip>();
}

// Call once per ship: each call adds another hull and another fourteen oars.
void PirateShip::play() {
    addChild(engine::Sprite::createWithPicture("pirate_ship_bg.png"), 10);
    engine::Animation* oars = oarAnimation();
    for (float y : kOarRows) {
        for (int side = 0; side < 2; ++side) {
            engine::Sprite* oar = engine::Sprite::create();
            oar->setPosition(side == 0 ? -kOarX : kOarX, y);
            if (side == 0) oar->setFlipX(true);
            if (oars != nullptr) {
                oar->runAction(engine::RepeatForever::create(engine::Animate::create(oars)));
            }
            addChild(oar, 0);
        }
    }
}

}  // namespace FishSpace
