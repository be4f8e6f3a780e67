// PlaceholderLevelLayer: stands in for the level screen until it is built.
// It shows the level's background picture and a caption; the back key (or
// a tap) leaves the level the same way the level screen does.
#pragma once

#include "Classes/screenbase/GameLayer.h"

class PlaceholderLevelLayer : public GameLayer {
public:
    static PlaceholderLevelLayer* create(GameScene* scene, int toll);
    PlaceholderLevelLayer(GameScene* scene, int toll) : GameLayer(scene), m_iToll(toll) {}
    using GameLayer::init;
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    void leave();
    int m_iToll = 0;
    bool m_bLeaving = false;
};
