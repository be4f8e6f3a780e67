/*
 * Turns purchase answers into fixed-size records and mirrors the pending ones to disk as raw
 * bytes. The newest understood answer sits in m_current whatever its status, while m_orders holds
 * what the file should contain. Each save rewrites the file from m_orders, so the stored orders
 * must be loaded before the first addOrder or they are overwritten. Pointers handed out by the
 * lookup refer into m_orders and do not survive a change to it.
 */
#include "Classes/platform/commerce/OrderManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace {

// Cuts the text to N - 1 bytes so a terminator remains: 40 characters into szOrderNum[32] keep the
// first 31. Zero filling also keeps stale bytes out of the saved record.
template <std::size_t N>
void copyText(char (&dst)[N], const std::string& src) {
    std::memset(dst, 0, N);
    std::memcpy(dst, src.data(), std::min(src.size(), N - 1));
}

std::string path() {
    return engine::FileUtils::getInstance().getWritablePath() + "OrderInfos.dat";
}

}  // namespace

OrderManager& OrderManager::getInstance() {
    static OrderManager instance;
    return instance;
}

bool OrderManager::addOrder(const std::string& answer) {
    std::vector<std::string> f;
    std::string piece;
    std::istringstream in(answer);
    while (std::getline(in, piece, ',')) f.push_back(piece);
    // Empty fields in the middle count, but getline yields nothing after a final comma, so
    // "A,100,p,99," has four fields and is refused. The current order then stays as it was.
    if (f.size() != 5) {
        engine::log("order answer not understood: %s", answer.c_str());
        return false;
    }
    Order o{};
    copyText(o.szOrderNum, f[0]);
    o.iChannel = std::atoi(f[1].c_str());
    o.lTime = engine::clock().nowSeconds();
    copyText(o.szProductId, f[2]);
    copyText(o.szKind, "Gift");
    o.iAmount = std::atoi(f[3].c_str());
    o.iStatus = std::atoi(f[4].c_str());
    m_current = o;
    if (o.iStatus == STATUS_PENDING) m_orders.push_back(o);
    saveOrdersToFile();
    return true;
}

// Removes the first match only, and rewrites the file only when something was removed.
bool OrderManager::removeOrder(const std::string& orderNumber) {
    for (auto it = m_orders.begin(); it != m_orders.end(); ++it) {
        if (orderNumber == it->szOrderNum) {
            m_orders.erase(it);
            saveOrdersToFile();
            return true;
        }
    }
    return false;
}

const Order* OrderManager::getOrderByOrderNum(const std::string& orderNumber) const {
    for (const auto& o : m_orders) {
        if (orderNumber == o.szOrderNum) return &o;
    }
    return nullptr;
}

bool OrderManager::loadOrdersFromFile() {
    m_orders.clear();
    std::string data;
    if (!engine::FileUtils::getInstance().readFile(path(), data)) return false;
    // Whole records only: 330 bytes give 2 records and 10 ignored bytes.
    std::size_t count = data.size() / sizeof(Order);
    if (data.size() % sizeof(Order) != 0) {
        engine::log("%s: %zu trailing bytes ignored", path().c_str(), data.size() % sizeof(Order));
    }
    for (std::size_t i = 0; i < count; ++i) {
        Order o;
        std::memcpy(&o, data.data() + i * sizeof(Order), sizeof(Order));
        // Texts read from disk are made zero-terminated before any use.
        o.szOrderNum[sizeof o.szOrderNum - 1] = '\0';
        o.szProductId[sizeof o.szProductId - 1] = '\0';
        o.szKind[sizeof o.szKind - 1] = '\0';
        m_orders.push_back(o);
    }
    return true;
}

bool OrderManager::saveOrdersToFile() const {
    return engine::FileUtils::getInstance().writeFileAtomic(path(), m_orders.data(),
                                                            m_orders.size() * sizeof(Order));
}

// Empties memory only; the file keeps its records until the next save.
void OrderManager::clear() {
    m_orders.clear();
    m_current = Order{};
}
