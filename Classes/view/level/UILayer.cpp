#include "Classes/view/level/UILayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/common/SoundUtil.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/view/effects/GoldIconLayer.h"
#include "Classes/view/effects/WinEffects.h"
#include "Classes/view/level/CannonController.h"
#include "Classes/view/level/GunLayer.h"
#include "Classes/view/score/ScorePanel.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Clock.h"

namespace {
constexpr int kCannonSound = 30;
const char* const kFont = "BAUHAUSB.ttf";
}  // namespace

UILayer* UILayer::create(engine::Node* parent, int z) {
    UILayer* layer = engine::createWithInit<UILayer>();
    if (layer && parent) parent->addChild(layer, z);
    return layer;
}

bool UILayer::init() {
    if (!GameViewLayer::init()) return false;
    m_pCannonController = new CannonController(this);
    m_pScore = std::make_unique<ScorePanel>(this);
    m_pEffects = std::make_unique<WinEffects>(this, m_pScore.get());
    return true;
}

UILayer::~UILayer() {
    if (m_pCannonController) m_pCannonController->release();
}

void UILayer::setPopupOpener(std::function<void(int)> open) {
    m_pScore->setPopupOpener(std::move(open));
}

void UILayer::initInterface(FishCallback* fishCallback, SocketSink* socketSink, GunLayer* gun) {
    m_pFishCallback = fishCallback;
    m_pSocketSink = socketSink;
    m_pGunLayer = gun;
    m_pScore->setSocketSink(socketSink);
    if (gun) gun->setUILayer(this);
}

void UILayer::onEnter() {
    GameViewLayer::onEnter();
    GoldIconLayer::initGoldIconPoint(engine::Vec2{568.f, offBottom(0.f)});
    m_pScore->build();
    drawBottom();
    updateCannon();
    scheduleUpdate();
    setTouchEnabled(true);
    engine::NotificationCenter::getInstance().addObserver(this, "change_cannon",
                                                          [this](engine::Ref*) {
                                                              if (getSkillStatus(2) && m_pGunLayer)
                                                                  m_pGunLayer->stopauto();
                                                              changeCannon(true, 0);
                                                          });
}

bool UILayer::onTouchBegan(engine::Touch* /*touch*/) {
    return true;
}

void UILayer::onTouchEnded(engine::Touch* /*touch*/) {
    if (!m_pCannonController->checkShow()) return;
    const long now = static_cast<long>(engine::clock().nowMilliseconds() / 1000);
    if (getChildByTag(kTagLockOverlay)) {
        if (now - m_lLastTouchSecond < 3) return;
        callbackBt(kTagMaxMulity);
    } else {
        m_pCannonController->showMoreMulity(false, false);
    }
    m_lLastTouchSecond = now;
}

void UILayer::onExit() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    GameViewLayer::onExit();
}

engine::LabelAtlas* UILayer::makeNumber(long long value, const char* picture) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value < 0 ? 0LL : value);
    return engine::LabelAtlas::createWithCellCount(text, picture);
}

void UILayer::drawBottom() {
    // Minus and plus beside the multiple: the cannon itself also steps up.
    auto makeButton = [this](const char* text, float x, int tag) {
        engine::LabelTTF* normal = engine::LabelTTF::create(text, kFont, 44);
        engine::LabelTTF* pressed = engine::LabelTTF::create(text, kFont, 44);
        pressed->setColor(engine::Color3B{255, 215, 0});
        auto* item = engine::MenuItemSprite::create(normal, pressed,
                                                    [this](engine::Ref* s) { callbackBt(s); });
        item->setPosition(x, offBottom(30.f));
        item->setTag(tag);
        return item;
    };
    engine::Menu* menu = engine::Menu::create(
        {makeButton("-", 568.f - 92.f, kTagDown), makeButton("+", 568.f + 92.f, kTagUp)});
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 20);
}

void UILayer::update(float dt) {
    m_pScore->update(dt);
    m_pEffects->update(dt);
}

void UILayer::addTip(const engine::Vec2& at, const char* textKey) {
    m_pScore->addTip(at, GetText(textKey));
}

