/*
 * Finds animations by name in the shared cache, loading a missing one from its plist, and runs a
 * fixed scale bump on a node.
 */
#include "Classes/view/level/ViewAnimations.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Node.h"
#include "engine/graphics/AnimationCache.h"

engine::Animation* findViewAnimation(const char* name) {
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    if (engine::Animation* a = cache.getAnimation(name)) return a;
    static std::set<std::string, std::less<>> tried;
    if (tried.find(std::string_view(name)) != tried.end()) return nullptr;
    // Noted before the load, so a failed file is not read again.
    tried.emplace(name);
    cache.addAnimationsWithFile(std::string(name) + ".plist");
    return cache.getAnimation(name);
}

void runFreezeBump(engine::Node* node) {
    if (!node) return;
    // The ease wraps the whole inner sequence, so the bounce bends the 0.4 s timeline of all four
    // scalings together rather than each one.
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f),
         engine::EaseBounceOut::create(engine::Sequence::create(
             {engine::ScaleTo::create(0.1f, 0.95f), engine::ScaleTo::create(0.1f, 1.f),
              engine::ScaleTo::create(0.1f, 0.95f), engine::ScaleTo::create(0.1f, 1.f)}))}));
}
