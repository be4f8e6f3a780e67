// ToolTips: a tip box pointing at a spot of the screen with a short text.
//
// The screen is split into quarters at (568, 320): 0 right and above, 1
// right and at or below, 2 left and at or below, 3 left and above (x = 568
// counts as left, y = 320 as below). The anchor is the point moved 10 units
// away from the centre on both axes; the quarter of the anchor then decides
// the rest: the line "tip_line.png" runs from the anchor towards the centre
// and the frame "tip_frame.png" hangs at its far end, on the centre's side
// (above the end when hanging would take it past the visible bottom).
#pragma once

#include <string>

#include "Classes/shell/popup/SubLayer.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class ToolTips : public SubLayer {
public:
    static ToolTips* create(engine::Node* layer);
    explicit ToolTips(engine::Node* owner) : SubLayer(owner) {}
    using SubLayer::init;

    // Quarter of a point (see the banner).
    static int checkArea(const engine::Vec2& point);
    // Shows text at point; with autoHide the tip fades out after 3 s (delay()).
    // The fourth argument is kept for callers and changes nothing.
    void tip(const engine::Vec2& point, const std::string& text, bool autoHide, bool flag);
    // The tip of the automatic cannon change for that multiple.
    void createAutoCannonTip(const engine::Vec2& point, int multiple);
    // Every coloured child fades out over 0.5 s; the tip goes 0.5 s later.
    void fadeOut(float t = 0.5f) override;
    // Stops the tip's actions, lifts it to z-order 100, fades it out after 3 s.
    void delay();
    bool CheckSameString(const std::string& text) const { return text == m_strText; }

    const std::string& getText() const { return m_strText; }
    const engine::Vec2& getAnchor() const { return m_anchor; }
    const engine::Vec2& getLineEnd() const { return m_lineEnd; }
    engine::Sprite* getLine() const { return m_pLine; }
    engine::Sprite* getFrame() const { return m_pFrame; }
    engine::LabelTTF* getLabel() const { return m_pLabel; }

private:
    void build(const engine::Vec2& point, const std::string& text, float fontSize);

    std::string m_strText;
    engine::Vec2 m_anchor;
    engine::Vec2 m_lineEnd;
    engine::Sprite* m_pLine = nullptr;  // children of this layer
    engine::Sprite* m_pFrame = nullptr;
    engine::LabelTTF* m_pLabel = nullptr;
};
