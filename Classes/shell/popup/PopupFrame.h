// PopupFrame: the frame of dialogs. A big frame is drawn from
// "popup_big_bg.png" (nominal 807 x 402), a small one from
// "popup_small_bg.png" (nominal 491 x 244), scaled to the popup's size and
// centred on the design area at (568, 320). A second style builds the frame
// from corner, edge and middle pieces.
#pragma once

#include <string>

#include "Classes/screenbase/GameViewLayer.h"
#include "engine/core/Geometry.h"

namespace engine {
class Sprite;
}

class PopupFrame : public GameViewLayer {
public:
    static constexpr float kBigWidth = 807.f, kBigHeight = 402.f;
    static constexpr float kSmallWidth = 491.f, kSmallHeight = 244.f;
    // Width from which a frame is big: 491 + (807 - 491) / 2.
    static constexpr float kBigFrom = 649.f;
    static constexpr float kCenterX = 568.f, kCenterY = 320.f;
    // Where opening animations start (see PopupLayer::actionShow).
    static constexpr float kStartScale = 0.001f;

    PopupFrame();

    // Size, kind and picture scales of the frame.
    virtual void setPopSize(const engine::Size& size);
    // setPopSize, then the frame picture of its kind at the centre.
    virtual void createFrame(const engine::Size& size);
    // The title underline, half its width, above the frame.
    virtual void addTitleBg();
    // Pieces of the corner-and-edge style.
    virtual void createTop();
    virtual void createBottom();
    virtual void createMiddle();
    virtual void batchCreate(const std::string& corner, const std::string& middle,
                             const std::string& side);

    const engine::Size& getPopSize() const { return m_size; }
    bool isBigFrame() const { return m_bBig; }
    float getFrameScaleX() const { return m_fScaleX; }
    float getFrameScaleY() const { return m_fScaleY; }
    // The frame rectangle (centred at (568, 320), of the frame's size).
    engine::Rect frameRect() const;
    engine::Sprite* getFrameSprite() const { return m_pFrame; }

protected:
    engine::Size m_size{kBigWidth, kBigHeight};
    float m_fScaleX = 1.f;
    float m_fScaleY = 1.f;
    bool m_bBig = true;
    float m_fTopY = 0.f;                 // y of the frame's top edge
    float m_fBottomY = 0.f;              // y of the frame's bottom edge
    engine::Sprite* m_pFrame = nullptr;  // child of this layer
};
