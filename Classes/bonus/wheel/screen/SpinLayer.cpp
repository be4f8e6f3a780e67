/*
 * Runs the lucky wheel screen, from the button press to the paid prize. A paid press, or an
 * advert's answer of 1, leads to startSpin(), which draws the winner before the wheel moves; the
 * animation only brings the wheel round to m_iLuckyId. spinEnd() then pays the prize or, on the
 * spin-again item, draws and turns once more. m_bSpinning holds from startSpin() until a final
 * result and blocks a second spin. m_iLastId must match where the wheel stands, since each plan of
 * turns starts from there.
 */
#include "Classes/bonus/wheel/screen/SpinLayer.h"

#include <cstdio>
#include <cstdlib>

#include "Classes/bonus/wheel/rules/SpinDraw.h"
#include "Classes/bonus/wheel/rules/SpinPlan.h"
#include "Classes/bonus/wheel/rules/SpinRatioManager.h"
#include "Classes/common/SoundUtil.h"
#include "Classes/platform/JniSink.h"
#include "Classes/screenbase/GameGlobal.h"
#include "Classes/screenbase/GameLayer.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shell/popup/StartPopup.h"
#include "Classes/shell/screens/ShellHooks.h"
#include "Classes/shell/screens/ShellSettings.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TouchGroup.h"

namespace {
constexpr const char* kFont = "BAUHAUSB.ttf";
constexpr int kButtonSound = 12;
constexpr int kOpenSound = 13;
constexpr int kSpinAgainSound = 101;
constexpr int kTurningSound = 103;
constexpr int kStopSound = 104;
// Marks the shop on the scene, so that a second press finds it already open.
constexpr int kShopTag = 11;
const engine::Color3B kCaptionColour{13, 50, 0};
// Kept outside the layer, so the count survives closing and reopening the screen.
int g_iSpins = 0;

FishSpace::FishesManageServer* server() {
    return FishSpace::FishesManageServer::share(false);
}

// During a scene change the next scene is preferred, so the shop is added to the scene that stays.
engine::Scene* runningScene() {
    engine::Director& d = engine::Director::getInstance();
    return d.getNextScene() != nullptr ? d.getNextScene() : d.getRunningScene();
}

// The wheel's generator: the game's fixed seed when one is set, so a seeded
// run repeats its spins; otherwise the clock in milliseconds.
std::uint64_t wheelSeed() {
    if (ShellSettings::get().fixedSeed)
        return static_cast<std::uint64_t>(*ShellSettings::get().fixedSeed);
    return static_cast<std::uint64_t>(engine::clock().nowMilliseconds());
}

// The easing wraps the rotation and keeps its duration and angle: sine-in starts slowly, sine-out
// ends slowly, and the turns between run at constant speed.
engine::FiniteTimeAction* turnAction(const SpinTurn& t) {
    engine::ActionInterval* rotate = engine::RotateBy::create(t.seconds, t.degrees);
    switch (t.ease) {
        case SpinTurn::SINE_IN:
            return engine::EaseSineIn::create(rotate);
        case SpinTurn::SINE_OUT:
            return engine::EaseSineOut::create(rotate);
        case SpinTurn::NONE:
            break;
    }
    return rotate;
}
}  // namespace

int SpinLayer::spinsThisRun() {
    return g_iSpins;
}

// Each layer has its own generator, so with a fixed seed every opening starts the same sequence
// again.
SpinLayer::SpinLayer() : m_pDraw(std::make_unique<SpinDraw>(wheelSeed())) {}
SpinLayer::~SpinLayer() = default;

SpinLayer* SpinLayer::create() {
    return engine::createWithInit<SpinLayer>();
}

SpinLayer* SpinLayer::openOn(engine::Node* scene) {
    return StartPopup::openOnce<SpinLayer>(scene);
}

// initView() must come first, because initEvent() attaches callbacks to the widgets it finds.
bool SpinLayer::init() {
    if (!engine::Layer::init()) return false;
    setName("SpinLayer");
    initView();
    initEvent();
    return true;
}

engine::ui::Widget* SpinLayer::findWidget(const std::string& name) const {
    return m_pGroup != nullptr ? m_pGroup->findWidget(name) : nullptr;
}

