// PayResultView: what the showing screen does with a purchase answer
// ("pay_result"): the busy overlay (tag 52) goes; every recorded order is
// credited through request 115 (PurchaseLedger.h); the result is shown in a
// one-button message (tag 53, z-order 1024):
//   failed or unreadable, or a paid order that cannot be credited
//                                 "message_layer_tips_2"
//   credited                      "message_layer_tips_6" with the coins or
//                                 "message_layer_tips_7" with the pearls, and
//                                 the celebration of that kind
//   pending (2)                   "message_layer_tips_19"
//   cancelled (3)                 "message_layer_tips_20" (the pending order
//                                 of that number leaves the store)
// An answer for an order credited before shows nothing new. The start
// screen handles "pay_result" through the shell's hook, the level through
// its own purchase panel (with its own request path and score display).
#pragma once

#include <functional>

#include "Classes/shop/rules/PurchaseLedger.h"

class PayResultView {
public:
    // Request 115 to the in-process server (both screens credit this way).
    static bool sendPaySuccess(const LedgerEntry& entry);
    // Credits what is recorded through `send` and shows the last answer;
    // `credited` is told of every order credited.
    static void handle(const PurchaseLedger::Sender& send = &PayResultView::sendPaySuccess,
                       const std::function<void(const LedgerEntry&)>& credited = nullptr);
    // Credits what is recorded without a message (start-up, entering a screen).
    static int creditRecorded();
    // Purchases credited this run (the autoplay counts them).
    static int creditedThisRun();
};
