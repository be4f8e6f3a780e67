/*
 * Draws the level's controls and turns touches into requests: skill buttons at the top, the
 * cannon's steps, multiple and auto-fire at the bottom, with the score panel, menu and win effects
 * as helpers. Button tags run through callbackBt, and cannon wishes leave through FishCallback;
 * the results come back from the level as updateCannon, skillStart and skillTimeup. init makes the
 * helpers, initInterface connects the level, and onEnter draws. initInterface has to come before
 * onEnter, because the skill buttons are given the socket sink when they are made.
 */
#include "Classes/view/level/UILayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/common/SoundUtil.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/screenbase/TextFit.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/view/effects/GoldIconLayer.h"
#include "Classes/view/effects/WinEffects.h"
#include "Classes/view/level/CannonController.h"
#include "Classes/view/level/FixScreen.h"
#include "Classes/view/level/GunLayer.h"
#include "Classes/view/level/LockFish.h"
#include "Classes/view/level/Skill.h"
#include "Classes/view/level/ViewAnimations.h"
#include "Classes/view/menu/MenuController.h"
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
    // The controller is reference counted. The layer keeps the reference that new gives it and
    // returns it in the destructor.
    m_pCannonController = new CannonController(this);
    m_pScore = std::make_unique<ScorePanel>(this);
    // The effects work with the score panel through a plain pointer, so the panel has to be made
    // before them.
    m_pEffects = std::make_unique<WinEffects>(this, m_pScore.get());
    m_pMenu = std::make_unique<MenuController>();
    m_pMenu->setButtonHandler([this](int tag) { onMenuButton(tag); });
    m_pScore->setMenuOpener([this] { showMenu(); });
    return true;
}

UILayer::~UILayer() {
    if (m_pCannonController) m_pCannonController->release();
}

void UILayer::setPopupOpener(std::function<void(int)> open) {
    // The copy for the layer is taken first; after the move below, open can no longer be relied
    // on.
    m_openPopup = open;
    m_pScore->setPopupOpener(std::move(open));
}

void UILayer::initInterface(FishCallback* fishCallback, SocketSink* socketSink, GunLayer* gun) {
    m_pFishCallback = fishCallback;
    m_pSocketSink = socketSink;
    m_pGunLayer = gun;
    m_pScore->setSocketSink(socketSink);
    if (gun) gun->setUILayer(this);
    // The lock is made once and kept if the layer is connected again; just its gun is exchanged
    // then.
    if (!m_pLock) m_pLock = LockFish::create(this);
    m_pLock->setGunLayer(gun);
}

void UILayer::onEnter() {
    GameViewLayer::onEnter();
    GoldIconLayer::initGoldIconPoint(engine::Vec2{568.f, offBottom(0.f)});
    // The panel is built before the menu button is looked up below, since the menu takes its place
    // from that button.
    m_pScore->build();
    drawTop();
    if (engine::Node* menuButton = getChildByTag(ScorePanel::kTagMenu))
        m_pMenu->setUILayer(this, menuButton->getPosition());
    drawBottom();
    updateCannon();
    scheduleUpdate();
    setTouchEnabled(true);
    // The handler captures this, so onExit has to take the observer away again. Auto-fire stops
    // before the step, so no automatic shots go on with the cannon being changed.
    engine::NotificationCenter::getInstance().addObserver(this, "change_cannon",
                                                          [this](engine::Ref*) {
                                                              // Auto-fire stops the way a
                                                              // finger would stop it: its
                                                              // button, so skill 2 goes off.
                                                              if (getSkillStatus(2)) pressSkill(2);
                                                              changeCannon(true, 0);
                                                          });
}

// While skill 1, the lock-on, is running, both a tap and a drag choose the target. The true claims
// the touch, without which its move and end would not be delivered.
bool UILayer::onTouchBegan(engine::Touch* touch) {
    if (getSkillStatus(1)) checkLockFish(touch->getLocation());
    return true;
}

void UILayer::onTouchMoved(engine::Touch* touch) {
    if (getSkillStatus(1)) checkLockFish(touch->getLocation());
}

