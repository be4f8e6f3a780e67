#include "Classes/view/level/ViewAnimations.h"

#include <set>
#include <string>

#include "engine/graphics/AnimationCache.h"

engine::Animation* findViewAnimation(const char* name) {
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    if (engine::Animation* a = cache.getAnimation(name)) return a;
    static std::set<std::string> tried;
    if (!tried.insert(name).second) return nullptr;
    cache.addAnimationsWithFile(std::string(name) + ".plist");
    return cache.getAnimation(name);
}
