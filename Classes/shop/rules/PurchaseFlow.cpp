/*
 * Sends a purchase and takes in its answer, keeping the latest result for the screens. Each answer
 * replaces that result and, if readable, goes to the order store and then to the ledger. The hook
 * runs last, after readable and unreadable answers alike, so it finds the result complete.
 */
#include "Classes/shop/rules/PurchaseFlow.h"

#include "Classes/platform/JniSink.h"
#include "Classes/platform/commerce/OrderManager.h"
#include "Classes/platform/commerce/SkuInfoManager.h"
#include "Classes/shop/rules/ShopOffer.h"
#include "engine/platform/Log.h"

PurchaseFlow& PurchaseFlow::getInstance() {
    static PurchaseFlow instance;
    return instance;
}

void PurchaseFlow::reset() {
    m_last = PayResult();
    m_hook = nullptr;
    m_iRequests = 0;
    m_iAnswers = 0;
}

void PurchaseFlow::buy(int channel, const SkuInfo& sku, const std::string& currency) {
    ++m_iRequests;
    JniCallback callback;
    callback.owner = this;
    // A null answer becomes empty text, which splits into one field and so ends as a failed
    // payment.
    callback.run = [this](const char* answer) { onPayCallback(answer != nullptr ? answer : ""); };
    JniSink::pay(ShopOffer::payText(channel, sku, currency), std::move(callback));
    JniSink::countInfo(ShopOffer::clickEvent(channel));
}

void PurchaseFlow::onPayCallback(const std::string& answer) {
    ++m_iAnswers;
    m_last = PayResult();
    std::string why;
    if (!PayAnswer::parse(answer, m_last.answer, why)) {
        engine::log("pay: answer \"%s\" not understood (%s), nothing credited", answer.c_str(),
                    why.c_str());
        m_last.answer = PayAnswer();
        m_last.answer.status = OrderManager::STATUS_FAILED;
    } else {
        m_last.readable = true;
        OrderManager::getInstance().addOrder(answer);
        m_last.outcome = PurchaseLedger::record(m_last.answer, &m_last.entry);
        // Requiring RECORDED keeps a repeat of an order already in the ledger from counting its
        // success event again.
        if (m_last.answer.status == OrderManager::STATUS_PAID &&
            m_last.outcome == PurchaseLedger::RECORDED)
            JniSink::countInfo(ShopOffer::successEvent(m_last.answer.channel));
    }
    if (m_hook) m_hook();
}
