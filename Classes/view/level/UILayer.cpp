#include "Classes/view/level/UILayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/common/SoundUtil.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/view/level/CannonController.h"
#include "Classes/view/level/GunLayer.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/NotificationCenter.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Clock.h"

namespace {
constexpr int kTagMoneyBg = 308;
constexpr int kTagPearl = 30;
constexpr int kTagWin = 10;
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
    return true;
}

UILayer::~UILayer() {
    if (m_pCannonController) m_pCannonController->release();
}

void UILayer::initInterface(FishCallback* fishCallback, SocketSink* socketSink, GunLayer* gun) {
    m_pFishCallback = fishCallback;
    m_pSocketSink = socketSink;
    m_pGunLayer = gun;
    if (gun) gun->setUILayer(this);
}

void UILayer::onEnter() {
    GameViewLayer::onEnter();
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
    engine::Sprite* face = engine::Sprite::createWithPicture("gunbar_face.png");
    face->setAnchorPoint(engine::Vec2{0.5f, 0.f});
    face->setPosition(568.f, bottom());
    addChild(face, -1);

    engine::Sprite* money = engine::Sprite::createWithPicture("money_bg.png");
    const float moneyX = offCenterX(width(money, true) + 130.f);
    const float moneyY = offBottom(47.f);
    money->setPosition(moneyX, moneyY);
    addChild(money, 0, kTagMoneyBg);
    engine::Sprite* coin = engine::Sprite::createWithPicture("coin_icon.png");
    coin->setPosition(moneyX - 130.f, moneyY);
    addChild(coin, 1024);
    m_pCoinLabel = makeNumber(getScore(), "numberlabel_double_small.png");
    m_pCoinLabel->setAnchorPoint(engine::Vec2{1.f, 0.5f});
    m_pCoinLabel->setPosition(moneyX + 90.f, moneyY);
    addChild(m_pCoinLabel, 1024, kTagCoinLabel);
    m_lShownScore = getScore();

    engine::Sprite* pearlBg = engine::Sprite::createWithPicture("pear_bg.png");
    pearlBg->setScale(0.8f);
    const float pearlX = offLeft(width(pearlBg, true) + 140.f);
    pearlBg->setPosition(pearlX, moneyY);
    addChild(pearlBg, 0, 29);
    engine::Sprite* diamond = engine::Sprite::createWithPicture("diamond.png");
    diamond->setScale(0.6f);
    diamond->setPosition(pearlX - 70.f, moneyY);
    addChild(diamond, 0, 29);
    m_pPearlLabel = makeNumber(getPearl(), "numberlabel_pearlscore.png");
    m_pPearlLabel->setAnchorPoint(engine::Vec2{1.f, 0.5f});
    m_pPearlLabel->setPosition(pearlX + width(pearlBg, true) - 40.f, moneyY);
    addChild(m_pPearlLabel, 1, kTagPearl);
    m_lShownPearl = getPearl();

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

void UILayer::update(float /*dt*/) {
    // The labels follow the record, which the server's score events keep exact.
    if (m_pCoinLabel && m_lShownScore != getScore()) addScore(0, false);
    if (m_pPearlLabel && m_lShownPearl != getPearl()) drawPearl(0);
}

void UILayer::addScore(long long value, bool kind) {
    const uint16_t cannon = getCannon();
    if (value > 0)
        SoundUtil::sharedEngine()->playScore(kind ? 1 : 0, cannon ? int(value / cannon) : 0, value);
    m_lShownScore = getScore();
    if (!m_pCoinLabel) return;
    char text[32];
    std::snprintf(text, sizeof text, "%lld", m_lShownScore < 0 ? 0LL : m_lShownScore);
    m_pCoinLabel->setString(text);
}

void UILayer::drawPearl(long long /*delta*/) {
    m_lShownPearl = getPearl();
    if (!m_pPearlLabel) return;
    char text[32];
    std::snprintf(text, sizeof text, "%lld", m_lShownPearl < 0 ? 0LL : m_lShownPearl);
    m_pPearlLabel->setString(text);
}

void UILayer::updateExpression(int /*value*/) {}

void UILayer::addScoreNum(const engine::Vec2& at, int /*fishMulity*/, bool bDouble,
                          long long payout) {
    if (payout <= 0) return;
    const char* picture = payout < 10
                              ? (bDouble ? "numberlabel_double_small.png" : "numberlabel_small.png")
                              : (bDouble ? "numberlabel_double_big.png" : "numberlabel_big.png");
    engine::LabelAtlas* label = makeNumber(payout, picture);
    label->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    label->setPosition(at);
    label->setScale(0.4f);
    addChild(label, 2, kTagWin);
    label->runAction(engine::Sequence::create(
        {engine::EaseOut::create(engine::ScaleTo::create(0.2f, 1.1f), 2.f),
         engine::ScaleTo::create(0.1f, 1.f),
         engine::Spawn::create({engine::MoveBy::create(0.9f, engine::Vec2{0.f, 50.f}),
                                engine::Sequence::create({engine::DelayTime::create(0.5f),
                                                          engine::FadeOut::create(0.4f)})}),
         engine::RemoveSelf::create()}));
}

void UILayer::addGoldSuperposition(long long /*count*/, long long /*total*/) {}

void UILayer::addTip(const engine::Vec2& at, const char* textKey) {
    removeChildByTag(kTagTip);
    engine::LabelTTF* tip = engine::LabelTTF::create(GetText(textKey), kFont, 26);
    tip->setColor(engine::Color3B{255, 215, 0});
    tip->setPosition(at);
    addChild(tip, 100, kTagTip);
    tip->runAction(
        engine::Sequence::create({engine::DelayTime::create(2.f), engine::FadeOut::create(0.3f),
                                  engine::RemoveSelf::create()}));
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
    removeChildByTag(kTagMulity);
    engine::LabelAtlas* label = makeNumber(getCannon(), "numberlabel_small.png");
    label->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    label->setPosition(568.f, offBottom(30.f));
    addChild(label, 1, kTagMulity);
}

void UILayer::unLockCannon(uint16_t /*cannon*/) {}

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
        default:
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
void UILayer::taskStatus(const void*, unsigned short) {}
void UILayer::lowReceiveInitData(const void*, unsigned short) {}
void UILayer::lowReceiveResult(const void*, unsigned short) {}
void UILayer::operateLawSend(const void*, unsigned short) {}
void UILayer::gotoScene(int /*scene*/) {}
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
