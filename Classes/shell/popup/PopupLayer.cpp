/*
 * Opens and closes numbered popups on a scene. Two tables map a number either to a popup factory
 * or to a plain layer; createByID looks a number up, adds the result and starts its opening.
 * Opening and closing run as actions, so the state changes at their ends: showFinish marks the
 * popup open, while onRemove or hidden takes it away. The follow-up links (previous frame, next
 * number, previous number) are only read in onRemove, so they can be set while the popup is
 * showing.
 */
#include "Classes/shell/popup/PopupLayer.h"

#include <map>

#include "Classes/common/SoundUtil.h"
#include "Classes/shell/popup/PopupSheets.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Log.h"

namespace {
constexpr int kSoundOpen = 13;
constexpr int kSoundClose = 14;

// Built on first call, so a registration made during static initialisation elsewhere still finds a
// constructed table.
std::map<int, PopupLayer::Factory>& registry() {
    static std::map<int, PopupLayer::Factory> factories;
    return factories;
}

struct SceneLayerEntry {
    PopupLayer::LayerFactory factory;
    int zOrder = 0;
    PopupLayer::SceneLayerMode mode = PopupLayer::SceneLayerMode::KeepFirst;
};
std::map<int, SceneLayerEntry>& sceneLayers() {
    static std::map<int, SceneLayerEntry> layers;
    return layers;
}

// Puts the scene layer of a number on scene (only one at a time).
void openSceneLayer(int number, const SceneLayerEntry& entry, engine::Scene* scene) {
    if (engine::Node* old = scene->getChildByTag(number)) {
        if (entry.mode == PopupLayer::SceneLayerMode::KeepFirst) return;
        // The old layer leaves before the factory runs, so the number is free as a tag for the new
        // one.
        old->removeFromParent();
    }
    engine::Node* layer = entry.factory ? entry.factory() : nullptr;
    if (layer == nullptr) {
        engine::log("createByID: popup %d could not be built", number);
        return;
    }
    scene->addChild(layer, entry.zOrder, number);
}

// Any popup other than `self` still on the scene (shown or hidden).
bool otherPopupOn(engine::Node* scene, const PopupLayer* self) {
    if (scene == nullptr) return false;
    for (engine::Node* child : scene->getChildren()) {
        auto* popup = dynamic_cast<PopupLayer*>(child);
        if (popup != nullptr && popup != self) return true;
    }
    return false;
}
}  // namespace

PopupLayer::PopupLayer() = default;
PopupLayer::~PopupLayer() = default;

// Cascading opacity lets the opening fade of the popup reach its children.
bool PopupLayer::init() {
    if (!PopupFrame::init()) return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Registering a number again replaces its earlier factory.
void PopupLayer::registerPopup(int number, Factory factory) {
    registry()[number] = std::move(factory);
}

void PopupLayer::registerSceneLayer(int number, LayerFactory factory, int zOrder,
                                    SceneLayerMode mode) {
    sceneLayers()[number] = SceneLayerEntry{std::move(factory), zOrder, mode};
}

bool PopupLayer::hasPopup(int number) {
    return registry().count(number) != 0 || sceneLayers().count(number) != 0;
}

void PopupLayer::clearRegistry() {
    registry().clear();
    sceneLayers().clear();
}

// Scene layers are looked up first, so a number present in both tables opens as a layer and the
// caller gets null. A caller must therefore not take null as proof that nothing opened.
PopupLayer* PopupLayer::createByID(int number, engine::Scene* scene) {
    if (scene == nullptr) scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return nullptr;
    auto layer = sceneLayers().find(number);
    if (layer != sceneLayers().end()) {
        openSceneLayer(number, layer->second, scene);
        return nullptr;
    }
    auto it = registry().find(number);
    if (it == registry().end()) {
        engine::log("createByID: no popup %d", number);
        return nullptr;
    }
    PopupLayer* popup = it->second(scene);
    if (popup == nullptr) return nullptr;
    // A factory may have added the popup already; adding it here only when it has no parent avoids
    // a second add. It must be on the scene before actionShow, because show() puts the dimming
    // layer on the parent.
    if (popup->getParent() == nullptr) scene->addChild(popup);  // entered by the add
    popup->actionShow();
    return popup;
}

PopupLayer* PopupLayer::findPopup(int number, engine::Scene* scene) {
    if (scene == nullptr) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        auto* popup = dynamic_cast<PopupLayer*>(child);
        if (popup != nullptr && popup->getPopupID() == number) return popup;
    }
    return nullptr;
}

