/*
 * Picks at most one action per call from the layers now on the scene, so no position in a script
 * is kept. What blocks the rest is tested first: the payment confirmation, waits and messages,
 * then the bonus, wheel and shop, and last the start screen's own buttons. Two flags, cleared by
 * enter(), keep the wheel and the shop to one use per visit, while one time stamp spaces all
 * actions.
 */
#include "apps/fishgame/StartScreenChores.h"

#include "Classes/bonus/dailybonus/screen/DailyBonusLayer.h"
#include "Classes/bonus/wheel/rules/SpinRatioManager.h"
#include "Classes/bonus/wheel/screen/SpinLayer.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shell/app/PlatformOverlays.h"
#include "Classes/shell/popup/PopupIds.h"
#include "Classes/shell/screens/LogonLayer.h"
#include "Classes/shop/rules/PurchaseFlow.h"
#include "Classes/shop/screen/ShopLayer.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScrollPanel.h"
#include "engine/ui/Widget.h"

namespace {
constexpr double kPause = 0.6;  // seconds between two actions, as a player would

template <class T>
T* childOf(engine::Scene* scene, int tag) {
    // Null both when the tag is absent and when the node found is of another type.
    return dynamic_cast<T*>(scene->getChildByTag(tag));
}
}  // namespace

// The time of the last action is kept, so the pause also holds across two visits.
void StartScreenChores::enter() {
    m_bSpun = false;
    m_bBought = false;
    m_iRequestsAtShop = -1;
}

bool StartScreenChores::tapWidget(void* w) {
    // The cast back from void* checks nothing: callers must pass a pointer that came from an
    // engine::ui::Widget*.
    auto* widget = static_cast<engine::ui::Widget*>(w);
    if (widget == nullptr || !widget->isVisible()) return false;
    // The middle in the widget's own coordinates, then in the world's: a 100 by 40 button is
    // tapped at its local point 50, 20.
    const engine::Vec2 p = widget->convertToWorldSpace(
        engine::Vec2{widget->getContentSize().width / 2.f, widget->getContentSize().height / 2.f});
    m_tap(p.x, p.y);
    return true;
}

bool StartScreenChores::step(engine::Scene* scene, double time) {
    if (scene == nullptr) return false;
    // m_lastAction starts at -10, so a first call at time 0 is ready at once.
    const bool ready = time - m_lastAction >= kPause;
    auto acted = [&] {
        m_lastAction = time;
        return true;
    };
    // The sandbox store's confirmation: pay.
    if (scene->getChildByTag(PurchaseConfirmLayer::kTag) != nullptr) {
        if (ready) m_tap(458.f, 230.f);
        // True either way, but only a tap restarts the pause.
        return ready ? acted() : true;
    }
    // Waiting for the store's answer, or an advertisement playing.
    if (scene->getChildByTag(PopupTags::kBlocking) != nullptr ||
        scene->getChildByTag(AdOverlayLayer::kTag) != nullptr)
        return true;
    // A reward's coin or pearl rain is watched to its end.
    if (scene->getChildByTag(LogonLayer::kCoinRainTag) != nullptr ||
        scene->getChildByTag(LogonLayer::kPearlRainTag) != nullptr)
        return true;
    if (scene->getChildByTag(PopupTags::kMessage) != nullptr) {
        if (ready) m_back();
        return ready ? acted() : true;
    }
    if (auto* bonus = childOf<DailyBonusLayer>(scene, DailyBonusLayer::kTag)) {
        if (!ready) return true;
        // Collecting and closing take two calls, with the pause between them.
        tapWidget(bonus->findWidget(bonus->isClaimed() ? "close_btn" : "collect_btn"));
        return acted();
    }
    // Without a server both counts are 0: too few pearls for a spin, yet few enough coins to count
    // as low.
    FishSpace::FishesManageServer* server = FishSpace::FishesManageServer::share(false);
    const long long pearls = server != nullptr ? server->getRealPearl() : 0;
    const long long coins = server != nullptr ? server->getRealScore() : 0;
    if (auto* spin = childOf<SpinLayer>(scene, SpinLayer::kTag)) {
        if (spin->isSpinning() || !ready) return true;
        if (!m_bSpun && pearls >= SpinLayer::kSpinCost) {
            // Set before the tap, so the next ready call after the wheel stops takes the other
            // branch and closes the layer.
            m_bSpun = true;
            tapWidget(spin->findWidget("spin_btn"));
        } else {
            tapWidget(spin->findWidget("close_btn"));
        }
        return acted();
    }
    if (auto* shop = childOf<ShopLayer>(scene, ShopLayer::kTag)) {
        if (!ready) return true;
        const int requests = PurchaseFlow::getInstance().requests();
        if (!m_bBought && shop->getItems() != nullptr && shop->getItems()->getItemCount() > 0) {
            // Set before the tap: once the confirmation and the waits above are over, the shop is
            // closed instead of buying again.
            m_bBought = true;
            m_iRequestsAtShop = requests;
            tapWidget(shop->getItems()->getItem(0));
        } else {
            tapWidget(shop->findWidget("close_btn"));
        }
        return acted();
    }
    LogonLayer* start = nullptr;
    // A failed cast sets start back to null, so a loop without a match ends with null.
    for (engine::Node* child : scene->getChildren())
        if ((start = dynamic_cast<LogonLayer*>(child)) != nullptr) break;
    if (start == nullptr) return false;
    if (!m_bSpun && pearls >= SpinLayer::kSpinCost && SpinRatioManager::getInstance()->isUsable()) {
        // A button that is not visible is tried again on the next call, without a new pause.
        if (ready && tapWidget(start->findWidget("lucky_spin_btn"))) acted();
        return true;
    }
    // Coins are read anew on each call; 4999 leads to the shop, 5000 does not.
    if (!m_bBought && coins < kLowCoins) {
        if (ready && tapWidget(start->findWidget("coin_add_btn"))) acted();
        return true;
    }
    return false;
}
