/*
 * Shows the daily bonus ladder and pays one reward a day, either directly or after an
 * advertisement. init settles the day from the stored record, builds the widgets and then lets the
 * two refresh methods paint m_iDay and m_bClaimed onto them. Both payment paths end in pay, which
 * sets the flag, credits the coins, repaints and saves the record. Notifications repeat the day
 * step or the button refresh while the popup is on screen, and onExit withdraws the observers and
 * the pending advertisement callback.
 */
#include "Classes/bonus/dailybonus/screen/DailyBonusLayer.h"

#include <cstdio>
#include <cstdlib>

#include "Classes/bonus/dailybonus/rules/DailyBonusLadder.h"
#include "Classes/common/SoundUtil.h"
#include "Classes/platform/JniSink.h"
#include "Classes/screenbase/GameGlobal.h"
#include "Classes/screenbase/GameLayer.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shell/popup/MessageLayer.h"
#include "Classes/shell/popup/StartPopup.h"
#include "Classes/shell/screens/DailyRecords.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/NotificationCenter.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TouchGroup.h"

namespace {
constexpr const char* kFont = "BAUHAUSB.ttf";
constexpr int kButtonSound = 12;
constexpr int kOpenSound = 13;
// Counts payments, one for each pay() call of the process, not the coins paid.
int g_iCollected = 0;

engine::LabelTTF* label(engine::Node* parent, const std::string& text, float size,
                        const engine::Vec2& at, const std::string& name) {
    engine::LabelTTF* l = engine::LabelTTF::create(text, kFont, size);
    l->setPosition(at);
    l->setName(name);
    // Z-order 10 keeps the text above the coin pile, which is added to the item at 5.
    parent->addChild(l, 10);
    return l;
}

// A caption never wider than its button: longer texts (some languages)
// shrink to fit.
void fitWidth(engine::Node* caption, float width) {
    const float w = caption->getContentSize().width;
    // Only ever shrinks: a caption 300 wide on a limit of 240 gets scale 0.8, one of 200 is left
    // alone.
    if (w > width && w > 0.f) caption->setScale(width / w);
}

// The centre of a widget in its parent's space.
engine::Vec2 centreOf(engine::Node* w) {
    // Moves from the anchor to the middle: with anchor x 0, width 100 and scale 1 the centre lies
    // 50 to the right of the position, with anchor x 0.5 it is the position itself.
    return w->getPosition() +
           engine::Vec2{
               (0.5f - w->getAnchorPoint().x) * w->getContentSize().width * w->getScaleX(),
               (0.5f - w->getAnchorPoint().y) * w->getContentSize().height * w->getScaleY()};
}
}  // namespace

int DailyBonusLayer::collectedThisRun() {
    return g_iCollected;
}

DailyBonusLayer* DailyBonusLayer::create() {
    return engine::createWithInit<DailyBonusLayer>();
}

DailyBonusLayer* DailyBonusLayer::openOn(engine::Node* scene) {
    return StartPopup::openOnce<DailyBonusLayer>(scene);
}

bool DailyBonusLayer::init() {
    if (!engine::Layer::init()) return false;
    setName("DailyBonusLayer");
    // The day must be known and the widgets must exist before the refreshes, which combine the
    // two.
    runDayStep();
    buildView();
    refreshItems();
    refreshButtons();
    return true;
}

void DailyBonusLayer::runDayStep() {
    const long long now = engine::clock().nowSeconds();
    const DayRecord r = DailyRecords::loadDailyBonus();
    const DailyBonusState s = DailyBonusLadder::step(r.exists, r.lTime, r.a, r.b, now);
    // Written only for a new day or a missing or refused record. On the same day the stored time
    // and flag are left as they are.
    if (s.rewrite) DailyRecords::saveDailyBonus(now, s.day, s.claimed ? 1 : 0);
    m_iDay = s.day;
    m_bClaimed = s.claimed;
}

engine::ui::Widget* DailyBonusLayer::findWidget(const std::string& name) const {
    return m_pGroup != nullptr ? m_pGroup->findWidget(name) : nullptr;
}

