// Menu items: things a Menu can press.
//   MenuItem        a plain item: enabled switch, selected state, a callback
//                   called with the item on activate()
//   MenuItemSprite  shows a normal, a selected (pressed) and a disabled node;
//                   a missing selected or disabled node shows the normal one.
// Items take their content size from the normal node. Colour and opacity
// cascade into their nodes.
#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;
    static MenuItem* create(Callback callback = nullptr);
    using Node::init;
    bool init(Callback callback);

    // Calls the callback (when enabled).
    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }
    // Content rectangle in the parent's (menu's) space.
    Rect rect() const { return getBoundingBox(); }
    bool hasColorAndOpacity() const override { return true; }

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* node);
    void setSelectedImage(Node* node);
    void setDisabledImage(Node* node);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedNode; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(Node*& slot, Node* node, int zOrder);
    void updateImages();
    Node* m_normal = nullptr;  // children of the item
    Node* m_selectedNode = nullptr;
    Node* m_disabled = nullptr;
};

}  // namespace engine
