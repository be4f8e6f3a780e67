/*
 * Unfolds and folds a column of buttons with a single toggle guarded by a busy flag. showMenu()
 * flips m_bOpen before anything moves, so isOpen() gives the state being moved to, and isBusy()
 * says whether the movement still runs. Opening ends through a timer that calls actionEnd();
 * closing ends when removeChild() has taken away the last button. m_shown holds a reference to
 * each button on the layer, and showMenu() does nothing until setUILayer() has given it a layer.
 */
#include "Classes/view/menu/MenuController.h"

#include <algorithm>

#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/graphics/Sprite.h"

const std::vector<MenuController::Button>& MenuController::buttons() {
    // Built once and kept, so the pointers handed out by find() stay valid. The longest rise, 0.35
    // s, equals kOpenSeconds; a slower button would still be moving when the busy flag clears.
    static const std::vector<Button> list = {
        {kTagReturn, "bt_menu_return.png", 370.f, 0.35f},
        {kTagShare, "bt_screen.png", 280.f, 0.3f},
        {kTagFishTable, "bt_menu_help.png", 190.f, 0.25f},
        {kTagSetup, "bt_menu_setup.png", 100.f, 0.2f},
    };
    return list;
}

MenuController::~MenuController() {
    // The buttons and their actions call back into this controller: they go
    // with it.
    for (const auto& node : m_shown) {
        node->stopAllActions();
        node->removeFromParent();
    }
}

const MenuController::Button* MenuController::find(int tag) {
    for (const Button& b : buttons())
        if (b.tag == tag) return &b;
    return nullptr;
}

void MenuController::setUILayer(engine::Node* layer, const engine::Vec2& basePoint) {
    m_pLayer = layer;
    m_basePoint = basePoint;
}

engine::Node* MenuController::getMenu(int tag) {
    const Button* b = find(tag);
    if (b == nullptr) return nullptr;
    engine::Sprite* normal = engine::Sprite::createWithPicture(b->picture);
    engine::Sprite* pressed = engine::Sprite::createWithPicture(b->picture);
    pressed->setColor(engine::Color3B{180, 180, 180});
    auto* item =
        engine::MenuItemSprite::create(normal, pressed, [this, tag](engine::Ref*) { press(tag); });
    item->setTag(tag);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(m_basePoint);
    // Closing looks up the rise by this tag, on the menu and not on the item inside it.
    menu->setTag(tag);
    return menu;
}

void MenuController::press(int tag) {
    if (m_onButton) m_onButton(tag);
}

void MenuController::showMenu() {
    if (m_bBusy || m_pLayer == nullptr) return;
    m_bBusy = true;
    m_bOpen = !m_bOpen;
    if (m_bOpen) {
        for (const Button& b : buttons()) {
            engine::Node* node = getMenu(b.tag);
            m_pLayer->addChild(node, kZOrder, b.tag);
            m_shown.emplace_back(node);
            MenuAction(node, b.seconds, b.rise, true);
        }
        // The busy timer runs on a button, which lives no longer than this
        // controller (the layer may outlive both).
        engine::Action* busy =
            engine::Sequence::create({engine::DelayTime::create(kOpenSeconds),
                                      engine::CallFunc::create([this] { actionEnd(); })});
        busy->setTag(kTagBusyAction);
        // Started after the loop, because MenuAction() begins with stopAllActions() and would kill
        // a timer already running on its button.
        m_shown.front()->runAction(busy);
        return;
    }
    // With no buttons no removeChild() call would follow, and the busy flag would stay set.
    if (m_shown.empty()) {
        actionEnd();
        return;
    }
    // Walks a copy of the list, so removals from m_shown cannot upset the loop.
    for (engine::Node* node : shownButtons()) {
        const Button* b = find(node->getTag());
        MenuAction(node, kCloseSeconds, b != nullptr ? b->rise : 0.f, false);
    }
}

std::vector<engine::Node*> MenuController::shownButtons() const {
    std::vector<engine::Node*> list;
    for (const auto& node : m_shown) list.push_back(node.get());
    return list;
}

bool MenuController::closeMenu() {
    // Without the check on m_bOpen the toggle would open a closed column.
    if (!m_bOpen || m_bBusy) return false;
    showMenu();
    return true;
}

void MenuController::MenuAction(engine::Node* node, float time, float rise, bool show) {
    if (node == nullptr) return;
    // The moves are relative: up 190 and down 190 meet at the base point only if the rise was
    // finished before the fall starts.
    node->stopAllActions();
    if (show) {
        node->runAction(
            engine::EaseBackOut::create(engine::MoveBy::create(time, engine::Vec2{0.f, rise})));
        return;
    }
    // The removal is the last step of the sequence, so a button leaves the layer after its fall
    // has ended.
    node->runAction(engine::Sequence::create(
        {engine::EaseBackIn::create(engine::MoveBy::create(time, engine::Vec2{0.f, -rise})),
         engine::CallFunc::create([this, node] { removeChild(node); })}));
}

void MenuController::actionEnd() {
    m_bBusy = false;
}

void MenuController::removeChild(engine::Node* node) {
    auto it =
        std::find_if(m_shown.begin(), m_shown.end(),
                     [node](const engine::RefPtr<engine::Node>& n) { return n.get() == node; });
    // A node that is not in the list changes nothing, not even the busy flag.
    if (it == m_shown.end()) return;
    // Holds the button through the erase and the removal, as this call comes from an action
    // running on that very node.
    engine::RefPtr<engine::Node> keep = *it;
    m_shown.erase(it);
    node->removeFromParent();
    if (m_shown.empty()) actionEnd();
}
