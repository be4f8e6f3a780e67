#include "engine/graphics/AnimationCache.h"

#include "engine/graphics/Plist.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/Log.h"

namespace engine {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache instance;
    return instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!FISH_CHECK(animation != nullptr)) return;
    m_animations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    m_animations.erase(name);
}

void AnimationCache::removeAllAnimations() {
    m_animations.clear();
}

bool AnimationCache::addAnimationsWithFile(const std::string& plist) {
    PlistValue root;
    if (!readPlistFile(plist, root)) return false;
    return addAnimationsWithDictionary(root, plist);
}

bool AnimationCache::addAnimationsWithDictionary(const PlistValue& root, const std::string& plist) {
    if (!root.isDict() || !root["animations"].isDict()) {
        logPlistError(plist, root, "no \"animations\" dictionary");
        return false;
    }
    for (const PlistValue& sheet : root["properties"]["spritesheets"].items()) {
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet.asString());
    }
    for (const auto& entry : root["animations"].entries()) {
        if (Animation* anim = parseAnimation(entry.first, entry.second, plist)) {
            addAnimation(anim, entry.first);
        }
    }
    return true;
}

// Two layouts: frames as plain names with "delay" seconds per frame, or
// frames as dictionaries {spriteframe, delayUnits} with "delayPerUnit",
// "loops" and "restoreOriginalFrame".
Animation* AnimationCache::parseAnimation(const std::string& name, const PlistValue& def,
                                          const std::string& plist) {
    if (!def.isDict() || !def["frames"].isArray()) {
        logPlistError(plist, def, "animation \"" + name + "\": no \"frames\" array");
        return nullptr;
    }
    const SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    Animation* anim = Animation::create();
    for (const PlistValue& item : def["frames"].items()) {
        std::string frameName = item.isDict() ? item["spriteframe"].asString() : item.asString();
        float units = item.isDict() ? item["delayUnits"].asFloat(1.f) : 1.f;
        SpriteFrame* frame = frames.getSpriteFrameByName(frameName);
        if (frame == nullptr) {
            logPlistError(plist, item,
                          "animation \"" + name + "\": frame \"" + frameName + "\" not found");
            continue;
        }
        anim->addFrame(AnimationFrame::create(frame, units));
    }
    if (anim->getFrameCount() == 0) {
        logPlistError(plist, def, "animation \"" + name + "\" has no frames");
        return nullptr;
    }
    float delay = def.has("delayPerUnit") ? def["delayPerUnit"].asFloat() : def["delay"].asFloat();
    if (delay < 0.f) {
        logPlistError(plist, def, "animation \"" + name + "\": negative delay");
        delay = 0.f;
    }
    anim->setDelayPerUnit(delay);
    int loops = def["loops"].asInt(1);
    anim->setLoops(loops < 1 ? 1u : static_cast<unsigned int>(loops));
    anim->setRestoreOriginalFrame(def["restoreOriginalFrame"].asBool(false));
    return anim;
}

}  // namespace engine
