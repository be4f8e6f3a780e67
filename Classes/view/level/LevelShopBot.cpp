/*
 * Decides one autoplay tap per call from whatever the scene currently shows. The checks run from
 * what covers the shop down to the bare level: payment confirmation, blocking overlay, result
 * message, shop, then the coin count. The time of the last action spaces the taps, and a flag kept
 * per level stops a second purchase.
 */
#include "Classes/view/level/LevelShopBot.h"

#include "Classes/shell/app/PlatformOverlays.h"
#include "Classes/shell/popup/MessageLayer.h"
#include "Classes/shell/popup/PopupIds.h"
#include "Classes/shop/screen/ShopLayer.h"
#include "Classes/view/level/TollViewLayer.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollPanel.h"

namespace {
void tapCentre(engine::ui::Widget* w, const LevelShopBot::Tap& tap) {
    if (w == nullptr) return;
    const engine::Vec2 p = w->convertToWorldSpace(
        engine::Vec2{w->getContentSize().width / 2.f, w->getContentSize().height / 2.f});
    tap(p.x, p.y);
}
}  // namespace

bool LevelShopBot::step(TollViewLayer& level, double time, const Tap& tap) {
    if (m_pLevel != &level) {
        m_pLevel = &level;
        m_bBought = false;
    }
    engine::Scene* scene = level.getScene();
    if (scene == nullptr) return false;
    // Until the pause has passed, the branches below still answer true but tap nothing, so the bot
    // keeps waiting.
    const bool ready = time - m_lastAction >= kPause;
    if (scene->getChildByTag(PurchaseConfirmLayer::kTag) != nullptr) {
        if (ready) {
            m_lastAction = time;
            tap(458.f, 230.f);  // "Pay"
        }
        return true;
    }
    if (scene->getChildByTag(PopupTags::kBlocking) != nullptr) return true;
    if (auto* message = dynamic_cast<MessageLayer*>(scene->getChildByTag(PopupTags::kMessage))) {
        if (ready) {
            m_lastAction = time;
            tapCentre(message->getYellowButton(), tap);
        }
        return true;
    }
    if (auto* shop = dynamic_cast<ShopLayer*>(scene->getChildByTag(ShopLayer::kTag))) {
        if (!ready) return true;
        m_lastAction = time;
        // The flag is set before the tap, so the next pass through the open shop closes it. An
        // empty list also closes the shop but leaves the flag clear, so the cart may be tapped
        // again.
        if (!m_bBought && shop->getItems() != nullptr && shop->getItems()->getItemCount() > 0) {
            m_bBought = true;
            ++m_iStarted;
            tapCentre(shop->getItems()->getItem(0), tap);
        } else {
            tapCentre(shop->findWidget("close_btn"), tap);
        }
        return true;
    }
    // With a cannon of 100 the limit is 1000: 999 coins open the shop, 1000 do not.
    const long long low = 10LL * GameViewLayer::getCannon();
    if (m_bBought || GameViewLayer::getScore() >= low) return false;
    if (ready) {
        m_lastAction = time;
        tap(GameViewLayer::offLeft(72.f), GameViewLayer::offBottom(45.f));  // the cart
    }
    return true;
}
