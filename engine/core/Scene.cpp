/*
 * Makes the root node of a screen, which takes the director's window size once, when init runs.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2{0.5f, 0.5f});
}

Scene* Scene::create() {
    return createWithInit<Scene>();
}

bool Scene::init() {
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

}  // namespace engine
