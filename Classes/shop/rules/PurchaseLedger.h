// PurchaseLedger: confirmed orders, each credited exactly once.
//
// A paid answer (status 1, or 4 for a pending order the order store holds)
// for a product of the catalogue is first recorded: the order key
// "__DATA_KEY_ORDERNUM<order>__" gets "c,<channel>,<product>,<amount>,
// <coins>,<pearls>,<kind>" and the order joins the list of orders to credit
// ("__DATA_KEY_ORDERNUMS_IDS__", numbers joined by "|"), both in one store
// transaction. Crediting sends the order through the given sender (request
// 115: the server adds the coins and pearls and saves its record) and, in the
// same transaction, marks the order "d" (done) and takes it off the list. A
// kill at any moment leaves either the record before the credit or the
// record after it together with the mark, never half; the orders still on
// the list are credited at the next start. A second answer for a recorded
// order credits nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct PayAnswer;

struct LedgerEntry {
    std::string order;
    bool credited = false;
    int channel = 0;
    std::string productId;
    int amount = 0;
    std::int64_t coins = 0;
    std::int64_t pearls = 0;
    bool coinPack = true;
};

class PurchaseLedger {
public:
    enum Outcome {
        RECORDED,         // recorded, to be credited
        DUPLICATE,        // this order was recorded before: nothing more
        NOT_PAID,         // status 0, 2 or 3: nothing to credit
        UNKNOWN_PRODUCT,  // no product of that id on the answer's channel
        UNKNOWN_ORDER,    // status 4 for an order the store does not hold
        REFUSED,          // amounts beyond the request's range, or the store failed
    };
    // Sends one credit (request 115); true when the server took it.
    using Sender = std::function<bool(const LedgerEntry& entry)>;

    // Records a paid answer (see above). One log line for every refusal.
    static Outcome record(const PayAnswer& answer, LedgerEntry* recorded = nullptr);
    // Credits every recorded order not yet credited, oldest first; returns
    // the orders credited now.
    static std::vector<LedgerEntry> creditRecorded(const Sender& send);

    static bool find(const std::string& order, LedgerEntry& out);
    static std::vector<std::string> toCredit();
    static const char* outcomeName(Outcome outcome);
};
