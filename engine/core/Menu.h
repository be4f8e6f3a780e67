// Menu: a layer that presses its MenuItem children by touch.
//
// A touch that begins on an enabled, visible item is claimed (and swallowed:
// nothing after the menu sees it) and shows the item pressed; moving off
// releases the press, moving onto another item presses that one; the item
// acts when the touch ends on it. Touches that begin elsewhere are left to
// others. Default touch priority kMenuHandlerPriority (−128); equal
// priorities go to what is drawn on top (TouchDispatcher.h), so a menu
// inside a layer of the same priority is served before that layer. A menu
// inside a swallowing popup must take the popup's priority or a better one.
// The menu sits at (0, 0) and its items are placed in its (= the parent's)
// coordinates.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Layer.h"

namespace engine {

class MenuItem;

constexpr int kMenuHandlerPriority = -128;

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    bool init(const std::vector<MenuItem*>& items);

    // Turns pressing off (items stay as they are).
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    // The enabled, visible item under a design-space point, top-most first.
    MenuItem* itemForTouch(const Vec2& location);

private:
    MenuItem* m_selected = nullptr;
    bool m_tracking = false;
    bool m_enabled = true;
};

}  // namespace engine