void DailyBonusLayer::buildView() {
    m_pGroup = StartPopup::addDimmedTouchGroup(this, kTouchPriority);
    engine::Director& d = engine::Director::getInstance();
    m_pCentre = engine::Node::create();
    m_pCentre->setPosition(d.getVisibleOrigin() + engine::Vec2{d.getVisibleSize().width / 2.f,
                                                               d.getVisibleSize().height / 2.f});
    m_pCentre->setCascadeOpacityEnabled(true);
    m_pGroup->addChild(m_pCentre);
    engine::ui::Widget* root = engine::ui::LayoutReader::load("DailyBonusLayer.json");
    // Without the layout the button pointers stay null and findWidget finds no items, which both
    // refresh methods allow for.
    if (root == nullptr) return;
    m_pCentre->addChild(root);
    label(m_pCentre, shellText("dyb_title"), 42.f, {0.f, 215.f}, "dyb_title");

    for (int k = 1; k <= DailyBonusLadder::kDays; ++k) {
        char name[24];
        std::snprintf(name, sizeof name, "item%d", k);
        engine::ui::Widget* item = root->findWidget(name);
        if (item == nullptr) continue;
        char key[24], reward[24];
        std::snprintf(key, sizeof key, "dyb_d%d", k);
        std::snprintf(reward, sizeof reward, "%d", DailyBonusLadder::reward(k - 1));
        const engine::Size size = item->getContentSize();
        label(item, shellText(key), 25.f, {size.width / 2.f, size.height - 22.f}, "day");
        label(item, reward, 25.f, {size.width / 2.f, 24.f}, "reward");
        // A pile of coins as large as the day's reward.
        const int coins = DailyBonusLadder::reward(k - 1);
        // With the present ladder 200 shows coin1, 500 and 700 coin2, 1000 to 2000 coin3 and 3000
        // coin4.
        engine::Sprite* pile = engine::Sprite::createWithPicture(coins < 500    ? "coin1.png"
                                                                 : coins < 1000 ? "coin2.png"
                                                                 : coins < 3000 ? "coin3.png"
                                                                                : "coin4.png");
        pile->setScale(0.8f);
        pile->setPosition(size.width / 2.f, size.height / 2.f - 2.f);
        item->addChild(pile, 5);
    }

    m_pCollect = dynamic_cast<engine::ui::Button*>(root->findWidget("collect_btn"));
    m_pWatchAd = dynamic_cast<engine::ui::Button*>(root->findWidget("watch_ad_btn"));
    if (m_pCollect != nullptr) {
        // The layout's own place is kept because refreshButtons moves the button back and forth
        // between it and the centre.
        m_fCollectX = m_pCollect->getPositionX();
        m_fCollectY = m_pCollect->getPositionY();
        const engine::Vec2 c = centreOf(m_pCollect);
        // Puts the button's middle at x 0 of its parent whatever its anchor: at x 40 with anchor 0
        // and width 200 the middle is 140, so the centred position is -100.
        m_fCentreX = m_fCollectX - c.x;  // centred horizontally on the popup
        m_pCollectCaption = label(root, shellText("dyb_collect_btn"), 40.f, c, "collect_caption");
        // Leaves 12 units free on each side of the caption.
        fitWidth(m_pCollectCaption, m_pCollect->getContentSize().width - 24.f);
        m_pCollect->setTouchEndedCallback([this](engine::ui::Widget*) { onCollect(); });
    }
    if (m_pWatchAd != nullptr) {
        m_pWatchAdCaption =
            label(root, shellText("dyb_watch_ad_btn"), 40.f, centreOf(m_pWatchAd), "ad_caption");
        fitWidth(m_pWatchAdCaption, m_pWatchAd->getContentSize().width - 24.f);
        m_pWatchAd->setTouchEndedCallback([this](engine::ui::Widget*) { onWatchAd(); });
    }
    label(m_pCentre, shellText("dyb_tips"), 28.f, {0.f, -236.f}, "dyb_tips");
    if (auto* close = root->findWidget("close_btn"))
        close->setTouchEndedCallback([this](engine::ui::Widget*) { onClose(); });

    SoundUtil::sharedEngine()->playEffect(kOpenSound);
    m_pCentre->setScale(0.2f);
    m_pCentre->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.f)));
}

void DailyBonusLayer::refreshItems() {
    for (int k = 1; k <= DailyBonusLadder::kDays; ++k) {
        char name[24];
        std::snprintf(name, sizeof name, "item%d", k);
        engine::ui::Widget* item = findWidget(name);
        engine::ui::Widget* tag = item != nullptr ? item->findWidget("tag") : nullptr;
        if (tag == nullptr) continue;
        const int day = k - 1;
        // With m_iDay 2 and nothing claimed, items 1 and 2 carry the tag and item 3 has the
        // highlighted background without it; claiming adds the tag to item 3.
        tag->setVisible(day < m_iDay || (day == m_iDay && m_bClaimed));
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(item))
            image->loadTexture(day == m_iDay ? "daily_item_today.png" : "daily_item_bg.png");
    }
}

