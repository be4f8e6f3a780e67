// The UI layer's menu column and what its buttons open.
#include "Classes/core/FishInterfaces.h"
#include "Classes/shell/popup/PopupIds.h"
#include "Classes/view/effects/WinEffects.h"
#include "Classes/view/level/TollViewLayer.h"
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
    engine::Scene* scene = getScene();
    switch (tag) {
        case MenuController::kTagReturn:
            if (m_pSocketSink) m_pSocketSink->backLobby();
            break;
        case MenuController::kTagShare:
            shareScreen(true);
            break;
        case MenuController::kTagFishTable:
            if (TollViewLayer::popupOpener())
                TollViewLayer::popupOpener()(POPUP_FISH_MULITY, scene);
            break;
        case MenuController::kTagSetup:
            if (TollViewLayer::popupOpener()) TollViewLayer::popupOpener()(POPUP_OPTION, scene);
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
    SharePopupLayer::captureScreen();
    SharePopupLayer::openByNumber(getScene(), blasting, this);
}

void UILayer::clickcallback(int /*popup*/, int /*button*/) {}
