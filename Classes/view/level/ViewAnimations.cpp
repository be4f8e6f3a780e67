/*
 * Looks an animation up in the shared cache and, on a miss, loads its file at most once per name.
 */
#include "Classes/view/level/ViewAnimations.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/graphics/AnimationCache.h"

engine::Animation* findViewAnimation(const char* name) {
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    if (engine::Animation* a = cache.getAnimation(name)) return a;
    static std::set<std::string, std::less<>> tried;
    if (tried.find(std::string_view(name)) != tried.end()) return nullptr;
    // Recorded before loading, so a name that fails is not read from disk again.
    tried.emplace(name);
    cache.addAnimationsWithFile(std::string(name) + ".plist");
    return cache.getAnimation(name);
}
