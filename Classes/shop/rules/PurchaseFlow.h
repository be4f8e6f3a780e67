// PurchaseFlow: a purchase from the request to the platform's answer.
//
// buy() sends the purchase text with command 100 (JniSink::pay); the flow
// itself, not a screen, is the pending callback, so an answer that arrives
// after the shop was closed still counts. onPayCallback(answer), on the main
// thread: an answer that cannot be read is logged and stands as a failed
// payment; a readable one becomes the current order of the order store
// (stored when pending), a paid one (status 1, or 4 for a stored pending
// order) is recorded in the ledger before anything is credited, a status 1
// counts its success event; then the result hook runs (the screens post
// "pay_result"). The screens credit with PurchaseLedger::creditRecorded.
#pragma once

#include <functional>
#include <string>

#include "Classes/shop/rules/PayAnswer.h"
#include "Classes/shop/rules/PurchaseLedger.h"

struct SkuInfo;

struct PayResult {
    bool readable = false;  // false: a malformed answer (shown as a failed payment)
    PayAnswer answer;
    PurchaseLedger::Outcome outcome = PurchaseLedger::NOT_PAID;
    LedgerEntry entry;  // the recorded order (RECORDED, DUPLICATE)
};

class PurchaseFlow {
public:
    static PurchaseFlow& getInstance();

    // Sends the purchase of a pack on a channel in a currency.
    void buy(int channel, const SkuInfo& sku, const std::string& currency);
    void onPayCallback(const std::string& answer);

    const PayResult& lastResult() const { return m_last; }
    // Runs after every answer (the screens post "pay_result" from it).
    void setResultHook(std::function<void()> hook) { m_hook = std::move(hook); }
    // Purchases sent and answers seen this run.
    int requests() const { return m_iRequests; }
    int answers() const { return m_iAnswers; }
    void reset();

private:
    PayResult m_last;
    std::function<void()> m_hook;
    int m_iRequests = 0;
    int m_iAnswers = 0;
};
