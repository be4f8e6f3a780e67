// QuickPayPopup: the quick-pay offer (popup 23), opened where the player
// lacks pearls (kind 1) or coins (kind 0) for something: a small frame with
// the first pack of that kind in the store channel (picture, amount with its
// bonus, price) and a confirm button that buys it as the shop would (busy
// overlay, PurchaseFlow::buy). The back button closes it. Without such a
// pack the confirm button opens the shop instead.
#pragma once

#include "Classes/shell/popup/PopupLayer.h"

struct SkuInfo;

class QuickPayPopup : public PopupLayer {
public:
    static constexpr int kConfirmTag = 1;

    // Opens the offer on the running scene (through popup number 23).
    static QuickPayPopup* createQuickPay(int kind);
    // Builds the offer on a scene for the popup table (the kind last asked
    // for by createQuickPay, pearls otherwise).
    static QuickPayPopup* create(engine::Scene* scene);

    QuickPayPopup();
    using PopupLayer::init;
    bool init() override;
    void onEnter() override;
    void callbackBt(int tag) override;
    void onTouchEnded(engine::Touch* touch) override;

    void setKind(int kind);
    int getKind() const { return m_iKind; }
    // The pack offered (null when the catalogue has none of the kind).
    const SkuInfo* offer() const;

private:
    void build();
    int m_iKind = 1;
    bool m_bBuilt = false;
};
