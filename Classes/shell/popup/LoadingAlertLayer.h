// LoadingAlertLayer: the blocking busy overlay (popup 52). The layout
// "LoadingAlertLayer.json" centred on the visible area inside a modal touch
// group at priority -1408; its widget "ld__img" turns 360 degrees a second.
#pragma once

#include "engine/core/Layer.h"

class LoadingAlertLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -1408;
    static LoadingAlertLayer* create();
    bool init() override;
    // Removes any overlay tagged 52 from the running scene and adds a new one
    // (z-order 1024, tag 52).
    static LoadingAlertLayer* showOnRunningScene();
    // Removes the overlay tagged 52 from the running scene, if any.
    static void removeFromRunningScene();
};