void SpinLayer::initView() {
    m_pGroup = StartPopup::addDimmedTouchGroup(this, kTouchPriority);
    engine::ui::Widget* root = engine::ui::LayoutReader::load("SpinLayer.json");
    // An early return here or at the centre still lets init() go on, and initEvent() tests each
    // button before wiring it.
    if (root == nullptr) return;
    root->setPosition(engine::Director::getInstance().getVisibleOrigin());
    m_pGroup->addWidget(root);
    m_pCentre = root->findWidget("centre");
    m_pWheel = root->findWidget("pan");
    m_pSpin = dynamic_cast<engine::ui::Button*>(root->findWidget("spin_btn"));
    m_pFree = dynamic_cast<engine::ui::Button*>(root->findWidget("free_spin_btn"));
    if (m_pSpin != nullptr)
        m_pSpinIcon = dynamic_cast<engine::ui::ImageView*>(m_pSpin->findWidget("icon"));
    if (m_pFree != nullptr)
        m_pFreeIcon = dynamic_cast<engine::ui::ImageView*>(m_pFree->findWidget("icon"));
    if (m_pCentre == nullptr) return;
    initItem();

    // The key serves both as the text's key and as the node's name. The label is returned so that
    // the caller can colour it.
    auto caption = [this](const char* key, float size, const engine::Vec2& at) {
        engine::LabelTTF* l = engine::LabelTTF::create(shellText(key), kFont, size);
        l->setPosition(at);
        l->setName(key);
        m_pCentre->addChild(l, 10);
        return l;
    };
    caption("sp_title", 30.f, {125.f, 200.f});
    caption("sp_spin", 35.f, {250.f, -45.f})->setColor(kCaptionColour);
    // The caption hangs on the centre, not on the button, so hiding the button does not hide it;
    // m_pFreeCaption is kept for that.
    if (m_pFree != nullptr) {
        engine::LabelTTF* free = engine::LabelTTF::create(
            shellText("sp_free"), kFont, 30.f, engine::Size{100.f, 100.f},
            engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        free->setColor(kCaptionColour);
        free->setPosition(m_pFree->getPosition() + engine::Vec2{20.f, 5.f});
        free->setName("sp_free");
        m_pCentre->addChild(free, 10);
        m_pFreeCaption = free;
    }

    SoundUtil::sharedEngine()->playEffect(kOpenSound);
    // Called after the captions are made, since it also shows or hides the free one.
    setFreeBtnVisible();
    changeBtnStatus();
    // The panel pops up from a fifth of its size, going slightly past full size before it settles.
    m_pCentre->setScale(0.2f);
    m_pCentre->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.f)));
}

// A refused table has no items, so the loop does nothing and the layout keeps its own pictures.
void SpinLayer::initItem() {
    const std::vector<SpinItemInfo>& items = SpinRatioManager::getInstance()->items();
    for (int i = 0; i < SpinRatioManager::kItems && i < static_cast<int>(items.size()); ++i) {
        const SpinItemInfo& info = items[static_cast<std::size_t>(i)];
        // Pictures are placed by position in the table, but the wheel lands by id, so the two
        // agree only where id equals index. A mismatch is logged and the item is still laid out.
        if (info.id != i) engine::logCheckFailed(__FILE__, "id is not same", 162);
        char name[24];
        std::snprintf(name, sizeof name, "item%d", i);
        auto* item = dynamic_cast<engine::ui::ImageView*>(m_pWheel->getChildByName(name));
        if (item == nullptr) continue;
        auto* label = dynamic_cast<engine::ui::TextAtlas*>(item->findWidget("label"));
        char count[24];
        std::snprintf(count, sizeof count, "%d", info.count);
        if (info.type == 1) {
            // The limits are exclusive: 199 shows coin1, 200 coin2, 1000 coin3 and 3000 coin4.
            const char* picture = info.count < 200    ? "coin1.png"
                                  : info.count < 1000 ? "coin2.png"
                                  : info.count < 3000 ? "coin3.png"
                                                      : "coin4.png";
            item->loadTexture(picture);
            if (label != nullptr) label->setText(count);
        } else if (info.type == 2) {
            item->loadTexture(info.count > 99 ? "diamond2.png" : "diamond.png");
            // Multiplies the scale set in the layout, so running it twice on one item would shrink
            // the picture again.
            item->setScale(item->getScale() * 0.8f);
            if (label != nullptr) label->setText(count);
        } else {
            item->loadTexture("back.png");
            if (label != nullptr) label->setVisible(false);
        }
    }
}

