// LeaveConfirmLayer: the two-button question of the back key in a level
// ("message_layer_tips_8") on an opaque plate: the first button leaves the
// level, the second only closes the question. Dims the screen and swallows
// every other touch.
#pragma once

#include <functional>

#include "Classes/screenbase/GameViewLayer.h"

namespace engine {
class Scene;
}

class LeaveConfirmLayer : public GameViewLayer {
public:
    static constexpr int kTouchPriority = -1024;
    static constexpr int kZOrder = 1024;
    // On the plate ("popup_small_bg.png"): the question above the middle,
    // the buttons ("popup_bt_bg.png" scaled) in the lower half.
    static constexpr float kTextAbove = 45.f;
    static constexpr float kButtonY = 62.f;
    static constexpr float kButtonGap = 110.f;
    static constexpr float kButtonScale = 0.85f;

    static LeaveConfirmLayer* create(engine::Scene* scene, int tag, std::function<void()> onLeave);
    using GameViewLayer::init;
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override { return touch != nullptr; }
    void onEnter() override;

private:
    std::function<void()> m_onLeave;
};