void UILayer::changeCannon(bool up, uint16_t requested) {
    if (m_cbDouble) {
        addTip(engine::Vec2{offCenterX(0.f), offBottom(25.f)}, "tip_not_double_notchange");
        return;
    }
    const uint16_t next = FishHelper::nextCannon(
        up, getCannon(), static_cast<unsigned long>(getScore() < 0 ? 0 : getScore()),
        getMaxCannon());
    m_pCannonController->changeCannon(up, requested != 0, next);
    if (m_pFishCallback) m_pFishCallback->changeCannon(requested != 0 ? requested : next);
    SoundUtil::sharedEngine()->playEffect(kCannonSound);
    if (next == FishHelper::getSceneLowCannon() && m_pGunLayer && m_pGunLayer->getCannonSprite())
        addTip(m_pGunLayer->getCannonSprite()->getPosition() + engine::Vec2{0.f, 160.f},
               "tip_is_low_gun");
}

void UILayer::changeMulity(bool highest) {
    m_pCannonController->showMoreMulity(false, false);
    const uint16_t lowest = FishHelper::getSceneLowCannon();
    uint16_t target = lowest;
    if (getScore() > 1000 && getMaxCannon() >= 10) target = std::max<uint16_t>(lowest, 10);
    if (highest) target = getMaxCannon();
    if (m_pFishCallback) m_pFishCallback->changeCannon(target);
}

void UILayer::updateCannon() {
    // The multiple's label, once shown, only takes the new number.
    if (auto* shown = dynamic_cast<engine::LabelAtlas*>(getChildByTag(kTagMulity))) {
        const long long value = getCannon();
        char text[32];
        std::snprintf(text, sizeof text, "%lld", value < 0 ? 0LL : value);
        shown->setString(text);
        return;
    }
    removeChildByTag(kTagMulity);
    engine::LabelAtlas* label = makeNumber(getCannon(), "numberlabel_small.png");
    label->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    label->setPosition(568.f, offBottom(30.f));
    addChild(label, 1, kTagMulity);
}

void UILayer::LockCannonConfirm() {
    if (m_fnLockCannonConfirm) m_fnLockCannonConfirm();
}

void UILayer::callbackBt(int tag) {
    switch (tag) {
        case kTagUp:
            changeCannon(true, 0);
            break;
        case kTagDown:
            changeCannon(false, 0);
            break;
        case kTagMaxMulity:
            changeMulity(true);
            break;
        case kTagMinMulity:
            changeMulity(false);
            break;
        case kTagLockOverlay:
        case kTagUnlockButton:
            LockCannonConfirm();
            break;
        default:
            m_pScore->callbackBt(tag);
            break;
    }
}

void UILayer::pressSkill(int type) {
    if (type == 2 && m_pGunLayer) m_pGunLayer->stopauto();
    if (type >= 1 && type <= 5 && getSkillStatus(type)) setSkillStatus(type, false);
}

void UILayer::skillStart(int type, int /*value*/) {
    if (type >= 1 && type <= 5 && !getSkillStatus(type)) setSkillStatus(type, true);
}
void UILayer::skillTimeup(int type) {
    if (type >= 1 && type <= 5 && getSkillStatus(type)) setSkillStatus(type, false);
}
void UILayer::taskNotice(const void*, unsigned short) {}
void UILayer::lowReceiveInitData(const void*, unsigned short) {}
void UILayer::freeFishCallback(FishSpace::FishBase* fish) {
    if (fish == m_pLockFish) m_pLockFish = nullptr;
}

void UILayer::tideNotice() {
    engine::Sprite* plate = engine::Sprite::createWithPicture("notice_bg.png");
    plate->setPosition(offCenterX(0.f), offCenterY(0.f));
    engine::LabelTTF* text = engine::LabelTTF::create(GetText("toll_component_tide"), kFont, 40);
    text->setColor(engine::Color3B{238, 204, 51});
    text->setPosition(plate->getContentSize().width * 0.5f, plate->getContentSize().height * 0.5f);
    plate->addChild(text);
    addChild(plate, 1000);
    plate->runAction(
        engine::Sequence::create({engine::DelayTime::create(3.f), engine::RemoveSelf::create()}));
}
