/*
 * Offers one store pack of the currency the player lacks and buys it on confirm. createQuickPay
 * leaves the wanted kind in a file variable and goes through the popup table, which calls create;
 * create moves the kind into the popup and adds it to the scene. The frame is built on first
 * entry, and offer picks the pack both then and again at the confirm. From there the purchase
 * takes the same path as one from the shop.
 */
#include "Classes/shop/screen/QuickPayPopup.h"

#include "Classes/platform/commerce/SkuInfoManager.h"
#include "Classes/shell/popup/LoadingAlertLayer.h"
#include "Classes/shop/rules/PurchaseFlow.h"
#include "Classes/shop/rules/ShopOffer.h"
#include "Classes/shop/screen/ShopLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"

namespace {
constexpr const char* kFont = "BAUHAUSB.ttf";
// Carries the kind across PopupLayer::createByID, whose call has room for just the popup number
// and the scene.
int g_iNextKind = 1;  // the kind the next popup 23 is built for
}  // namespace

QuickPayPopup::QuickPayPopup() {
    m_ePopupID = POPUP_QUICK_PAY;
}

QuickPayPopup* QuickPayPopup::create(engine::Scene* scene) {
    auto* popup = engine::createWithInit<QuickPayPopup>();
    if (popup == nullptr || scene == nullptr) return nullptr;
    // Has to precede addChild: entering the scene builds the frame once, and a kind set later
    // would not change the pack on display.
    popup->setKind(g_iNextKind);
    // Back to pearls, so a popup opened by number alone does not inherit the kind of an earlier
    // request.
    g_iNextKind = 1;
    scene->addChild(popup);
    return popup;
}

QuickPayPopup* QuickPayPopup::createQuickPay(int kind) {
    engine::Director& d = engine::Director::getInstance();
    // During a scene change the incoming scene is preferred, as a popup on the outgoing one would
    // vanish with it.
    engine::Scene* scene = d.getNextScene() != nullptr ? d.getNextScene() : d.getRunningScene();
    g_iNextKind = kind;
    return dynamic_cast<QuickPayPopup*>(PopupLayer::createByID(POPUP_QUICK_PAY, scene));
}

bool QuickPayPopup::init() {
    if (!PopupLayer::init()) return false;
    setPopSize(engine::Size{491.f, 244.f});
    return true;
}

void QuickPayPopup::setKind(int kind) {
    // Any kind other than 0 becomes 1, so offer has just two cases to tell apart.
    m_iKind = kind == 0 ? 0 : 1;
}

const SkuInfo* QuickPayPopup::offer() const {
    for (const SkuInfo& sku : SkuInfoManager::getInstance().list(SkuInfoManager::CHANNEL_STORE)) {
        // Both sides are booleans: kind 0 matches the first coin pack, kind 1 the first pack that
        // is not one.
        if (sku.isCoinPack() == (m_iKind == 0)) return &sku;
    }
    return nullptr;
}

void QuickPayPopup::onEnter() {
    PopupLayer::onEnter();
    build();
}

void QuickPayPopup::build() {
    // onEnter can run again when the popup re-enters a scene; without this guard a second frame
    // and set of labels would be stacked on the first.
    if (m_bBuilt) return;
    m_bBuilt = true;
    createFrame(engine::Size{491.f, 244.f});
    addBackButton();
    const engine::Vec2 centre{568.f, 320.f};
    if (const SkuInfo* sku = offer()) {
        engine::Sprite* picture = engine::Sprite::createWithPicture(sku->pictureName());
        picture->setPosition(centre + engine::Vec2{-150.f, 30.f});
        addChild(picture, 5);
        std::string amount = "+" + ShopOffer::amountText(*sku);
        const std::string bonus = ShopOffer::bonusText(*sku);
        // A pack of 500 with a bonus of 20 reads "+500  (+20%)"; without a bonus just "+500".
        if (!bonus.empty()) amount += "  (" + bonus + ")";
        engine::LabelTTF* count = engine::LabelTTF::create(amount, kFont, 34.f);
        count->setColor(engine::Color3B{255, 230, 120});
        count->setPosition(centre + engine::Vec2{50.f, 55.f});
        count->setName("amount");
        addChild(count, 5);
        engine::LabelTTF* price = engine::LabelTTF::create(
            ShopOffer::priceText(*sku, ShopLayer::currency(SkuInfoManager::CHANNEL_STORE)), kFont,
            28.f);
        price->setPosition(centre + engine::Vec2{50.f, 5.f});
        price->setName("price");
        addChild(price, 5);
    }
    // Added even without a pack, because callbackBt then uses the confirm to open the shop.
    CreateButton("bt_confirm.png", centre + engine::Vec2{0.f, -70.f}, kConfirmTag);
}

void QuickPayPopup::callbackBt(int tag) {
    PopupLayer::callbackBt(tag);
    if (tag != kConfirmTag) return;
    if (const SkuInfo* sku = offer()) {
        // The overlay stays up until PayResultView::handle removes it on the answer.
        LoadingAlertLayer::showOnRunningScene();
        PurchaseFlow::getInstance().buy(SkuInfoManager::CHANNEL_STORE, *sku,
                                        ShopLayer::currency(SkuInfoManager::CHANNEL_STORE));
    } else {
        ShopLayer::openOnRunningScene();
    }
    actionMin(true);
}

void QuickPayPopup::onTouchEnded(engine::Touch* touch) {
    if (touch != nullptr) clickOutSide(touch->getLocation());
}
