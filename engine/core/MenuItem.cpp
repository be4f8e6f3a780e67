/*
 * Holds the state and callback of a pressable item, and the variant that shows a different child
 * node for each state. In MenuItemSprite, changes of image, press or enabled state all end in
 * updateImages(), which picks the visible node from the current flags.
 */
#include "engine/core/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    return createWithInit<MenuItem>(std::move(callback));
}

bool MenuItem::init(Callback callback) {
    m_callback = std::move(callback);
    setAnchorPoint(Vec2{0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may remove this item; keep it alive until it returns.
    RefPtr<MenuItem> keep(this);
    // Runs a copy, because the callback may call setCallback() on this item and would otherwise
    // destroy the function being executed.
    Callback cb = m_callback;
    cb(this);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    return createWithInit<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference to one of the three image members, so the old child is removed before
// the member is overwritten. The new node is placed with its lower left corner on the item's. Null
// just empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* node, int zOrder) {
    if (slot == node) return;
    if (slot) removeChild(slot, true);
    slot = node;
    if (node) {
        node->setAnchorPoint(Vec2::ZERO);
        node->setPosition(Vec2::ZERO);
        addChild(node, zOrder);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* node) {
    replaceImage(m_normal, node, 0);
    // Only the normal node sets the size, so the touch area stays put during a press: with a 120 ×
    // 50 normal and a 130 × 60 selected node it remains 120 × 50. Null keeps the previous size.
    if (node) setContentSize(node->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* node) {
    replaceImage(m_selectedNode, node, 0);
}

void MenuItemSprite::setDisabledImage(Node* node) {
    replaceImage(m_disabled, node, 0);
}

void MenuItemSprite::updateImages() {
    // Exactly one node shows: disabled (when disabled and present), else
    // selected (when pressed and present), else normal.
    Node* show = m_normal;
    // A disabled item without a disabled node falls back to the normal one, even if its selected
    // flag is still set.
    if (!isEnabled() && m_disabled)
        show = m_disabled;
    else if (isEnabled() && isSelected() && m_selectedNode)
        show = m_selectedNode;
    for (Node* n : {m_normal, m_selectedNode, m_disabled})
        if (n) n->setVisible(n == show);
}

void MenuItemSprite::selected() {
    // The base call comes first, since updateImages() reads the flag it sets.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

}  // namespace engine
