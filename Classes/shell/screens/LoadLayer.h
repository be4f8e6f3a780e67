// LoadLayer: the busy overlay of a scene (z-order 10000): a black layer of
// alpha 80 over the whole design area, the plate "net_connect_bg.png" at the
// centre and the ring "net_connect_bigring.png" turning -360 degrees a second.
// It swallows every touch at priority -1152. Making one removes any busy
// overlay already on the scene.
#pragma once

#include "Classes/screenbase/GameLayer.h"

class LoadLayer : public GameLayer {
public:
    static constexpr int kTouchPriority = -1152;
    static constexpr int kZOrder = 10000;

    static LoadLayer* create(GameScene* scene);
    // Removes every busy overlay from the scene.
    static void removeLoadLayer(engine::Node* scene);

    explicit LoadLayer(GameScene* scene) : GameLayer(scene) {}
    using GameLayer::init;
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onExit() override;
};