// Whatever z-order the popup was added with, it ends at kPopupZ. The popup class must have set its
// number by now, or the check fails.
void PopupLayer::onEnter() {
    PopupFrame::onEnter();
    if (getParent() != nullptr) getParent()->reorderChild(this, PopupTags::kPopupZ);
    SoundUtil::sharedEngine()->playEffect(kSoundOpen);
    if (m_ePopupID == POPUP_NONE) FISH_CHECK_FAILED();
}

// Sheets are counted under the popup's number, so leaving the scene gives them up. A popup that is
// merely hidden stays on the scene and keeps them.
void PopupLayer::onExit() {
    PopupSheets::release(m_ePopupID);
    PopupFrame::onExit();
}

void PopupLayer::minUI() {
    actionMin(false);
}

// The popup stays a child of the scene, so a later actionShow can reopen the same object.
void PopupLayer::hidden() {
    m_bMin = true;
    setVisible(false);
}

// Only the popup that finds no dimming layer adds one and sets m_bDimmed; popups opened over it
// share that layer. The backdrop fades from alpha 0 to 150.
void PopupLayer::show() {
    m_bMin = false;
    setVisible(true);
    engine::Node* scene = getParent();
    if (scene == nullptr || scene->getChildByTag(PopupTags::kDimLayer) != nullptr) return;
    engine::LayerColor* dim =
        engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, 1136.f, 640.f);
    scene->addChild(dim, getLocalZOrder(), PopupTags::kDimLayer);
    dim->runAction(engine::FadeTo::create(0.15f, 150));
    // Same z-order as the popup, but drawn under it: the popup goes last
    // among equals.
    scene->reorderChild(this, getLocalZOrder());
    m_bDimmed = true;
}

// A frame 1200 wide on a visible width of 960 opens to 960 / 1200 = 0.8; one that fits opens to 1.
// Only the width is considered.
float PopupLayer::openScale() const {
    const float visible = engine::Director::getInstance().getVisibleSize().width;
    return m_size.width > visible ? visible / m_size.width : 1.f;
}

void PopupLayer::actionShow() {
    show();
    // Drops a closing animation still under way, so its final call cannot hide or remove the popup
    // that is being reopened.
    stopAllActions();
    // Grows from (almost) nothing: a scale of exactly 0 cannot be inverted,
    // and the engine then hit-tests the buttons at their own coordinates.
    setScale(kStartScale);
    runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, openScale())),
        engine::CallFunc::create([this] { showFinish(); })));
    fade(this, 0.2f, false);
}

void PopupLayer::showFinish() {
    m_bOpen = true;
}

void PopupLayer::close() {
    // Cleared at once rather than at the end of the animation, so a touch outside the frame during
    // the shrink does not trigger the back button again.
    m_bOpen = false;
    SoundUtil::sharedEngine()->playEffect(kSoundClose);
    // Also cancels an unfinished opening, whose showFinish would otherwise mark the closing popup
    // as open.
    stopAllActions();
    runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.1f),
                                       engine::CallFunc::create([this] { onRemove(); })));
}

// Shrinks for 0.3 s, waits 0.03 s, then either removes the popup for good or hides it for later
// reuse.
void PopupLayer::actionMin(bool remove) {
    m_bOpen = false;
    SoundUtil::sharedEngine()->playEffect(kSoundClose);
    stopAllActions();
    runAction(engine::Sequence::create(
        engine::EaseExponentialIn::create(engine::ScaleTo::create(0.3f, 0.f)),
        engine::DelayTime::create(0.03f), engine::CallFunc::create([this, remove] {
            if (remove)
                onRemove();
            else
                hidden();
        })));
}

