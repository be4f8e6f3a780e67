// MenuController: the column of four buttons the level's menu button unfolds.
//
// A plain object owned by the UI layer. The buttons exist only while the
// column is open; each is added to the UI layer at z-order 20 at the base
// point (the menu button's position) and rises from it:
//   tag 24  "bt_menu_return.png"  rise 370  0.35 s  back to the start screen
//   tag 304 "bt_screen.png"       rise 280  0.30 s  share a screenshot
//   tag 303 "bt_menu_help.png"    rise 190  0.25 s  the fish table
//   tag 302 "bt_menu_setup.png"   rise 100  0.20 s  the settings
// showMenu() flips the column: opening moves every button up by its rise
// with a back-out ease and stays busy for 0.35 s; closing moves them down in
// 0.2 s with a back-in ease, removes each and then clears the busy flag. A
// press while busy is ignored. A press on a column button reaches the button
// handler with its tag.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

namespace engine {
class Node;
}

class MenuController {
public:
    static constexpr int kTagReturn = 24;
    static constexpr int kTagShare = 304;
    static constexpr int kTagFishTable = 303;
    static constexpr int kTagSetup = 302;
    static constexpr int kZOrder = 20;
    static constexpr float kOpenSeconds = 0.35f;   // busy after opening
    static constexpr float kCloseSeconds = 0.2f;   // every button goes down in
    static constexpr int kTagBusyAction = 0x3e7a;  // the opening's busy timer

    struct Button {
        int tag;
        const char* picture;
        float rise;
        float seconds;
    };
    static const std::vector<Button>& buttons();

    using ButtonHandler = std::function<void(int tag)>;

    MenuController() = default;
    // Takes its buttons off the layer.
    ~MenuController();
    MenuController(const MenuController&) = delete;
    MenuController& operator=(const MenuController&) = delete;

    void setUILayer(engine::Node* layer, const engine::Vec2& basePoint);
    void setButtonHandler(ButtonHandler handler) { m_onButton = std::move(handler); }
    // Opens or closes the column; nothing while an unfold is running.
    void showMenu();
    // Closes an open column that is not busy (a touch outside it); true when
    // it started closing.
    bool closeMenu();
    // The column button of that tag at the base point (not yet added).
    engine::Node* getMenu(int tag);
    // Moves node up (show) or down by rise in time; hiding removes it after.
    void MenuAction(engine::Node* node, float time, float rise, bool show);
    // The unfold finished: clears the busy flag.
    void actionEnd();
    // A closing button arrived: it leaves the layer; the last one clears busy.
    void removeChild(engine::Node* node);

    bool isOpen() const { return m_bOpen; }
    bool isBusy() const { return m_bBusy; }
    const engine::Vec2& getBasePoint() const { return m_basePoint; }
    engine::Node* getUILayer() const { return m_pLayer; }
    // The column's buttons on the layer now (empty when closed).
    std::vector<engine::Node*> shownButtons() const;

private:
    static const Button* find(int tag);
    void press(int tag);

    engine::Node* m_pLayer = nullptr;  // the UI layer; it owns this controller
    engine::Vec2 m_basePoint;
    bool m_bOpen = false;
    bool m_bBusy = false;
    std::vector<engine::RefPtr<engine::Node>> m_shown;  // children of the layer
    ButtonHandler m_onButton;
};
