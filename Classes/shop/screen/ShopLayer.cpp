/*
 * Shows the catalogue of one payment channel as a scrolling list and starts a purchase for the
 * item touched. init loads the layout, wires the buttons and ends by choosing the store channel;
 * each setChannel rebuilds the list from SkuInfoManager. Items carry only their index, which
 * onItem resolves against the current channel before handing the pack to PurchaseFlow. Widget
 * pointers stay null when the layout lacks them, and the methods that use them check for that.
 */
#include "Classes/shop/screen/ShopLayer.h"

#include "Classes/common/SoundUtil.h"
#include "Classes/platform/JniSink.h"
#include "Classes/platform/commerce/SkuInfoManager.h"
#include "Classes/screenbase/GameGlobal.h"
#include "Classes/screenbase/GameLayer.h"
#include "Classes/shell/popup/LoadingAlertLayer.h"
#include "Classes/shop/rules/PurchaseFlow.h"
#include "Classes/shop/rules/ShopOffer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollPanel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchGroup.h"

namespace {
constexpr const char* kFont = "BAUHAUSB.ttf";
constexpr int kButtonSound = 12;

// While a scene change is under way the incoming scene counts as the running one, so the shop is
// not added to a scene about to go.
engine::Scene* runningScene() {
    engine::Director& d = engine::Director::getInstance();
    return d.getNextScene() != nullptr ? d.getNextScene() : d.getRunningScene();
}

void setText(engine::ui::Widget* item, const char* name, const std::string& text) {
    // A widget that is missing or is not a Text is skipped silently, so a layout may leave out a
    // caption.
    if (auto* t = dynamic_cast<engine::ui::Text*>(item->findWidget(name))) t->setText(text);
}

// The channel buttons carry the names of the payment services.
void caption(engine::ui::Button* button, const char* text) {
    if (button == nullptr) return;
    button->setTitleFont(kFont, 26.f);
    button->setTitleText(text);
}
}  // namespace

ShopLayer* ShopLayer::create() {
    return engine::createWithInit<ShopLayer>();
}

ShopLayer* ShopLayer::openOnRunningScene() {
    engine::Scene* scene = runningScene();
    // Null therefore also means that a shop is already open, not just that none could be made.
    if (scene == nullptr || scene->getChildByTag(kTag) != nullptr) return nullptr;
    ShopLayer* shop = create();
    if (shop != nullptr) scene->addChild(shop, kZOrder, kTag);
    return shop;
}

std::string ShopLayer::currency(int channel) {
    // The country code is read at each call, so the list and a purchase started from it each use
    // the value current at that moment.
    return ShopOffer::currencyOf(channel, GameGlobal::getInstance()->m_iCountryCode);
}

engine::ui::Widget* ShopLayer::findWidget(const std::string& name) const {
    return m_pGroup != nullptr ? m_pGroup->findWidget(name) : nullptr;
}

bool ShopLayer::init() {
    if (!engine::Layer::init()) return false;
    setName("ShopLayer");
    m_pGroup = engine::ui::TouchGroup::create(kTouchPriority, engine::ui::TouchSwallow::All);
    addChild(m_pGroup);
    engine::ui::Widget* root = engine::ui::LayoutReader::load("ShopLayer.json");
    // A missing layout still counts as success: the layer exists with an empty touch group, shows
    // no products and does not count the opening.
    if (root == nullptr) return true;
    root->setPosition(engine::Director::getInstance().getVisibleOrigin());
    m_pGroup->addWidget(root);
    if (engine::ui::Widget* titleBg = root->findWidget("title_bg")) {
        engine::LabelTTF* title = engine::LabelTTF::create(shellText("shop_title"), kFont, 42.f);
        title->setPosition(titleBg->getContentSize().width / 2.f,
                           titleBg->getContentSize().height / 2.f);
        title->setName("shop_title");
        titleBg->addChild(title, 10);
    }
    // The casts give null both for a missing widget and for one of another type.
    m_pItems = dynamic_cast<engine::ui::ScrollPanel*>(root->findWidget("scrollPanel"));
    m_pStore = dynamic_cast<engine::ui::Button*>(root->findWidget("gg_btn"));
    m_pCarrier = dynamic_cast<engine::ui::Button*>(root->findWidget("bp_sms_btn"));
    caption(m_pStore, "Google Play");
    caption(m_pCarrier, "BluePay");
    GameGlobal* g = GameGlobal::getInstance();
    const bool carrier = ShopOffer::carrierOffered(g->m_iCountryCode, g->m_bLocalPayOpen);
    if (m_pCarrier != nullptr) {
        // The button is hidden and also made untouchable, so a touch on its place cannot switch to
        // a channel that is not offered.
        m_pCarrier->setVisible(carrier);
        m_pCarrier->setTouchEnabled(carrier);
        // The callbacks hold a bare this. The buttons live in m_pGroup, a child of this layer, so
        // they belong to the layer's own tree.
        m_pCarrier->setTouchEndedCallback([this](engine::ui::Widget*) {
            SoundUtil::sharedEngine()->playEffect(kButtonSound);
            setChannel(SkuInfoManager::CHANNEL_CARRIER);
        });
    }
    if (m_pStore != nullptr) {
        m_pStore->setTouchEndedCallback([this](engine::ui::Widget*) {
            SoundUtil::sharedEngine()->playEffect(kButtonSound);
            setChannel(SkuInfoManager::CHANNEL_STORE);
        });
    }
    if (auto* close = root->findWidget("close_btn"))
        close->setTouchEndedCallback([this](engine::ui::Widget*) { onClose(); });
    // Must follow the widget lookups above, since it dims a button and fills m_pItems through
    // those pointers.
    setChannel(SkuInfoManager::CHANNEL_STORE);
    JniSink::countInfo("e_id_open_shop");
    return true;
}