void PopupLayer::onRemove() {
    engine::RefPtr<PopupLayer> keep(this);  // leaving the scene drops its reference
    // The scene is fetched before removeFromParent, since the popup cannot reach it afterwards and
    // the follow-up popup needs it.
    engine::Scene* scene = getScene();
    if (scene == nullptr) scene = dynamic_cast<engine::Scene*>(getParent());
    if (scene != nullptr && (m_bDimmed || !otherPopupOn(scene, this))) {
        scene->removeChildByTag(PopupTags::kDimLayer);
    }
    removeFromParent();
    if (m_pPrevFrame) {
        engine::RefPtr<PopupLayer> prev = m_pPrevFrame;
        // The link is cleared before the previous frame reopens, so this popup no longer holds a
        // reference to it.
        m_pPrevFrame = nullptr;
        prev->actionShow();
    } else if (m_eNextID != POPUP_NONE) {
        if (scene != nullptr) {
            PopupLayer* next = createByID(m_eNextID, scene);
            if (next != nullptr) {
                // After setCreateID(23, 3), for example, popup 23 opens here and receives 3 as its
                // previous number, so removing it can lead on to popup 3.
                next->setPrevID(m_eNextPrevID);
                next->setClickCallback(m_pClickCallback);
            }
        }
    } else if (m_ePrevID != POPUP_NONE && scene != nullptr) {
        PopupLayer* prev = createByID(m_ePrevID, scene);
        if (prev != nullptr) prev->setClickCallback(m_pClickCallback);
    }
}

void PopupLayer::addtitle(const std::string& name) {
    addTitleBg();
    engine::Sprite* title = engine::Sprite::createWithPicture(name);
    // The title sits 22 above the frame's top edge: for a height of 402, y = 320 + 201 + 22 = 543.
    title->setPosition(kCenterX, kCenterY + m_size.height / 2.f + 22.f);
    addChild(title, 2);
}

// The same picture serves both states, tinted grey while pressed. Each button gets its own menu at
// the origin, so position is in the popup's coordinates; item and menu both carry the tag.
engine::MenuItem* PopupLayer::CreateButton(const std::string& name, const engine::Vec2& position,
                                           int tag) {
    engine::Sprite* normal = engine::Sprite::createWithPicture(name);
    engine::Sprite* pressed = engine::Sprite::createWithPicture(name);
    pressed->setColor(engine::Color3B{180, 180, 180});
    auto* item =
        engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref* s) { callbackBt(s); });
    item->setPosition(position);
    item->setTag(tag);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(engine::Vec2::ZERO);
    // Same priority as the popup: drawn on top of it, the menu is served first.
    menu->setTouchPriority(getTouchPriority());
    addChild(menu, 20, tag);
    return item;
}

engine::MenuItem* PopupLayer::addButtonExists(int tag, const engine::Vec2& position,
                                              engine::Node* parent) {
    const std::string name = getButtionNameByID(tag);
    if (name.empty()) return nullptr;
    engine::MenuItem* item = CreateButton(name, position, tag);
    // CreateButton adds the menu to this popup, so another parent means moving it. The reference
    // keeps the menu alive between the two parents, and position then counts in the new parent's
    // coordinates.
    if (parent != nullptr && parent != this) {
        engine::Node* menu = item->getParent();
        engine::RefPtr<engine::Node> keep(menu);
        menu->removeFromParent();
        parent->addChild(menu, 20, tag);
    }
    return item;
}

// The icon of tag2 is used only when tag has no picture name of its own; with neither, the answer
// is null.
engine::MenuItem* PopupLayer::addButtonExists(int tag, int tag2, const engine::Vec2& position,
                                              engine::Node* parent) {
    engine::MenuItem* item = addButtonExists(tag, position, parent);
    if (item == nullptr) {
        const std::string icon = getButtionNameByID(tag2);
        if (icon.empty()) return nullptr;
        item = CreateButton("popup_bt_bg.png", position, tag);
        engine::Sprite* top = engine::Sprite::createWithPicture(icon);
        top->setPosition(item->getContentSize().width / 2.f, item->getContentSize().height / 2.f);
        item->addChild(top, 5);
    }
    return item;
}

