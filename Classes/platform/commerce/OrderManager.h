// Purchase orders: the answer of a purchase becomes the current order;
// pending orders (status 2) are kept in "OrderInfos.dat" in the writable
// directory, one 160-byte record each, rewritten whole after every change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 1)
struct Order {
    char szOrderNum[32];
    std::int32_t iChannel;
    std::int32_t iPad0;
    std::int64_t lTime;  // seconds since the epoch when the answer arrived
    char szProductId[68];
    char szKind[32];  // always "Gift"
    std::int32_t iAmount;
    std::int32_t iStatus;  // 0 failed, 1 paid, 2 pending, 3 cancelled, 4 paid after pending
    std::int32_t iPad1;
};
#pragma pack(pop)
static_assert(sizeof(Order) == 160, "order record is 160 bytes");
static_assert(offsetof(Order, iChannel) == 32, "channel at 32");
static_assert(offsetof(Order, lTime) == 40, "time at 40");
static_assert(offsetof(Order, szProductId) == 48, "product id at 48");
static_assert(offsetof(Order, szKind) == 116, "kind at 116");
static_assert(offsetof(Order, iAmount) == 148, "amount at 148");
static_assert(offsetof(Order, iStatus) == 152, "status at 152");

class OrderManager {
public:
    enum {
        STATUS_FAILED = 0,
        STATUS_PAID = 1,
        STATUS_PENDING = 2,
        STATUS_CANCELLED = 3,
        STATUS_PAID_AFTER_PENDING = 4
    };

    static OrderManager& getInstance();

    // Builds an order from "order,channel,product id,amount,status" (time =
    // now, kind "Gift"), makes it the current order, stores it when pending
    // and saves the store. False when the answer does not have five fields.
    bool addOrder(const std::string& answer);
    bool removeOrder(const std::string& orderNumber);
    const Order* getOrderByOrderNum(const std::string& orderNumber) const;
    const Order& currentOrder() const { return m_current; }

    // The store file; a trailing partial record is ignored.
    bool loadOrdersFromFile();
    bool saveOrdersToFile() const;
    const std::vector<Order>& orders() const { return m_orders; }
    void clear();

    static std::string fileName() { return "OrderInfos.dat"; }

private:
    Order m_current{};
    std::vector<Order> m_orders;
};
