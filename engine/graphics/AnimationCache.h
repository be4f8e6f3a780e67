// The animation cache: animations by name, added by code or loaded from
// animation descriptions (".plist", the two layouts in docs/formats.md).
//
// Loading first loads the sprite sheets the file lists under
// properties/spritesheets, then looks every frame up in the sprite-frame
// cache. A frame that is not there is logged with file and line and left out;
// an animation left without frames is logged and not added. A description
// is read once: asking for it again answers what the first load gave, until
// an animation is removed, the sprite frames change or the file search paths
// change (the next ask then reads it again), so lookups of a name the file lacks cost no reading.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/graphics/Animation.h"

namespace engine {

class PlistValue;

class AnimationCache {
public:
    static AnimationCache& getInstance();

    void addAnimation(Animation* animation, const std::string& name);
    // The animation of that name, or nullptr (a lookup builds no string).
    Animation* getAnimation(std::string_view name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();
    std::size_t getAnimationCount() const { return m_animations.size(); }

    // Loads every animation of a description; false (logged) when the file
    // cannot be read or has no "animations" dictionary. A file already read
    // (see above) is not read again and gives its first answer (not logged again).
    bool addAnimationsWithFile(const std::string& plist);
    bool addAnimationsWithDictionary(const PlistValue& root, const std::string& plistForLog);

private:
    AnimationCache() = default;
    // Forgets the files read when the frames or the search paths changed.
    void checkFiles();
    Animation* parseAnimation(const std::string& name, const PlistValue& def,
                              const std::string& plist);

    std::map<std::string, RefPtr<Animation>, std::less<>> m_animations;
    // Descriptions read, with their answer, valid for the frame cache
    // generation m_filesGeneration.
    std::map<std::string, bool> m_files;
    unsigned long m_filesGeneration = 0;
    std::vector<std::string> m_filesSearchPaths;
    std::string m_filesRoot;
};

}  // namespace engine
