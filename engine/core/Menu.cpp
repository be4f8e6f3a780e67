/*
 * Follows one touch at a time across the items. onTouchBegan claims it and presses an item,
 * onTouchMoved shifts the press, and onTouchEnded activates whichever item is still pressed.
 * m_tracking says that a touch is held, while m_selected may be null in the meantime because the
 * finger has slid off the items.
 */
#include "engine/core/Menu.h"

#include "engine/core/MenuItem.h"

namespace engine {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createWithInit<Menu>(items);
}

bool Menu::init() {
    return init({});
}

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setTouchPriority(kMenuHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

MenuItem* Menu::itemForTouch(const Vec2& location) {
    // Children must be in drawing order before the reverse walk, or the first hit might not be the
    // top-most item.
    sortAllChildren();
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // A hidden or disabled item is passed over and does not block: an enabled item beneath it
        // can still be hit.
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(location);
        const Size& s = item->getContentSize();
        if (Rect{0.f, 0.f, s.width, s.height}.containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while the first is tracked, so it cannot take over m_selected.
    if (m_tracking || !m_enabled || !isVisibleInTree()) return false;
    m_selected = itemForTouch(touch->getLocation());
    if (!m_selected) return false;
    m_tracking = true;
    m_selected->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!m_tracking) return;
    MenuItem* now = itemForTouch(touch->getLocation());
    if (now == m_selected) return;
    if (m_selected) m_selected->unselected();
    m_selected = now;
    if (m_selected) m_selected->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    (void)touch;
    if (!m_tracking) return;
    // The state is cleared before the callback runs, so if that removes the menu, onExit finds no
    // press left to undo.
    m_tracking = false;
    MenuItem* item = m_selected;
    m_selected = nullptr;
    if (!item) return;
    // Activation may remove the menu; keep both alive until it returns.
    RefPtr<Menu> keepMenu(this);
    RefPtr<MenuItem> keepItem(item);
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    (void)touch;
    if (m_selected) m_selected->unselected();
    m_selected = nullptr;
    m_tracking = false;
}

// Leaving in mid-touch drops the press. If m_tracking stayed set, onTouchBegan would refuse new
// touches after the menu enters again.
void Menu::onExit() {
    if (m_selected) m_selected->unselected();
    m_selected = nullptr;
    m_tracking = false;
    Layer::onExit();
}

}  // namespace engine
