// The animation cache: animations by name, added by code or loaded from
// animation descriptions (".plist", the two layouts in docs/formats.md).
//
// Loading first loads the sprite sheets the file lists under
// properties/spritesheets, then looks every frame up in the sprite-frame
// cache. A frame that is not there is logged with file and line and left out;
// an animation left without frames is logged and not added.
#pragma once

#include <map>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/graphics/Animation.h"

namespace engine {

class PlistValue;

class AnimationCache {
public:
    static AnimationCache& getInstance();

    void addAnimation(Animation* animation, const std::string& name);
    // The animation of that name, or nullptr.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();
    std::size_t getAnimationCount() const { return m_animations.size(); }

    // Loads every animation of a description; false (logged) when the file
    // cannot be read or has no "animations" dictionary.
    bool addAnimationsWithFile(const std::string& plist);
    bool addAnimationsWithDictionary(const PlistValue& root, const std::string& plistForLog);

private:
    AnimationCache() = default;
    Animation* parseAnimation(const std::string& name, const PlistValue& def,
                              const std::string& plist);

    std::map<std::string, RefPtr<Animation>> m_animations;
};

}  // namespace engine
