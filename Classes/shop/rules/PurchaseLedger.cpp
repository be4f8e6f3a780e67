/*
 * Keeps paid orders in the local store and turns each into one credit, in two separate steps.
 * record checks an answer, prices it from the catalogue, then writes an entry marked "c" and
 * appends the order to the list. creditRecorded walks that list, hands each open entry to a
 * sender, and rewrites it as "d" while taking it off the list. The stored text is the only state
 * the two steps share, so crediting can run much later than recording. Helpers at the top own both
 * text formats, and find reads one entry back.
 */
#include "Classes/shop/rules/PurchaseLedger.h"

#include <climits>
#include <cstdlib>
#include <sstream>

#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/platform/commerce/OrderManager.h"
#include "Classes/platform/commerce/SkuInfoManager.h"
#include "Classes/shop/rules/PayAnswer.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"

namespace {
// parseEntry reads this text back by position, so both must change together. An uncredited coin
// pack p1 on channel 100 with amount 199 and 5000 coins becomes "c,100,p1,199,5000,0,1". A product
// id must hold no comma, since that would add an eighth field.
std::string entryText(const LedgerEntry& e) {
    return std::string(e.credited ? "d" : "c") + "," + std::to_string(e.channel) + "," +
           e.productId + "," + std::to_string(e.amount) + "," + std::to_string(e.coins) + "," +
           std::to_string(e.pearls) + "," + (e.coinPack ? "1" : "2");
}

// Checks the field count and the mark before it assigns anything, so on false the caller's entry
// keeps its previous values. record relies on this when it goes on to fill the same entry after a
// failed find.
bool parseEntry(const std::string& order, const std::string& text, LedgerEntry& e) {
    std::vector<std::string> f;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, ',')) f.push_back(piece);
    if (f.size() != 7 || (f[0] != "c" && f[0] != "d")) return false;
    e.order = order;
    e.credited = f[0] == "d";
    e.channel = std::atoi(f[1].c_str());
    e.productId = f[2];
    e.amount = std::atoi(f[3].c_str());
    e.coins = std::atoll(f[4].c_str());
    e.pearls = std::atoll(f[5].c_str());
    e.coinPack = f[6] == "1";
    return true;
}

// An absent list reads as no orders when the stored text is empty, and "A||B" gives just A and B
// because empty pieces are dropped.
std::vector<std::string> readList() {
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(LocalDataUtil::getObject(StoreKeys::kOrderNumsIds));
    while (std::getline(in, piece, '|'))
        if (!piece.empty()) out.push_back(piece);
    return out;
}

// The separator goes in only once text is non-empty, so there is no leading "|": two orders A and
// B give "A|B", and an empty list gives an empty text.
bool writeList(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& o : list) {
        if (!text.empty()) text += "|";
        text += o;
    }
    return LocalDataUtil::setOrderNumsIds(text);
}
}  // namespace

const char* PurchaseLedger::outcomeName(Outcome outcome) {
    switch (outcome) {
        case RECORDED:
            return "recorded";
        case DUPLICATE:
            return "already recorded";
        case NOT_PAID:
            return "not paid";
        case UNKNOWN_PRODUCT:
            return "unknown product";
        case UNKNOWN_ORDER:
            return "unknown order";
        case REFUSED:
            return "refused";
    }
    // Reached for a value outside the enum. The switch has no default, which lets a compiler with
    // switch warnings point out an outcome added without a name.
    return "?";
}

// False covers both an order without an entry and an entry that does not parse. The length n, not
// a terminator, bounds the text that is parsed.
bool PurchaseLedger::find(const std::string& order, LedgerEntry& out) {
    char text[256] = {0};
    const int n = LocalDataUtil::getOrderNum(order, text, sizeof text - 1);
    return n > 0 && parseEntry(order, std::string(text, static_cast<std::size_t>(n)), out);
}

std::vector<std::string> PurchaseLedger::toCredit() {
    return readList();
}