void SpinLayer::initEvent() {
    if (auto* close = findWidget("close_btn"))
        close->setTouchEndedCallback([this](engine::ui::Widget*) { onCloseBtnCallback(); });
    if (m_pSpin != nullptr)
        m_pSpin->setTouchEndedCallback([this](engine::ui::Widget*) { onSpinBtnCallback(); });
    if (m_pFree != nullptr)
        m_pFree->setTouchEndedCallback([this](engine::ui::Widget*) { onFreeSpinBtnCallback(); });
}

void SpinLayer::onEnter() {
    engine::Layer::onEnter();
    engine::NotificationCenter::getInstance().addObserver(
        this, "ad_is_ready", [this](engine::Ref*) {
            // The flag is read half a second later, when the callback runs, so the button follows
            // its value at that moment.
            scheduleOnce([this](float) { setFreeBtnVisible(); }, 0.5f, "ad_is_ready");
        });
}

// The observer and the advert callback both capture this layer, so they are removed before it
// goes. The turning sound is stopped here because the wheel's own sequence may not get to stop it.
void SpinLayer::onExit() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    JniSink::dropCallback(this);
    if (m_bSpinning) SoundUtil::sharedEngine()->stopEffect(kTurningSound);
    engine::Layer::onExit();
}

void SpinLayer::setFreeBtnVisible() {
    const bool ready = GameGlobal::getInstance()->m_bAdReady;
    if (m_pFree != nullptr) {
        m_pFree->setVisible(ready);
        m_pFree->setTouchEnabled(ready);
    }
    if (m_pFreeIcon != nullptr) m_pFreeIcon->setVisible(ready);
    if (m_pFreeCaption != nullptr) m_pFreeCaption->setVisible(ready);
}

// Brightness and icons only show the state. The buttons still receive touches, which is why both
// press handlers test m_bSpinning and the table themselves.
void SpinLayer::changeBtnStatus() {
    const bool usable = SpinRatioManager::getInstance()->isUsable();
    const bool bright = !m_bSpinning && usable;
    if (m_pSpin != nullptr) m_pSpin->setBright(bright);
    if (m_pFree != nullptr) m_pFree->setBright(bright);
    if (m_pSpinIcon != nullptr) m_pSpinIcon->loadTexture(bright ? "diamond.png" : "diamond_d.png");
    if (m_pFreeIcon != nullptr) m_pFreeIcon->loadTexture(bright ? "ad.png" : "ad_d.png");
}

void SpinLayer::onSpinBtnCallback() {
    if (m_bSpinning) return;
    SoundUtil::sharedEngine()->playEffect(kButtonSound);
    // Tested before the pearls are taken, so a wheel that cannot spin costs nothing.
    if (!SpinRatioManager::getInstance()->isUsable()) {
        engine::log("lucky wheel: the odds could not be read, the wheel does not spin");
        return;
    }
    FishSpace::FishesManageServer* s = server();
    // Too few pearls leads to the shop instead of a spin, and nothing is charged.
    if (s == nullptr || s->getRealPearl() < kSpinCost) {
        engine::Scene* scene = runningScene();
        if (scene == nullptr || scene->getChildByTag(kShopTag) != nullptr) return;
        if (ShellHooks::get().createShop) {
            if (engine::Node* shop = ShellHooks::get().createShop())
                scene->addChild(shop, 1000, kShopTag);
        }
        return;
    }
    // The price is taken before the draw. The first argument carries coins and the third pearls,
    // as in the payout in spinEnd().
    s->UpdateServerScore(0, 0, -kSpinCost, 0, false, true, 1.f);
    // Cleared before the notification, so that observers do not take the payment for a win.
    GameGlobal::getInstance()->m_bCelebrate = false;
    engine::NotificationCenter::getInstance().postNotification("change_user_info");
    startSpin(SpinDraw::PAID_SPIN);
}

// Does not start the spin itself: it uses up the ready advert and asks for it to be played, and
// the answer decides the rest.
void SpinLayer::onFreeSpinBtnCallback() {
    if (m_bSpinning) return;
    SoundUtil::sharedEngine()->playEffect(kButtonSound);
    if (!SpinRatioManager::getInstance()->isUsable()) {
        engine::log("lucky wheel: the odds could not be read, the wheel does not spin");
        return;
    }
    GameGlobal::getInstance()->m_bAdReady = false;
    // This layer's own observer also receives this and hides the free button half a second later.
    engine::NotificationCenter::getInstance().postNotification("ad_is_ready");
    JniCallback callback;
    // The owner is what onExit() passes to drop the callback if the layer closes before the answer
    // comes.
    callback.owner = this;
    callback.run = [this](const char* answer) {
        onPlayAdCallback(answer != nullptr ? answer : "");
    };
    JniSink::playAD(std::move(callback));
}