// The counted reference keeps the hidden popup alive until this one is removed and reopens it.
void PopupLayer::SetPrevFrame(PopupLayer* popup) {
    m_pPrevFrame = popup;
}

std::string PopupLayer::getButtionNameByID(int) {
    return "";
}

bool PopupLayer::GetMin() {
    return m_bMin;
}

// actionMin only starts the shrink, so both popups are on the scene for a moment. Without remove,
// this one ends up hidden and returns when the new popup is removed.
void PopupLayer::initUI(int next, bool remove) {
    engine::Scene* scene = getScene();
    actionMin(remove);
    PopupLayer* popup = createByID(next, scene);
    if (popup == nullptr) return;
    popup->setClickCallback(m_pClickCallback);
    if (!remove) popup->SetPrevFrame(this);
}

void PopupLayer::addBackground(const std::string& name) {
    engine::Sprite* bg = engine::Sprite::createWithPicture(name);
    bg->setPosition(kCenterX, kCenterY);
    addChild(bg, 0);
}

void PopupLayer::addFrame(const std::string& name, bool bit32) {
    if (m_ePopupID == POPUP_NONE) FISH_CHECK_FAILED();
    PopupSheets::add(name, m_ePopupID, bit32);
}

engine::LayerColor* PopupLayer::createLayerColor(const engine::Size& size,
                                                 const engine::Color4B& colour) {
    return engine::LayerColor::create(colour, size.width, size.height);
}

void PopupLayer::setSocketSink(SocketSink* sink) {
    m_pSocketSink = sink;
}

// A big 807 x 402 frame puts the button at (971.5, 521). A small 491 x 244 one gives (813.5, 442),
// moved by (8, 5) to (821.5, 447).
void PopupLayer::addBackButton() {
    engine::Vec2 corner{kCenterX + m_size.width / 2.f, kCenterY + m_size.height / 2.f};
    if (!m_bBig) corner += engine::Vec2{8.f, 5.f};
    engine::MenuItem* item = CreateButton("bt_pop_back.png", corner, PopupTags::kBackButton);
    item->getParent()->setLocalZOrder(20);
}

// The name plays no part: every sheet counted under this popup's number loses that user.
void PopupLayer::deletePlistName(const std::string& name) {
    (void)name;
    PopupSheets::release(m_ePopupID);
}

void PopupLayer::setPrevID(int number) {
    m_ePrevID = number;
}

int PopupLayer::getPrevID() {
    return m_ePrevID;
}

// Creates the previous popup right away and leaves this one on the scene, unlike the same step in
// onRemove.
void PopupLayer::backPrevPop() {
    if (m_ePrevID == POPUP_NONE) return;
    PopupLayer* prev = createByID(m_ePrevID, getScene());
    if (prev != nullptr) prev->setClickCallback(m_pClickCallback);
}

void PopupLayer::setCreateID(int next, int nextPrevious) {
    m_eNextID = next;
    m_eNextPrevID = nextPrevious;
}

int PopupLayer::getCreateID() {
    return m_eNextID;
}

// Opens the number stored by setCreateID immediately, without waiting for this popup's removal.
void PopupLayer::initCreatePop() {
    if (m_eNextID == POPUP_NONE) return;
    PopupLayer* next = createByID(m_eNextID, getScene());
    if (next == nullptr) return;
    next->setPrevID(m_eNextPrevID);
    next->setClickCallback(m_pClickCallback);
}

void PopupLayer::callbackBt(int tag) {
    if (m_pClickCallback != nullptr) m_pClickCallback->clickcallback(m_ePopupID, tag);
    if (tag == PopupTags::kBackButton) actionMin(true);
}

void PopupLayer::clickOutSide(const engine::Vec2& point) {
    if (!m_bOpen) return;
    if (!frameRect().containsPoint(point)) callbackBt(PopupTags::kBackButton);
}

// Claiming the touch is what brings its end to onTouchEnded, where the outside test is made.
bool PopupLayer::onTouchBegan(engine::Touch*) {
    return true;
}

void PopupLayer::onTouchEnded(engine::Touch* touch) {
    clickOutSide(touch->getLocation());
}
