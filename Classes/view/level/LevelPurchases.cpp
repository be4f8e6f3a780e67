/*
 * Credits finished purchases to the level on screen. The constructor observes the pay notification
 * and lets the level's scheduler run onPayResult later, which hands PayResultView two callbacks,
 * one to credit an order and one to update the score display. The destructor drops the observer.
 */
#include "Classes/view/level/LevelPurchases.h"

#include <cstring>

#include "Classes/shop/screen/PayResultView.h"
#include "Classes/view/level/TollViewLayer.h"
#include "engine/core/NotificationCenter.h"

namespace {
constexpr const char* kPayResultKey = "level_pay_result";
}

LevelPurchases::LevelPurchases(TollViewLayer& level) : m_level(level) {
    engine::NotificationCenter::getInstance().addObserver(this, "pay_result", [this](engine::Ref*) {
        m_level.scheduleOnce([this](float) { onPayResult(); }, 0.5f, kPayResultKey);
    });
}

LevelPurchases::~LevelPurchases() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

void LevelPurchases::onPayResult() {
    TollViewLayer& level = m_level;
    PayResultView::handle(
        [&level](const LedgerEntry& e) {
            // The copy stops one byte short of the zeroed buffer, so an id of 63 or more
            // characters is cut to 63 and stays terminated.
            char product[64] = {0};
            std::strncpy(product, e.productId.c_str(), sizeof product - 1);
            level.SendPaySuccess(product, e.amount, static_cast<long>(e.coins),
                                 static_cast<long>(e.pearls), 1);
            return true;
        },
        [&level](const LedgerEntry& e) {
            level.UpdateScore(e.coins != 0, e.pearls != 0, static_cast<long>(e.coins),
                              static_cast<long>(e.pearls));
        });
}
