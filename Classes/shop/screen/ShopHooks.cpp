/*
 * Connects the shop to the shell through callbacks. An answer travels from PurchaseFlow's result
 * hook to the "pay_result" notification, and from the shell's handler to PayResultView, so
 * PurchaseFlow needs no knowledge of the screen showing.
 */
#include "Classes/shop/screen/ShopHooks.h"

#include "Classes/shell/screens/ShellHooks.h"
#include "Classes/shop/rules/PurchaseFlow.h"
#include "Classes/shop/screen/PayResultView.h"
#include "Classes/shop/screen/ShopLayer.h"
#include "engine/core/NotificationCenter.h"

void installShop(ShellHooks& hooks) {
    hooks.createShop = []() -> engine::Node* { return ShopLayer::create(); };
    hooks.onPayResult = [] { PayResultView::handle(); };
    hooks.startupWithServer.push_back([] { PayResultView::creditRecorded(); });
    PurchaseFlow::getInstance().setResultHook(
        [] { engine::NotificationCenter::getInstance().postNotification("pay_result"); });
}
