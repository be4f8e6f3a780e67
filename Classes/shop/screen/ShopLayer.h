// ShopLayer: the shop (popup 11), added to the running scene at z-order
// 1000 with tag 11 (one at a time).
//
// "ShopLayer.json": the title "shop_title" on "title_bg", the channel
// buttons "gg_btn" (store, 100) and "bp_sms_btn" (carrier, 101; shown only
// where ShopOffer::carrierOffered), and one item per product of the chosen
// channel in "scrollPanel", cloned from its "item" template: picture, amount,
// price in the currency of its channel's figures and the bonus badge. The chosen channel's
// button is dimmed. Opening counts "e_id_open_shop"; buttons play sound 12.
// A touch on an item shows the busy overlay (popup 52) and sends the
// purchase (PurchaseFlow::buy); the answer reaches onPayCallback. Modal: it
// swallows every touch under it. The screen under the shop credits the
// answer ("pay_result", PayResultView.h).
#pragma once

#include <string>

#include "engine/core/Layer.h"

namespace engine::ui {
class Button;
class ScrollPanel;
class TouchGroup;
class Widget;
}  // namespace engine::ui

class ShopLayer : public engine::Layer {
public:
    static constexpr int kTag = 11;
    static constexpr int kZOrder = 1000;
    static constexpr int kTouchPriority = -1300;

    static ShopLayer* create();
    // Adds a shop to the running scene unless one is there; the shop or null.
    static ShopLayer* openOnRunningScene();

    bool init() override;

    // Shows the products of channel 100 or 101.
    void setChannel(int channel);
    int getChannel() const { return m_iChannel; }
    // A touch ending on item `index`.
    void onItem(int index);
    void onClose();
    // The platform's answer to the purchase.
    static void onPayCallback(const std::string& answer);

    engine::ui::Widget* findWidget(const std::string& name) const;
    engine::ui::ScrollPanel* getItems() const { return m_pItems; }
    // The currency code of a channel's prices for this player (shown with
    // them and sent with a purchase).
    static std::string currency(int channel);

private:
    void rebuildItems();

    engine::ui::TouchGroup* m_pGroup = nullptr;
    engine::ui::ScrollPanel* m_pItems = nullptr;
    engine::ui::Button* m_pStore = nullptr;
    engine::ui::Button* m_pCarrier = nullptr;
    int m_iChannel = 100;
};