void DailyBonusLayer::refreshButtons() {
    const bool ad = GameGlobal::getInstance()->m_bAdReady;
    if (m_pCollect != nullptr) {
        // Dimming is only the look. What stops a second payment is the m_bClaimed test in each
        // handler.
        m_pCollect->setBright(!m_bClaimed);
        const float x = ad ? m_fCollectX : m_fCentreX;
        m_pCollect->setPosition(x, m_fCollectY);
        // The caption is a child of the layout root, not of the button, so it has to be moved
        // along by hand. The same holds for hiding the advertisement caption below.
        if (m_pCollectCaption != nullptr) m_pCollectCaption->setPosition(centreOf(m_pCollect));
    }
    if (m_pWatchAd != nullptr) {
        m_pWatchAd->setBright(!m_bClaimed);
        m_pWatchAd->setVisible(ad);
        m_pWatchAd->setTouchEnabled(ad);
        if (m_pWatchAdCaption != nullptr) m_pWatchAdCaption->setVisible(ad);
    }
}

void DailyBonusLayer::onEnter() {
    engine::Layer::onEnter();
    engine::NotificationCenter& nc = engine::NotificationCenter::getInstance();
    nc.addObserver(this, "update_daily_bonus_info", [this](engine::Ref*) {
        runDayStep();
        refreshItems();
        refreshButtons();
    });
    nc.addObserver(this, "ad_is_ready", [this](engine::Ref*) {
        // m_bAdReady is read when the delay ends, not when the notification arrives, so the
        // buttons follow its latest value.
        scheduleOnce([this](float) { refreshButtons(); }, 0.5f, "ad_is_ready");
    });
}

void DailyBonusLayer::onExit() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    // Matches the owner set in onWatchAd. The callback holds a bare this, so an answer arriving
    // after the popup has gone must not reach it.
    JniSink::dropCallback(this);
    engine::Layer::onExit();
}

void DailyBonusLayer::onCollect() {
    if (m_bClaimed) return;
    SoundUtil::sharedEngine()->playEffect(kButtonSound);
    pay(DailyBonusLadder::reward(m_iDay), "message_layer_tips_13");
}

void DailyBonusLayer::onWatchAd() {
    if (m_bClaimed) return;
    SoundUtil::sharedEngine()->playEffect(kButtonSound);
    // Cleared before the post, so that the delayed refresh finds no advertisement ready and hides
    // the button, unless another has become ready by then.
    GameGlobal::getInstance()->m_bAdReady = false;
    engine::NotificationCenter::getInstance().postNotification("ad_is_ready");
    JniCallback callback;
    callback.owner = this;
    callback.run = [this](const char* answer) {
        // A null answer becomes empty text, which onPlayAdCallback treats as a refusal.
        onPlayAdCallback(answer != nullptr ? answer : "");
    };
    JniSink::playAD(std::move(callback));
}

void DailyBonusLayer::onPlayAdCallback(const std::string& answer) {
    scheduleOnce(
        [this, answer](float) {
            // Tested again because the reward may have been collected between the request and this
            // delayed step.
            if (m_bClaimed) return;
            char* end = nullptr;
            const long value = std::strtol(answer.c_str(), &end, 10);
            // end stays at the start when no number could be read, so empty or non-numeric text
            // counts as a refusal. Text after a leading 1 is ignored.
            if (end != answer.c_str() && value == 1) {
                pay(DailyBonusLadder::adReward(m_iDay), "message_layer_tips_12");
            } else {
                MessageLayer::showOneBtn(shellText("message_layer_tips_4"),
                                         shellText("message_layer_btn_label_5"));
            }
        },
        1.f, "ad_answer");
}

void DailyBonusLayer::onClose() {
    SoundUtil::sharedEngine()->playEffect(kButtonSound);
    removeFromParent();
}

void DailyBonusLayer::pay(int coins, const char* messageKey) {
    // Set before anything else, so the refreshes below and any later tap or advertisement answer
    // already see the day as claimed.
    m_bClaimed = true;
    if (auto* server = FishSpace::FishesManageServer::share(false))
        server->UpdateServerScore(coins, 0, 0, 0, false, true, 1.f);
    ++g_iCollected;
    GameGlobal* g = GameGlobal::getInstance();
    g->m_bCelebrate = true;
    // DailyBonusLayer leaves the celebration to the start screen; it only sets the request here,
    // ahead of the notification.
    g->m_iCelebrateKind = 1;
    engine::NotificationCenter::getInstance().postNotification("change_user_info");
    refreshItems();
    refreshButtons();
    DailyRecords::saveDailyBonus(engine::clock().nowSeconds(), m_iDay, 1);
    char text[512];
    // The looked-up text is itself the format string and coins its only argument, so each
    // translation of these messages may hold one %d and no other conversion.
    std::snprintf(text, sizeof text, shellText(messageKey).c_str(), coins);
    MessageLayer::showOneBtn(text, shellText("message_layer_btn_label_5"));
}
