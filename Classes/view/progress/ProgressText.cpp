/*
 * Puts values into display texts, fetches named animations through the shared cache and shrinks
 * nodes that are too wide.
 */
#include "Classes/view/progress/ProgressText.h"

#include "engine/core/Node.h"
#include "engine/graphics/AnimationCache.h"

namespace ProgressText {

std::string withValue(const std::string& text, const std::string& value) {
    std::size_t at = text.find("%d");
    const std::size_t s = text.find("%s");
    // The earlier of the two place holders wins and only that one is replaced: "x%d" with 50 gives
    // "x50".
    if (s != std::string::npos && (at == std::string::npos || s < at)) at = s;
    if (at == std::string::npos) return text.empty() ? value : text + " " + value;
    return text.substr(0, at) + value + text.substr(at + 2);
}

std::string withValue(const std::string& text, long value) {
    return withValue(text, std::to_string(value));
}

engine::Animation* findAnimation(const char* name) {
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    if (engine::Animation* a = cache.getAnimation(name)) return a;
    cache.addAnimationsWithFile(std::string(name) + ".plist");
    return cache.getAnimation(name);
}

void fitWidth(engine::Node* node, float maxWidth) {
    if (node == nullptr || maxWidth <= 0.f) return;
    const float width = node->getContentSize().width;
    // A width of 240 with a limit of 180 gives scale 0.75, which replaces any scale the node had.
    if (width > maxWidth) node->setScale(maxWidth / width);
}

}  // namespace ProgressText
