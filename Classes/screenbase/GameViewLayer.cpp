/*
 * Base for the level's views: it shares one player record and a set of status flags among all of
 * them through static members, and offers screen edges, popup lookup, picture buttons and fades.
 * The record must be created before setters have an effect; without one, getters answer 0 or false
 * and setters do nothing. A button tap reaches callbackBt with the sender, which plays the click
 * and passes the sender's tag to the overload taking a number.
 */
#include "Classes/screenbase/GameViewLayer.h"

#include "Classes/common/SoundUtil.h"
#include "Classes/common/TextConf.h"
#include "Classes/server/accounts/FishHelper.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Log.h"

namespace {
// One record per process at most; the level screen frees it on destruction.
std::unique_ptr<UserGameInfo>& userInfoHolder() {
    // The holder owns the record; m_pUserGameInfo is a plain pointer to it, so the two must change
    // together.
    static std::unique_ptr<UserGameInfo> holder;
    return holder;
}
constexpr int kButtonSound = 12;
}  // namespace

UserGameInfo* GameViewLayer::m_pUserGameInfo = nullptr;
uint16_t GameViewLayer::m_wMaxShotID = 0;
bool GameViewLayer::m_bLevelup = false;
uint8_t GameViewLayer::m_cbDouble = 0;
bool GameViewLayer::m_bLight = false;
bool GameViewLayer::m_bMary = false;
bool GameViewLayer::m_bJinchan = false;
bool GameViewLayer::m_bCompare = false;

GameViewLayer::GameViewLayer() = default;
GameViewLayer::~GameViewLayer() = default;

// Unlike GameLayer::init, this neither enables touch nor adds the layer to a scene.
bool GameViewLayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    return true;
}

// Leaves m_wMaxShotID and the player record as they are.
void GameViewLayer::resetStatus() {
    m_bLevelup = false;
    m_cbDouble = 0;
    m_bLight = false;
    m_bMary = false;
    m_bJinchan = false;
    m_bCompare = false;
}

// Assigning the new record destroys the previous one, so pointers kept from an earlier call become
// invalid.
UserGameInfo* GameViewLayer::createUserGameInfo() {
    userInfoHolder() = std::make_unique<UserGameInfo>();
    m_pUserGameInfo = userInfoHolder().get();
    return m_pUserGameInfo;
}

void GameViewLayer::freeUserGameInfo() {
    userInfoHolder().reset();
    // Cleared so that the accessors see "no record" instead of freed memory.
    m_pUserGameInfo = nullptr;
}

int64_t GameViewLayer::getScore() {
    return m_pUserGameInfo ? m_pUserGameInfo->lScore : 0;
}
void GameViewLayer::setScore(int64_t s) {
    if (m_pUserGameInfo) m_pUserGameInfo->lScore = s;
}
int64_t GameViewLayer::getPearl() {
    return m_pUserGameInfo ? m_pUserGameInfo->lPearl : 0;
}
void GameViewLayer::setPearl(int64_t p) {
    if (m_pUserGameInfo) m_pUserGameInfo->lPearl = p;
}
// Nothing is clamped: a negative n lowers the total, even below zero.
void GameViewLayer::increasePearl(int64_t n) {
    if (m_pUserGameInfo) m_pUserGameInfo->lPearl += n;
}
int64_t GameViewLayer::getExpression() {
    return m_pUserGameInfo ? m_pUserGameInfo->lExpression : 0;
}
void GameViewLayer::setExpression(int64_t e) {
    if (m_pUserGameInfo) m_pUserGameInfo->lExpression = e;
}
uint16_t GameViewLayer::getCannon() {
    return m_pUserGameInfo ? m_pUserGameInfo->wCannon : 0;
}
void GameViewLayer::setCannon(uint16_t c) {
    if (!m_pUserGameInfo) return;
    m_pUserGameInfo->wCannon = c;
    // The counter cycles through 0 to 5: after 5 comes (5 + 1) % 6 = 0. It advances on every call,
    // also when c equals the current cannon.
    m_pUserGameInfo->cbChangeCount = static_cast<uint8_t>((m_pUserGameInfo->cbChangeCount + 1) % 6);
}
uint16_t GameViewLayer::getMaxCannon() {
    return m_pUserGameInfo ? m_pUserGameInfo->wMaxCannon : 0;
}
void GameViewLayer::setMaxCannon(uint16_t c) {
    if (m_pUserGameInfo) m_pUserGameInfo->wMaxCannon = c;
}
uint8_t GameViewLayer::getChangeCount() {
    return m_pUserGameInfo ? m_pUserGameInfo->cbChangeCount : 0;
}
// The level is worked out from lExpression on each call, so setExpression is enough to change it.
uint16_t GameViewLayer::getLevel() {
    return m_pUserGameInfo ? FishHelper::getLevel(m_pUserGameInfo->lExpression) : 0;
}
int GameViewLayer::getPipeCount() {
    return m_pUserGameInfo ? FishHelper::getPipeCount(m_pUserGameInfo->wCannon) : 0;
}
// A c of 0 stands for the current cannon: with wCannon at 500, c = 0 gives true, while c = 499
// gives false.
bool GameViewLayer::checkThirdCannon(uint16_t c) {
    if (!m_pUserGameInfo) return false;
    return (c != 0 ? c : m_pUserGameInfo->wCannon) >= 500;
}

