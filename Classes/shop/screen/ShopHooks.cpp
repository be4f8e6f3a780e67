#include "Classes/shop/screen/ShopHooks.h"

#include "Classes/shell/popup/LoadingAlertLayer.h"
#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/shell/screens/ShellHooks.h"
#include "Classes/shop/rules/PurchaseFlow.h"
#include "Classes/shop/screen/PayResultView.h"
#include "Classes/shop/screen/QuickPayPopup.h"
#include "Classes/shop/screen/ShopLayer.h"
#include "engine/core/NotificationCenter.h"

void installShop(ShellHooks& hooks) {
    hooks.createShop = []() -> engine::Node* { return ShopLayer::create(); };
    hooks.onPayResult = [] { PayResultView::handle(); };
    hooks.startupWithServer.push_back([] { PayResultView::creditRecorded(); });
    PurchaseFlow::getInstance().setResultHook(
        [] { engine::NotificationCenter::getInstance().postNotification("pay_result"); });

    // Popups added to the running scene directly: createByID answers null.
    PopupLayer::registerPopup(POPUP_SHOP, [](engine::Scene*) -> PopupLayer* {
        ShopLayer::openOnRunningScene();
        return nullptr;
    });
    PopupLayer::registerPopup(POPUP_LOADING_ALERT, [](engine::Scene*) -> PopupLayer* {
        LoadingAlertLayer::showOnRunningScene();
        return nullptr;
    });
    QuickPayPopup::registerPopup();
}
