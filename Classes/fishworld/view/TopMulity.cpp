/*
 * Keeps a digit label and an optional background in step with an invisible anchor sprite. Since
 * both are siblings of the anchor, nothing is inherited from it, and each overridden setter passes
 * its change on by hand. The anchor therefore has to be in a parent before setBg() or setText()
 * can put a part on the screen.
 */
#include "Classes/fishworld/view/TopMulity.h"

#include <string>

namespace FishSpace {

namespace {
const char* const kDigits = "numberlabel_fishtop.png";
}  // namespace

TopMulity* TopMulity::create() {
    return engine::createWithInit<TopMulity>();
}

void TopMulity::setBg(engine::Sprite* bg, const engine::Vec2& offset) {
    engine::Node* parent = getParent();
    if (parent == nullptr || bg == nullptr) return;
    parent->addChild(bg, getLocalZOrder() - 1);
    m_pBg = bg;
    m_ptBgOffset = offset;
    bg->setPosition(getPosition() + offset);
}

void TopMulity::setText(long v) {
    m_lValue = v;
    engine::LabelAtlas* label =
        engine::LabelAtlas::createWithCellCount(std::to_string(v), kDigits, '0', 10);
    if (label == nullptr) return;
    label->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    // The old label is read before it is removed; a first label has nothing to copy and gets its
    // place from the next setPosition().
    if (m_pLabel) {
        label->setPosition(m_pLabel->getPosition());
        label->setRotation(m_pLabel->getRotation());
        m_pLabel->removeFromParentAndCleanup(true);
    }
    m_pLabel = label;
    if (getParent() != nullptr) getParent()->addChild(label, getLocalZOrder());
}

void TopMulity::free() {
    // Removing the anchor alone would leave these siblings on the screen.
    if (m_pBg) m_pBg->removeFromParentAndCleanup(true);
    if (m_pLabel) m_pLabel->removeFromParentAndCleanup(true);
    removeFromParentAndCleanup(true);
}

void TopMulity::setPosition(const engine::Vec2& p) {
    engine::Sprite::setPosition(p);
    if (m_pBg) {
        m_pBg->setPosition(p + m_ptBgOffset);
        m_pBg->setLocalZOrder(m_pBg->getLocalZOrder());
    }
    // An anchor at (100, 200) puts the label at (95, 220).
    if (m_pLabel) m_pLabel->setPosition(engine::Vec2{p.x - 5.0f, p.y + 20.0f});
}

void TopMulity::setRotation(float degrees) {
    engine::Sprite::setRotation(degrees);
    if (m_pLabel) m_pLabel->setRotation(degrees);
}

void TopMulity::setLocalZOrder(int z) {
    engine::Sprite::setLocalZOrder(z);
    if (m_pBg) m_pBg->setLocalZOrder(z - 1);
    if (m_pLabel) m_pLabel->setLocalZOrder(z);
}

}  // namespace FishSpace