// Skills are numbered 1 to 5 but stored from index 0, so skill 5 is bSkill[4]. Other numbers are
// reported and answer false, as does a missing record.
bool GameViewLayer::getSkillStatus(int i) {
    if (i < 1 || i > 5) {
        FISH_CHECK_FAILED();
        return false;
    }
    return m_pUserGameInfo ? m_pUserGameInfo->bSkill[i - 1] : false;
}

bool GameViewLayer::setSkillStatus(int i, bool on) {
    if (i < 1 || i > 5) {
        FISH_CHECK_FAILED();
        return false;
    }
    if (!m_pUserGameInfo) return false;
    // Callers are expected to change the status; the result of the check is not used, so the value
    // is stored either way.
    FISH_CHECK(m_pUserGameInfo->bSkill[i - 1] != on);
    m_pUserGameInfo->bSkill[i - 1] = on;
    return true;
}

// The edges include the visible origin, which need not be zero: origin y 20 and height 600 put the
// top at 620.
float GameViewLayer::top() {
    engine::Director& d = engine::Director::getInstance();
    return d.getVisibleOrigin().y + d.getVisibleSize().height;
}
float GameViewLayer::bottom() {
    return engine::Director::getInstance().getVisibleOrigin().y;
}
float GameViewLayer::left() {
    return engine::Director::getInstance().getVisibleOrigin().x;
}
float GameViewLayer::right() {
    engine::Director& d = engine::Director::getInstance();
    return d.getVisibleOrigin().x + d.getVisibleSize().width;
}

// With half set this is the distance from the middle to the edge: content 200 wide gives 100. A
// null node counts as 0.
float GameViewLayer::width(const engine::Node* sprite, bool half) {
    if (!sprite) return 0.f;
    const float w = sprite->getContentSize().width;
    return half ? w * 0.5f : w;
}
float GameViewLayer::height(const engine::Node* sprite, bool half) {
    if (!sprite) return 0.f;
    const float h = sprite->getContentSize().height;
    return half ? h * 0.5f : h;
}

const char* GameViewLayer::GetText(const char* key) {
    const char* text = key ? TextConf::GetText(key) : nullptr;
    return text ? text : "";
}

// Searches the layer's own scene, or the running scene while the layer is in none. Only direct
// children of the scene are compared and the first match wins; kNoPopup finds nothing, even if a
// layer reports that number.
GameViewLayer* GameViewLayer::getPopup(int id) {
    engine::Node* scene = getScene();
    if (scene == nullptr) scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr || id == kNoPopup) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        auto* layer = dynamic_cast<GameViewLayer*>(child);
        if (layer != nullptr && layer->getPopupNumber() == id) return layer;
    }
    return nullptr;
}

// Returned by reference so that the caller can install a handler; until then alertMessage writes
// to the log.
GameViewLayer::AlertShower& GameViewLayer::alertShower() {
    static AlertShower shower;
    return shower;
}

void GameViewLayer::alertMessage(const std::string& text) {
    if (alertShower())
        alertShower()(text);
    else
        engine::log("alert: %s", text.c_str());
}