PurchaseLedger::Outcome PurchaseLedger::record(const PayAnswer& a, LedgerEntry* recorded) {
    if (a.status != OrderManager::STATUS_PAID &&
        a.status != OrderManager::STATUS_PAID_AFTER_PENDING)
        return NOT_PAID;
    LedgerEntry e;
    // Comes before the pending check below because crediting removes the order from the order
    // store. With the two swapped, a repeated status 4 answer would end as UNKNOWN_ORDER instead
    // of DUPLICATE.
    if (find(a.order, e)) {
        engine::log("pay: order %s was answered before, not credited again", a.order.c_str());
        // creditRecorded removes the pending order only after its commit, so a stop between the
        // two leaves it behind; a repeated answer clears it here. An entry still marked "c" keeps
        // its pending order until it is credited.
        if (e.credited) OrderManager::getInstance().removeOrder(a.order);
        if (recorded != nullptr) *recorded = e;
        return DUPLICATE;
    }
    if (a.status == OrderManager::STATUS_PAID_AFTER_PENDING &&
        OrderManager::getInstance().getOrderByOrderNum(a.order) == nullptr) {
        engine::log("pay: order %s is not a pending order of this device, nothing credited",
                    a.order.c_str());
        return UNKNOWN_ORDER;
    }
    const SkuInfo* sku = SkuInfoManager::getInstance().getSkuInfoByID(a.productId, a.channel);
    if (sku == nullptr) {
        engine::log("pay: order %s names product %s unknown on channel %d, nothing credited",
                    a.order.c_str(), a.productId.c_str(), a.channel);
        return UNKNOWN_PRODUCT;
    }
    e.order = a.order;
    e.channel = a.channel;
    e.productId = a.productId;
    e.amount = a.amount;
    e.coins = sku->creditedCoins();
    e.pearls = sku->creditedPearls();
    e.coinPack = sku->isCoinPack();
    // PayResultView casts these amounts to 32 bits when it sends and shows them, so the limit must
    // hold before anything is stored: 2147483647 passes, 2147483648 is refused.
    if (e.coins < 0 || e.coins > INT_MAX || e.pearls < 0 || e.pearls > INT_MAX) {
        engine::log("pay: order %s pays beyond the credit's range, nothing credited",
                    a.order.c_str());
        return REFUSED;
    }
    engine::UserDefault& store = engine::UserDefault::getInstance();
    engine::UserDefault::Transaction tx(store);
    std::vector<std::string> list = readList();
    // Appending at the end is what makes creditRecorded work from the oldest order to the newest.
    list.push_back(e.order);
    // The && chain reaches commit only when both writes succeeded. Otherwise the transaction ends
    // uncommitted and neither the entry nor the list change stays.
    const bool ok =
        LocalDataUtil::setOrderNum(e.order, entryText(e)) && writeList(list) && tx.commit();
    if (!ok) {
        engine::logLine(engine::LogLevel::Error, "pay: order %s could not be recorded",
                        e.order.c_str());
        return REFUSED;
    }
    if (recorded != nullptr) *recorded = e;
    return RECORDED;
}

std::vector<LedgerEntry> PurchaseLedger::creditRecorded(const Sender& send) {
    std::vector<LedgerEntry> credited;
    engine::UserDefault& store = engine::UserDefault::getInstance();
    // The loop runs over a copy of the list taken at the start, so rewriting the stored list in a
    // turn does not disturb it.
    for (const std::string& order : readList()) {
        LedgerEntry e;
        const bool known = find(order, e);
        engine::UserDefault::Transaction tx(store);
        // Read again in each turn because earlier turns may have shortened the stored list.
        // Writing back the copy from the start would bring finished orders back.
        std::vector<std::string> list = readList();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == order) {
                list.erase(it);
                break;
            }
        }
        // This test also guards against an order number listed twice: after the first credit the
        // entry reads "d", so the second turn drops it without calling the sender.
        if (!known || e.credited) {
            // A stale list entry: drop it, credit nothing.
            writeList(list);
            tx.commit();
            continue;
        }
        // The sender runs while the transaction is open and before the mark is written, so a
        // refusal leaves the entry at "c" and the order listed. An empty sender counts as a
        // refusal. Later orders still get their turn.
        if (!send || !send(e)) {
            engine::log("pay: order %s could not be credited now, kept for later", order.c_str());
            continue;  // rolled back by the transaction's end
        }
        e.credited = true;
        if (!LocalDataUtil::setOrderNum(order, entryText(e)) || !writeList(list) || !tx.commit()) {
            engine::logLine(engine::LogLevel::Error, "pay: the credit of order %s did not land",
                            order.c_str());
            continue;
        }
        engine::log("pay: order %s credited (%lld coins, %lld pearls)", order.c_str(),
                    static_cast<long long>(e.coins), static_cast<long long>(e.pearls));
        // A pending order paid later leaves the order store once credited.
        OrderManager::getInstance().removeOrder(order);
        credited.push_back(e);
    }
    return credited;
}