void ShopLayer::setChannel(int channel) {
    m_iChannel = channel;
    // Bright is the negation of chosen: for channel 100 the store button gets false and the
    // carrier button true.
    if (m_pStore != nullptr) m_pStore->setBright(channel != SkuInfoManager::CHANNEL_STORE);
    if (m_pCarrier != nullptr) m_pCarrier->setBright(channel != SkuInfoManager::CHANNEL_CARRIER);
    rebuildItems();
}

void ShopLayer::rebuildItems() {
    if (m_pItems == nullptr) return;
    // Old items go first. Their indexes belong to the previous channel and would resolve to other
    // packs in the new one.
    m_pItems->removeAllItems();
    const std::vector<SkuInfo>& list = SkuInfoManager::getInstance().list(m_iChannel);
    const std::string money = currency(m_iChannel);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const SkuInfo& sku = list[i];
        engine::ui::Widget* item = m_pItems->cloneItem();
        // Without an item template nothing more can be built, so the list ends here with whatever
        // was added before.
        if (item == nullptr) return;
        if (auto* img = dynamic_cast<engine::ui::ImageView*>(item->findWidget("item_img")))
            img->loadTexture(sku.pictureName());
        setText(item, "sku_count", ShopOffer::amountText(sku));
        setText(item, "sku_price", ShopOffer::priceText(sku, money));
        const std::string bonus = ShopOffer::bonusText(sku);
        setText(item, "break", bonus);
        // The same widget is looked up again as a plain Widget, so an empty bonus hides the badge
        // even if it is not a Text.
        if (engine::ui::Widget* badge = item->findWidget("break"))
            badge->setVisible(!bonus.empty());
        const int index = static_cast<int>(i);
        item->setTag(index);
        item->setTouchEnabled(true);
        // The index is captured by value, one per item. The pack itself is not kept, which avoids
        // holding a reference into the catalogue beyond this call.
        item->setTouchEndedCallback([this, index](engine::ui::Widget*) { onItem(index); });
        m_pItems->addItem(item);
    }
    // A new channel starts at its first pack rather than at the scroll position left by the old
    // one.
    m_pItems->jumpToStart();
}

void ShopLayer::onItem(int index) {
    SoundUtil::sharedEngine()->playEffect(kButtonSound);
    engine::log("tag = %d", index);
    // Looked up at the moment of the touch, so items must stand in catalogue order for the index
    // to name the pack shown.
    const SkuInfo* sku = SkuInfoManager::getInstance().getSkuInfoByIndex(index, m_iChannel);
    // Leaves before the overlay is shown; with no purchase begun, no answer would come to take it
    // away.
    if (sku == nullptr) {
        engine::logCheckFailed(__FILE__, "sku is not found", __LINE__);
        return;
    }
    // Goes up before buy, so that an answer arriving during that call would already find the
    // overlay to remove.
    LoadingAlertLayer::showOnRunningScene();
    PurchaseFlow::getInstance().buy(m_iChannel, *sku, currency(m_iChannel));
}

// Static, so an answer can be passed on even after the player has closed the shop.
void ShopLayer::onPayCallback(const std::string& answer) {
    PurchaseFlow::getInstance().onPayCallback(answer);
}

void ShopLayer::onClose() {
    SoundUtil::sharedEngine()->playEffect(kButtonSound);
    // Comes last because leaving the parent may release the layer; no member may be touched after
    // it.
    removeFromParent();
}
