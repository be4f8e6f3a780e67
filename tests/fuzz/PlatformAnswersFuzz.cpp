// What the platform side and the payment service answer: the product
// catalogue JSON, an order answer, the stored order file, and the answer
// texts of the command bridge, delivered on the main thread.
//
// Input: the catalogue text, the order answer, the order file and the
// bridge answer, separated by kFileSeparator.
#include "Classes/platform/JniSink.h"
#include "Classes/platform/commerce/OrderManager.h"
#include "Classes/platform/commerce/SkuInfoManager.h"
#include "FuzzSupport.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MainThreadQueue.h"

namespace {

void checkList(const SkuInfoManager& skus, int channel) {
    const std::vector<SkuInfo>& list = skus.list(channel);
    for (std::size_t i = 0; i < list.size() && i < 32; ++i) {
        const SkuInfo& sku = list[i];
        (void)sku.creditedCoins();
        (void)sku.creditedPearls();
        (void)sku.pictureName();
        FUZZ_ASSERT(skus.getSkuInfoByIndex(static_cast<int>(i), channel) == &sku);
        FUZZ_ASSERT(skus.getSkuInfoByID(sku.id, channel) != nullptr);
    }
    (void)skus.getSkuInfoByIndex(static_cast<int>(list.size()), channel);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    static engine::ScopedTestClock clock(1700000000);
    fuzz::Sandbox& box = fuzz::Sandbox::get();
    const auto pieces = fuzz::splitPieces(data, size, fuzz::kFileSeparator, 4);

    SkuInfoManager& skus = SkuInfoManager::getInstance();
    for (int country : {62, 66, 84, 1}) {
        (void)skus.loadFromText(pieces[0], country, "payInfo.json");
        checkList(skus, SkuInfoManager::CHANNEL_STORE);
        checkList(skus, SkuInfoManager::CHANNEL_CARRIER);
    }

    OrderManager& orders = OrderManager::getInstance();
    orders.clear();
    if (orders.addOrder(pieces[1])) {
        const Order& current = orders.currentOrder();
        FUZZ_ASSERT(current.szOrderNum[sizeof current.szOrderNum - 1] == '\0');
        (void)orders.getOrderByOrderNum(current.szOrderNum);
        FUZZ_ASSERT(orders.loadOrdersFromFile());
        (void)orders.removeOrder(current.szOrderNum);
    }
    box.write(OrderManager::fileName(), pieces[2]);
    if (orders.loadOrdersFromFile()) {
        for (const Order& o : orders.orders()) {
            FUZZ_ASSERT(o.szOrderNum[sizeof o.szOrderNum - 1] == '\0');
            FUZZ_ASSERT(orders.getOrderByOrderNum(o.szOrderNum) != nullptr);
        }
    }
    orders.clear();

    // Every answer of the bridge, with a pending callback that reads the text.
    std::size_t seen = 0;
    JniSink::pay("sku", JniCallback{&seen, [&seen](const char* answer) {
                                        FUZZ_ASSERT(answer != nullptr);
                                        seen += std::char_traits<char>::length(answer);
                                    }});
    JniSink::setAdReadyHandler([](bool) {});
    for (int command : {100, 120, 131, 132, 140, 141, 142, 150, 160, 7}) {
        JniSink::javaCallback(command, pieces[3]);
    }
    engine::MainThreadQueue::getInstance().drain();
    JniSink::dropCallback(&seen);
    JniSink::setAdReadyHandler(nullptr);
    return 0;
}
