/*
 * Turns animation descriptions into Animation objects and hands them out by name. A file request
 * first drops outdated answers, then tries the remembered ones, and only then reads the file.
 * Sheets listed in the description load before its animations are parsed, because parsing looks
 * each frame name up in the sprite-frame cache. The remembered answers hold for one frame-cache
 * generation, one list of search paths and one resource root together.
 */
#include "engine/graphics/AnimationCache.h"

#include "engine/graphics/Plist.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache instance;
    return instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!FISH_CHECK(animation != nullptr)) return;
    // A name already in use gets the new animation in place of the old one.
    m_animations[name] = animation;
}

Animation* AnimationCache::getAnimation(std::string_view name) const {
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    m_animations.erase(name);
    // The map does not record which file gave which animation, so every answer goes. If they
    // stayed, asking for the file again would answer true while the removed animation remained
    // absent.
    m_files.clear();
}

void AnimationCache::removeAllAnimations() {
    m_animations.clear();
    m_files.clear();
}

void AnimationCache::checkFiles() {
    const unsigned long generation = SpriteFrameCache::getInstance().getGeneration();
    const FileUtils& files = FileUtils::getInstance();
    if (generation == m_filesGeneration && files.getSearchPaths() == m_filesSearchPaths &&
        files.getResourceRoot() == m_filesRoot)
        return;
    m_files.clear();
    m_filesGeneration = generation;
    m_filesSearchPaths = files.getSearchPaths();
    m_filesRoot = files.getResourceRoot();
}

bool AnimationCache::addAnimationsWithFile(const std::string& plist) {
    checkFiles();
    const auto known = m_files.find(plist);
    // A false answer is remembered as well, so a missing or malformed file is not tried again on
    // every ask.
    if (known != m_files.end()) return known->second;
    PlistValue root;
    const bool ok = readPlistFile(plist, root) && addAnimationsWithDictionary(root, plist);
    // Loading the file's own sheets changes the frames, which may answer
    // files read before: those are read again when asked.
    checkFiles();
    // Stored after the second check, because that check may empty m_files. Stored earlier, this
    // answer would be lost and the file read again on the next ask.
    m_files[plist] = ok;
    return ok;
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
        // An animation that fails to parse is skipped and the others still load. The result stays
        // true even if none could be added.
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
    // The presence of "delayPerUnit" decides, not its value: when both keys are given, "delay" is
    // ignored even if "delayPerUnit" is 0.
    float delay = def.has("delayPerUnit") ? def["delayPerUnit"].asFloat() : def["delay"].asFloat();
    if (delay < 0.f) {
        logPlistError(plist, def, "animation \"" + name + "\": negative delay");
        delay = 0.f;
    }
    anim->setDelayPerUnit(delay);
    int loops = def["loops"].asInt(1);
    // Clamping comes before the conversion to unsigned, where a count of -1 would turn into a huge
    // number of loops.
    anim->setLoops(loops < 1 ? 1u : static_cast<unsigned int>(loops));
    anim->setRestoreOriginalFrame(def["restoreOriginalFrame"].asBool(false));
    return anim;
}

}  // namespace engine
