#pragma once
// StartPopup: what the start screen's reward popups (daily bonus, lucky wheel)
// share — opened at most once on a scene, over a dimmed screen, with a touch
// group that swallows every touch below it.

#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/ui/TouchGroup.h"

namespace StartPopup {

// The z-order the start screen's popups sit at.
constexpr int kZOrder = 1000;

// Adds a new T (T::create()) to the scene under T::kTag; nothing when the
// scene is missing or already shows one.
template <class T>
T* openOnce(engine::Node* scene) {
    if (scene == nullptr || scene->getChildByTag(T::kTag) != nullptr) return nullptr;
    T* layer = T::create();
    if (layer != nullptr) scene->addChild(layer, kZOrder, T::kTag);
    return layer;
}

// Puts the dimmed backdrop behind the layer and returns the touch group the
// popup's widgets go into (already a child of the layer).
engine::ui::TouchGroup* addDimmedTouchGroup(engine::Layer* layer, int touchPriority);

}  // namespace StartPopup
