/*
 * Turns recorded purchases into credits on the in-process server and tells the player how the last
 * purchase ended. Both handle and creditRecorded let PurchaseLedger drive the work, with
 * sendPaySuccess as the usual sender, then add to one run-wide counter and post "change_user_info"
 * if anything was credited. handle additionally picks a message from PurchaseFlow's last result,
 * after the crediting, because the choice depends on whether that order was among those credited.
 */
#include "Classes/shop/screen/PayResultView.h"

#include <cstdio>
#include <cstring>

#include "Classes/core/CMD_Fish.h"
#include "Classes/core/CMD_Requests.h"
#include "Classes/platform/commerce/OrderManager.h"
#include "Classes/screenbase/GameGlobal.h"
#include "Classes/screenbase/GameLayer.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shell/popup/LoadingAlertLayer.h"
#include "Classes/shell/popup/MessageLayer.h"
#include "Classes/shop/rules/PurchaseFlow.h"
#include "engine/core/NotificationCenter.h"

namespace {
int g_iCredited = 0;

void message(const std::string& text, const char* button = "message_layer_btn_label_1") {
    MessageLayer::showOneBtn(text, shellText(button));
}

// The text under key serves as the printf format, so it must take exactly one int, as "%d" does.
// The cast fits because the ledger refuses amounts above INT_MAX.
std::string withAmount(const char* key, long long amount) {
    char text[512];
    std::snprintf(text, sizeof text, shellText(key).c_str(), static_cast<int>(amount));
    return text;
}
}  // namespace

bool PayResultView::sendPaySuccess(const LedgerEntry& e) {
    FishSpace::FishesManageServer* server = FishSpace::FishesManageServer::share(false);
    // False keeps the order on the ledger's list, so it is tried again at the next crediting.
    if (server == nullptr) return false;
    CMD_C_PaySuccess pay{};
    // The request starts zeroed and the copy stops one byte short of the field, so the product id
    // stays terminated even when it is cut.
    std::strncpy(pay.szProduct, e.productId.c_str(), sizeof pay.szProduct - 1);
    pay.cbFlag = 1;
    pay.lMoney = e.amount;
    pay.lScore = static_cast<int32_t>(e.coins);
    pay.lPearl = static_cast<int32_t>(e.pearls);
    return server->OnGameNetMessage(SUB_C_PAY_SUCCESS, &pay, sizeof pay, 0) != 0;
}

int PayResultView::creditedThisRun() {
    return g_iCredited;
}

int PayResultView::creditRecorded() {
    const auto credited = PurchaseLedger::creditRecorded(&PayResultView::sendPaySuccess);
    g_iCredited += static_cast<int>(credited.size());
    if (!credited.empty())
        engine::NotificationCenter::getInstance().postNotification("change_user_info");
    return static_cast<int>(credited.size());
}

void PayResultView::handle(const PurchaseLedger::Sender& send,
                           const std::function<void(const LedgerEntry&)>& onCredited) {
    LoadingAlertLayer::removeFromRunningScene();
    const PayResult& r = PurchaseFlow::getInstance().lastResult();
    // Runs whatever the answer says, so even a failed or cancelled purchase gives older recorded
    // orders their credit.
    const std::vector<LedgerEntry> credited = PurchaseLedger::creditRecorded(send);
    g_iCredited += static_cast<int>(credited.size());
    bool thisOrder = false;
    for (const LedgerEntry& e : credited) {
        thisOrder = thisOrder || e.order == r.answer.order;
        if (onCredited) onCredited(e);
    }

    if (!r.readable || r.answer.status == OrderManager::STATUS_FAILED) {
        message(shellText("message_layer_tips_2"));
    } else if (r.answer.status == OrderManager::STATUS_PENDING) {
        message(shellText("message_layer_tips_19"));
    } else if (r.answer.status == OrderManager::STATUS_CANCELLED) {
        OrderManager::getInstance().removeOrder(r.answer.order);
        // The stored order goes first; a cancelled purchase must not stay behind as pending.
        message(shellText("message_layer_tips_20"), "message_layer_btn_label_5");
    } else if (r.outcome == PurchaseLedger::DUPLICATE) {
        // Credited when it was first answered.
    } else if (!thisOrder) {
        message(shellText("message_layer_tips_2"));
    } else {
        const LedgerEntry& e = r.entry;
        GameGlobal* g = GameGlobal::getInstance();
        g->m_bCelebrate = true;
        // Kind 1 stands for coins and 2 for pearls, the same coding as the last field of a ledger
        // entry.
        g->m_iCelebrateKind = e.coinPack ? 1 : 2;
        message(e.coinPack ? withAmount("message_layer_tips_6", e.coins)
                           : withAmount("message_layer_tips_7", e.pearls));
    }
    if (!credited.empty())
        engine::NotificationCenter::getInstance().postNotification("change_user_info");
}