engine::MenuItem* GameViewLayer::CustomButton(const std::string& image,
                                              const engine::Vec2& position, int tag, int flag) {
    engine::Sprite* normal = engine::Sprite::createWithPicture(image);
    engine::Sprite* pressed = engine::Sprite::createWithPicture(image);
    // The pressed look is the same picture tinted to 180 of 255, about 71 % brightness.
    pressed->setColor(engine::Color3B{180, 180, 180});
    auto* item =
        engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref* s) { callbackBt(s); });
    item->setPosition(position);
    item->setTag(tag);
    // The flag travels inside the pointer value itself. Read it back with the reverse casts and
    // never dereference it.
    item->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(flag)));
    engine::Menu* menu = engine::Menu::create({item});
    // With the menu at the origin, the item's position counts directly in this layer's
    // coordinates.
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 10, tag);
    return item;
}

// Builds a common background button with a separate icon over it. The position is in the parent's
// coordinates, or this layer's when parent is null. Taps come back to this layer through a plain
// pointer, so a foreign parent must not keep the button longer than this layer lives.
engine::MenuItem* GameViewLayer::CommonCustomButton(engine::Node* parent, const std::string& icon,
                                                    const engine::Vec2& position, int tag,
                                                    int flag) {
    engine::Sprite* normal = engine::Sprite::createWithPicture("popup_bt_bg.png");
    engine::Sprite* pressed = engine::Sprite::createWithPicture("popup_bt_bg.png");
    pressed->setColor(engine::Color3B{180, 180, 180});
    auto* item =
        engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref* s) { callbackBt(s); });
    item->setPosition(position);
    item->setTag(tag);
    item->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(flag)));
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(engine::Vec2::ZERO);
    engine::Node* host = parent ? parent : this;
    host->addChild(menu, 10, tag);
    engine::Sprite* top = engine::Sprite::createWithPicture(icon);
    top->setPosition(position);
    // Order 11 draws the icon above the menu at 10. It is a sibling, not part of the item, so
    // moving or removing the button must handle both; they share the tag.
    host->addChild(top, 11, tag);
    return item;
}

engine::MenuItem* GameViewLayer::CustomScaleButton(const std::string& image,
                                                   const engine::Vec2& position, int tag) {
    engine::MenuItem* item = CustomButton(image, position, tag, 0);
    // The item's parent is the menu CustomButton made. Its priority becomes one less than the
    // layer's, -129 for -128, and is read once, so a later change of the layer's priority does not
    // reach it.
    if (auto* menu = dynamic_cast<engine::Menu*>(item->getParent()))
        menu->setTouchPriority(getTouchPriority() - 1);
    return item;
}

void GameViewLayer::callbackBt(engine::Ref* sender) {
    SoundUtil::sharedEngine()->playEffect(kButtonSound);
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node has no tag, so the handler gets kInvalidTag.
    callbackBt(node ? node->getTag() : engine::kInvalidTag);
}

void GameViewLayer::callbackBt(int /*tag*/) {}

// The parent may hold the last reference, so do not use the layer after this call.
void GameViewLayer::removeSelf() {
    removeFromParent();
}

void GameViewLayer::fadeOut(float t) {
    fade(this, t, true);
}
void GameViewLayer::fadeIn(float t) {
    fade(this, t, false);
}

void GameViewLayer::pauseSchedulerAndActions(engine::Node* node) {
    if (node) node->pauseRecursively();
}
void GameViewLayer::resumeSchedulerAndActions(engine::Node* node) {
    if (node) node->resumeRecursively();
}

// Fades the children, not the node itself. A nested GameViewLayer runs its own fade, a child with
// colour and opacity gets the action, and a plain container is searched deeper. Below a child that
// gets the action nothing more is visited. Faded nodes stay in the tree; removing them is up to
// the caller.
void GameViewLayer::fade(engine::Node* node, float t, bool out) {
    if (!node) return;
    for (engine::Node* child : node->getChildren()) {
        if (auto* sub = dynamic_cast<GameViewLayer*>(child)) {
            if (out)
                sub->fadeOut(t);
            else
                sub->fadeIn(t);
        } else if (child->hasColorAndOpacity()) {
            if (out)
                child->runAction(engine::FadeOut::create(t));
            else
                child->runAction(engine::FadeIn::create(t));
        } else {
            fade(child, t, out);
        }
    }
}

// Returning false claims no touch.
bool GameViewLayer::onTouchBegan(engine::Touch* /*touch*/) {
    return false;
}