void UILayer::onTouchEnded(engine::Touch* /*touch*/) {
    // A touch that reaches the layer is outside the menu column's buttons.
    m_pMenu->closeMenu();
    // What follows concerns the row of multiples; if the controller is not showing it, the touch
    // ends here.
    if (!m_pCannonController->checkShow()) return;
    const long now = static_cast<long>(engine::clock().nowMilliseconds() / 1000);
    if (getChildByTag(kTagLockOverlay)) {
        // With the lock overlay up, touches less than 3 seconds after the last one that counted
        // are ignored. After one at second 100, those at 101 and 102 do nothing and one at 103
        // works. An ignored touch does not move the time, so tapping on does not lengthen the
        // wait.
        if (now - m_lLastTouchSecond < 3) return;
        // Handled as a press on the highest multiple: changeMulity closes the row and asks for the
        // player's best unlocked cannon.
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

// Negative values are shown as 0. The buffer has room for the longest 64-bit number with its
// terminator.
engine::LabelAtlas* UILayer::makeNumber(long long value, const char* picture) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value < 0 ? 0LL : value);
    return engine::LabelAtlas::createWithCellCount(text, picture);
}

void UILayer::drawBottom() {
    // Minus and plus beside the multiple: the cannon itself also steps up.
    auto makeButton = [this](const char* picture, float x, int tag) {
        // The pressed look is the same picture darkened to 180 of 255, so no second file is
        // needed. It has to be a sprite of its own, or the tint would show on the idle button too.
        engine::Sprite* pressed = engine::Sprite::createWithPicture(picture);
        pressed->setColor(engine::Color3B{180, 180, 180});
        auto* item =
            engine::MenuItemSprite::create(engine::Sprite::createWithPicture(picture), pressed,
                                           [this](engine::Ref* s) { callbackBt(s); });
        item->setPosition(x, offBottom(30.f));
        item->setTag(tag);
        return item;
    };
    engine::Menu* menu =
        engine::Menu::create({makeButton("bt_cannon_down.png", 568.f - kStepButtonX, kTagDown),
                              makeButton("bt_cannon_up.png", 568.f + kStepButtonX, kTagUp)});
    // With the menu at the origin, the positions of its items count as positions on the layer.
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 20);
    // Auto-fire's button, beside the cannon.
    makeSkill(2, engine::Vec2{offCenterX(-160.f), offBottom(44.f)});
}

void UILayer::update(float dt) {
    m_pScore->update(dt);
    m_pEffects->update(dt);
}

void UILayer::addTip(const engine::Vec2& at, const char* textKey) {
    m_pScore->addTip(at, GetText(textKey));
}

// Steps the cannon up or down, or asks for a given one when requested is not 0. The controller is
// told of the step, but the multiple's label waits for updateCannon, which the level calls after
// the server's notification. While the double runs the change is refused with a tip.
void UILayer::changeCannon(bool up, uint16_t requested) {
    if (m_cbDouble) {
        addTip(engine::Vec2{offCenterX(0.f), offBottom(25.f)}, "tip_not_double_notchange");
        return;
    }
    // A negative score is passed as 0; converted to unsigned it would look like an enormous
    // fortune.
    const uint16_t next = FishHelper::nextCannon(
        up, getCannon(), static_cast<unsigned long>(getScore() < 0 ? 0 : getScore()),
        getMaxCannon());
    m_pCannonController->changeCannon(up, requested != 0, next);
    if (m_pFishCallback) m_pFishCallback->changeCannon(requested != 0 ? requested : next);
    SoundUtil::sharedEngine()->playEffect(kCannonSound);
    if (next == FishHelper::getSceneLowCannon() && m_pGunLayer && m_pGunLayer->getCannonSprite())
        addTip(m_pGunLayer->getCannonSprite()->getPosition(), "tip_is_low_gun");
}

