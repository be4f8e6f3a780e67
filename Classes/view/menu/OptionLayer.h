// OptionLayer: the settings (popup 5), on the running scene at z-order 1000
// with tag 5.
//
// The layout "OptionLayer.json" on a node at the centre of the visible area,
// in a modal touch group at priority -384: the close button and three
// switches, music ("music_btn", setting 0), sound effects ("sound_btn", 1)
// and smooth mode ("effect_btn", 2); a lit switch means on. The title and the
// three row labels are drawn in code. The node grows from 0.2 to 1 in 0.2 s.
// A switch reacts at the end of a touch: its setting becomes the opposite of
// its lit look, the settings are stored and applied at once (SetupSwitches)
// and the look flips. The close button removes the layer.
#pragma once

#include "engine/core/Layer.h"

namespace engine::ui {
class Button;
class TouchGroup;
class Widget;
}  // namespace engine::ui

class OptionLayer : public engine::Layer {
public:
    static constexpr int kPopupNumber = 5;
    static constexpr int kZOrder = 1000;
    static constexpr int kTouchPriority = -384;

    static OptionLayer* create();
    using engine::Layer::init;
    bool init() override;

    void initView();
    void initEvent();
    void onCloseBtnCallback(engine::ui::Widget* sender);
    void onMusicBtnCallback(engine::ui::Widget* sender);
    void onSoundBtnCallback(engine::ui::Widget* sender);
    void onEffectBtnCallback(engine::ui::Widget* sender);
    void onReviewBtnCallback(engine::ui::Widget* sender);

    // The switch of setting 0..2 (null when the layout lacks it).
    engine::ui::Button* getSwitch(int setting) const;
    engine::ui::Button* getCloseButton() const { return m_pClose; }
    engine::ui::Button* getReviewButton() const { return m_pReview; }
    engine::ui::TouchGroup* getTouchGroup() const { return m_pGroup; }
    engine::Node* getPanel() const { return m_pNode; }

private:
    void toggle(int setting);

    engine::ui::TouchGroup* m_pGroup = nullptr;
    engine::Node* m_pNode = nullptr;
    engine::ui::Button* m_pClose = nullptr;
    engine::ui::Button* m_pReview = nullptr;
    engine::ui::Button* m_pSwitch[3] = {nullptr, nullptr, nullptr};
};
