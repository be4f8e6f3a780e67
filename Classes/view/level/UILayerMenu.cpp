// The UI layer's menu column and what its buttons open.
#include <vector>

#include "Classes/core/FishInterfaces.h"
#include "Classes/shell/popup/PopupIds.h"
#include "Classes/view/effects/WinEffects.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/menu/MenuController.h"
#include "Classes/view/menu/SharePopupLayer.h"
#include "engine/core/Scene.h"

namespace {
constexpr int kTagWinAction = 17;  // the win effect's hiding action
}  // namespace

void UILayer::showMenu() {
    m_pMenu->showMenu();
}

void UILayer::onMenuButton(int tag) {
    // The column folds behind whatever its button opens.
    m_pMenu->closeMenu();
    switch (tag) {
        case MenuController::kTagReturn:
            if (m_pSocketSink) m_pSocketSink->backLobby();
            break;
        case MenuController::kTagShare:
            shareScreen(true);
            break;
        case MenuController::kTagFishTable:
            if (m_openPopup) m_openPopup(POPUP_FISH_MULITY);
            break;
        case MenuController::kTagSetup:
            if (m_openPopup) m_openPopup(POPUP_OPTION);
            break;
        default:
            break;
    }
}

void UILayer::shareScreen(bool blasting) {
    if (engine::Node* win = getChildByTag(WinEffects::kTagWin)) {
        win->stopActionByTag(kTagWinAction);
        win->setVisible(true);
    }
    // The picture shows the game, not the menu column that led here.
    const std::vector<engine::Node*> column = m_pMenu->shownButtons();
    for (engine::Node* button : column) button->setVisible(false);
    SharePopupLayer::captureScreen();
    for (engine::Node* button : column) button->setVisible(true);
    SharePopupLayer::openByNumber(getScene(), blasting, this);
}

void UILayer::clickcallback(int popup, int button) {
    if (popup == POPUP_SHARE && button == PopupTags::kBackButton && m_bReadyCompare &&
        onShareClosed)
        onShareClosed();
}