// Jumps to the highest unlocked cannon or back to a low one. Low means the scene's lowest, raised
// to 10 for a player with more than 1000 coins and at least cannon 10. With lowest 1, score 5000
// and maximum 30 that gives 10; with a score of exactly 1000 it stays 1.
void UILayer::changeMulity(bool highest) {
    m_pCannonController->showMoreMulity(false, false);
    const uint16_t lowest = FishHelper::getSceneLowCannon();
    uint16_t target = lowest;
    if (getScore() > 1000 && getMaxCannon() >= 10) target = std::max<uint16_t>(lowest, 10);
    if (highest) target = getMaxCannon();
    if (m_pFishCallback) m_pFishCallback->changeCannon(target);
}

// Shows the cannon from getCannon(), so it has to be called after that has changed. An existing
// label keeps its place and anchor and takes new text.
void UILayer::updateCannon() {
    // The multiple's label, once shown, only takes the new number.
    if (auto* shown = dynamic_cast<engine::LabelAtlas*>(getChildByTag(kTagMulity))) {
        const long long value = getCannon();
        char text[32];
        std::snprintf(text, sizeof text, "%lld", value < 0 ? 0LL : value);
        shown->setString(text);
        return;
    }
    // Reached when there is no label yet or the tag belongs to some other node, which is cleared
    // away so that the next call finds the label.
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
        // Tags not listed above belong to the score panel, so its tags must not coincide with
        // those handled here.
        default:
            m_pScore->callbackBt(tag);
            break;
    }
}

// Returns the button already there if there is one, so entering the level again does not double
// it. Skills count from 1 and the configuration from 0, so k must be at least 1.
Skill* UILayer::makeSkill(uint8_t k, const engine::Vec2& at) {
    if (Skill* shown = getSkill(k)) return shown;
    const SkillInfo& info = ServerConfig::sharedCfg()->Skill[k - 1];
    Skill* skill = Skill::create(this);
    skill->setTag(kTagSkillBase + k);
    // Auto-fire gets price 0 whatever the configuration says, in line with SendSkill, which starts
    // it without payment.
    skill->initSkill(m_pSocketSink, k, k == 2 ? 0 : info.Pearl, info.Time, info.CdTime);
    skill->updateBasePoint(at);
    return skill;
}

void UILayer::drawTop() {
    makeSkill(1, engine::Vec2{offLeft(528.f), offTop(-65.f)});
    // Skills 3, 4 and 5 stand 105 apart, at 630, 735 and 840 from the left. Skill 2 is left out
    // because drawBottom puts it beside the cannon.
    for (uint8_t k = 3; k <= 5; ++k)
        makeSkill(k, engine::Vec2{offLeft(105.f * (k - 1) + 420.f), offTop(-65.f)});
}

Skill* UILayer::getSkill(int k) const {
    return dynamic_cast<Skill*>(getChildByTag(kTagSkillBase + k));
}

void UILayer::pressSkill(int type) {
    if (Skill* skill = getSkill(type)) {
        skill->press();
        return;
    }
    // No button (a level without its top bar): the state alone.
    if (type == 2 && m_pGunLayer) m_pGunLayer->stopauto();
    // Without a button a press can switch a skill off but not on.
    if (type >= 1 && type <= 5 && getSkillStatus(type)) setSkillStatus(type, false);
}

// Puts a skill into its running state. SendSkill calls it directly for auto-fire; for the others
// it is called when the server reports the start. Numbers outside 1 to 5 are ignored.
void UILayer::skillStart(int type, int price) {
    if (type < 1 || type > 5) return;
    if (!getSkillStatus(type)) setSkillStatus(type, true);
    if (Skill* skill = getSkill(type)) skill->startSkillTime();
    // Auto-fire returns before the pearls are touched, since it has no price to show.
    if (type == 2) {
        if (m_pGunLayer) m_pGunLayer->startauto();
        return;
    }
    m_pScore->drawPearl(-price);
    engine::Vec2 at = m_pScore->getPearlBackgroundPoint();
    if (engine::Node* icon = getChildByTag(kTagPearlIcon)) {
        at = icon->getPosition() + engine::Vec2{width(icon, true) - 38.f, 32.f};
    }
    m_pScore->addNum(at, price, "-");
}

