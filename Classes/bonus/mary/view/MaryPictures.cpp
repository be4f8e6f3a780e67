/*
 * Turns a catalogue type into something to show, going from the type's entry to its sheet, frame
 * names and animation name. Pictures and animations are looked up by name in shared caches, so
 * both builders call LoadFishSheet() first. A type without an entry yields an empty sprite, a zero
 * turn or null rather than an error.
 */
#include "Classes/bonus/mary/view/MaryPictures.h"

#include <algorithm>
#include <string>

#include "Classes/fishworld/FishConfInfo.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace marypics {

using FishSpace::FishConfInfo;
using FishSpace::SingleFishInfo;

void LoadFishSheet(uint8_t type) {
    const SingleFishInfo* info = FishConfInfo::GetFishInfo(type);
    if (info == nullptr || info->m_szPlistName[0] == '\0') return;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    if (!frames.isSpriteFramesWithFileLoaded(info->m_szPlistName))
        frames.addSpriteFramesWithFile(info->m_szPlistName);
}

float FishTurn(uint8_t type) {
    const SingleFishInfo* info = FishConfInfo::GetFishInfo(type);
    // A catalogue rotation of 90 gives 360, a full turn; types from 50 up are not turned.
    if (info == nullptr || type >= 50) return 0.f;
    return static_cast<float>(info->m_iRotation + 270);
}

engine::Sprite* FishPicture(uint8_t type, const engine::Size& box, float degrees) {
    const SingleFishInfo* info = FishConfInfo::GetFishInfo(type);
    if (info == nullptr) return engine::Sprite::create();
    LoadFishSheet(type);
    const std::string prefix = info->m_szFramePrefix;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // Prefers the first frame of a numbered series and falls back to a single picture without a
    // number.
    const std::string name =
        frames.getSpriteFrameByName(prefix + "_01.png") ? prefix + "_01.png" : prefix + ".png";
    engine::Sprite* s = engine::Sprite::createWithPicture(name);
    s->setRotation(degrees);
    engine::Size size = s->getContentSize();
    // A quarter turn swaps the box the picture has to fit.
    const int quarter = (static_cast<int>(degrees) / 90) % 2;
    // 270 degrees is three quarter turns, an odd number, so width and height swap; 360 is four and
    // leaves them.
    if (quarter != 0) std::swap(size.width, size.height);
    // The smaller ratio fits both sides and keeps the proportions. An empty picture is left
    // unscaled, which avoids a division by zero.
    if (size.width > 0 && size.height > 0)
        s->setScale(std::min(box.width / size.width, box.height / size.height));
    return s;
}

engine::Animation* FishAnimation(uint8_t type, float speed) {
    const SingleFishInfo* info = FishConfInfo::GetFishInfo(type);
    if (info == nullptr || info->m_szAnimName[0] == '\0') return nullptr;
    LoadFishSheet(type);
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    engine::Animation* anim = cache.getAnimation(info->m_szAnimName);
    if (anim == nullptr && cache.addAnimationsWithFile(std::string(info->m_szAnimName) + ".plist"))
        anim = cache.getAnimation(info->m_szAnimName);
    if (anim == nullptr) return nullptr;
    // The cached animation is shared, so the new delay goes on a copy. At speed 2 a delay of 0.1
    // becomes 0.05, and the floor of 0.01 rules out division by zero.
    engine::Animation* fast = anim->clone();
    fast->setDelayPerUnit(anim->getDelayPerUnit() / std::max(speed, 0.01f));
    fast->setRestoreOriginalFrame(true);
    return fast;
}

}  // namespace marypics
