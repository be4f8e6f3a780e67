// TopMulity: the number that rides above a boss or a chest.
//
// An empty sprite that draws nothing itself; it is the anchor of a digit
// label ("numberlabel_fishtop.png") and of an optional background picture.
// Both parts are children of the node that holds the TopMulity (the fish
// layer), not of the TopMulity, so they follow through its setters:
//   position p  -> background at p + offset, label at (p.x - 5, p.y + 20)
//   rotation r  -> the label turns with it (the background keeps its own turn)
//   z-order z   -> background z - 1, label z
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/Sprite.h"

namespace FishSpace {

class TopMulity : public engine::Sprite {
public:
    static TopMulity* create();
    using engine::Sprite::init;

    // Only while the TopMulity is on the screen: the picture joins the same
    // parent and becomes the background at `offset`.
    void setBg(engine::Sprite* bg, const engine::Vec2& offset);
    // Shows v (a new label takes the old one's place and turn).
    void setText(long v);
    // Background and label leave the screen, then the TopMulity itself.
    void free();

    using engine::Node::setPosition;
    void setPosition(const engine::Vec2& p) override;
    void setRotation(float degrees) override;
    void setLocalZOrder(int z) override;

    long getValue() const { return m_lValue; }
    engine::Sprite* getBg() const { return m_pBg.get(); }
    engine::LabelAtlas* getLabel() const { return m_pLabel.get(); }

    TopMulity() = default;

private:
    engine::RefPtr<engine::Sprite> m_pBg;
    engine::Vec2 m_ptBgOffset;
    engine::RefPtr<engine::LabelAtlas> m_pLabel;
    long m_lValue = 0;
};

}  // namespace FishSpace