// Clears whatever the skill left behind: the gun's automatic fire, the freeze screen or the locked
// target. This also happens when the state was already off. The button then finishes its run and
// begins its cooldown.
void UILayer::skillTimeup(int type) {
    if (type < 1 || type > 5) return;
    if (getSkillStatus(type)) setSkillStatus(type, false);
    if (type == 2 && m_pGunLayer) m_pGunLayer->stopauto();
    if (type == 4) removeChildByTag(kTagFreeze);
    if (type == 1 && m_pLock) m_pLock->lockRelease();
    if (Skill* skill = getSkill(type)) {
        skill->ActionFinish();
        skill->startCdTime();
    }
}

// Returns true if a fish was locked. A point that hits none, or one that does not qualify, leaves
// an earlier lock in place.
bool UILayer::checkLockFish(const engine::Vec2& point) {
    if (!m_pFishCallback || !m_pLock) return false;
    FishSpace::FishBase* fish = m_pFishCallback->findLockFish(FishPoint{point.x, point.y});
    // Only fish worth more than 9 and never the chest (task fish 7) are locked.
    if (!fish || fish->m_iLife <= 9 || fish->m_iFishID == 7) return false;
    lockFish(fish);
    return true;
}

void UILayer::lockFish(FishSpace::FishBase* fish) {
    // The lock works on sprites. A fish that is not one turns into null in the cast, the same
    // value freeFishCallback uses to drop the target.
    if (m_pLock) m_pLock->lockFish(dynamic_cast<FishSpace::FishSprite*>(fish));
}

FishSpace::FishBase* UILayer::getLockFish() const {
    return m_pLock ? m_pLock->getLockFish() : nullptr;
}

void UILayer::fixBombDown(engine::Node* node) {
    runFreezeBump(node);
}

void UILayer::fixBombCenter(engine::Node* node) {
    // An older freeze screen is removed first, so that skillTimeup finds the current one under the
    // tag and takes it away with the skill.
    removeChildByTag(kTagFreeze);
    FixScreen* fix = FixScreen::create(this, 10000, kTagFreeze);
    fix->SetPoint(node ? node->getPosition() : engine::Vec2{568.f, 320.f});
    fix->setCount(4);
    if (m_pGunLayer) {
        // The gun is released 2 seconds after the bomb settles, independently of the skill's own
        // end. The action runs on the gun layer and captures just that pointer, so it does not
        // need this layer.
        m_pGunLayer->runAction(engine::Sequence::create(
            {engine::DelayTime::create(2.f),
             engine::CallFunc::create([gun = m_pGunLayer] { gun->removeFix(); })}));
    }
}
void UILayer::lowReceiveInitData(const void*, unsigned short) {}
void UILayer::freeFishCallback(FishSpace::FishBase* fish) {
    // The pointer is compared with the current target, so other fish leaving do not disturb the
    // lock. Without this the lock would go on aiming at a fish that has left.
    if (m_pLock && fish && fish == m_pLock->getLockFish()) m_pLock->lockFish(nullptr);
}

void UILayer::tideNotice() {
    engine::Sprite* plate = engine::Sprite::createWithPicture("notice_bg.png");
    plate->setPosition(offCenterX(0.f), offCenterY(0.f));
    engine::LabelTTF* text = engine::LabelTTF::create(GetText("toll_component_tide"), kFont, 40);
    text->setColor(engine::Color3B{238, 204, 51});
    // The text is a child of the plate, so its position counts from the plate's corner and half
    // the size is the middle. It also disappears with the plate after 3 seconds.
    text->setPosition(plate->getContentSize().width * 0.5f, plate->getContentSize().height * 0.5f);
    fitLabel(text, insideOf(plate));
    plate->addChild(text);
    addChild(plate, 1000);
    plate->runAction(
        engine::Sequence::create({engine::DelayTime::create(3.f), engine::RemoveSelf::create()}));
}