void SpinLayer::onPlayAdCallback(const std::string& answer) {
    char* end = nullptr;
    const long value = std::strtol(answer.c_str(), &end, 10);
    // Text without a leading number leaves end at the start and is ignored, as is any number other
    // than 1.
    if (end == answer.c_str() || value != 1) return;
    scheduleOnce(
        [this](float) {
            // Tested again because a paid spin may have started during the second of waiting.
            if (!m_bSpinning) startSpin(SpinDraw::FREE_SPIN);
        },
        1.f, "play_video_ad_result");
}

void SpinLayer::startSpin(int spinType) {
    // Remembered for the whole spin, because a spin-again result draws from the same column.
    m_iSpinType = spinType;
    // Set before changeBtnStatus(), which reads it to dim the buttons.
    m_bSpinning = true;
    changeBtnStatus();
    getSpinResult();
    scheduleOnce([this](float) { spinStart(); }, 0.f, "spin_start");
}

// Settles the result without touching the wheel. Both startSpin() and spinEnd() call it before
// scheduling spinStart().
void SpinLayer::getSpinResult() {
    m_iLuckyId = m_pDraw->draw(SpinRatioManager::getInstance()->items(), m_iSpinType);
    engine::log("rand ratio = %d", m_pDraw->lastRatio());
    engine::log("luckyId = %d", m_iLuckyId);
}

void SpinLayer::spinStart() {
    if (m_pWheel == nullptr) return;
    SoundUtil::sharedEngine()->playEffect(kTurningSound, true);
    // From item 0 to item 4 the turns take 1.5, 1.4, 0 and 0.3 s, so the wheel stops after 3.2 s
    // and spinEnd() runs a second later.
    const auto turns = SpinPlan::turns(m_iLastId, m_iLuckyId);
    m_pWheel->runAction(engine::Sequence::create(
        {turnAction(turns[0]), turnAction(turns[1]), turnAction(turns[2]), turnAction(turns[3]),
         engine::CallFunc::create([this] { spinSoundCallfunc(); }), engine::DelayTime::create(1.f),
         engine::CallFunc::create([this] { spinEnd(); })}));
}

// Runs as soon as the last turn ends, and the pause after it leaves the stop sound time to be
// heard before the result.
void SpinLayer::spinSoundCallfunc() {
    SoundUtil::sharedEngine()->stopEffect(kTurningSound);
    SoundUtil::sharedEngine()->playEffect(kStopSound);
}

void SpinLayer::spinEnd() {
    // Updated before a possible new spin, whose turns are planned from this item.
    m_iLastId = m_iLuckyId;
    // The extra spin costs no pearls and does not count in g_iSpins. m_bSpinning stays true, so
    // the buttons remain locked throughout.
    if (m_iLuckyId == kSpinAgainId) {
        SoundUtil::sharedEngine()->playEffect(kSpinAgainSound);
        getSpinResult();
        scheduleOnce([this](float) { spinStart(); }, 0.f, "spin_start");
        return;
    }
    m_bSpinning = false;
    changeBtnStatus();
    const SpinItemInfo* info = SpinRatioManager::getInstance()->getSpinItemInfoById(m_iLuckyId);
    if (info == nullptr) return;
    // Only type 1 pays coins; any other type that gets here is paid in pearls. Type 1 with a count
    // of 500 adds 500 coins and 0 pearls.
    const bool coins = info->type == 1;
    if (auto* s = server()) {
        s->UpdateServerScore(coins ? info->count : 0, 0, coins ? 0 : info->count, 0, false, true,
                             1.f);
    }
    ++g_iSpins;
    GameGlobal* g = GameGlobal::getInstance();
    // Both fields are set before the notification, so its observers find the kind of win in place.
    g->m_iCelebrateKind = coins ? 1 : 2;
    g->m_bCelebrate = true;
    engine::NotificationCenter::getInstance().postNotification("change_user_info");
}

void SpinLayer::onCloseBtnCallback() {
    SoundUtil::sharedEngine()->playEffect(kButtonSound);
    // The sequence's callbacks capture this layer, so they are stopped before it leaves its
    // parent.
    if (m_pWheel != nullptr) m_pWheel->stopAllActions();
    removeFromParent();
}
