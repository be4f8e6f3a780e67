/*
 * Asks the player, in a small two-button popup, whether to go and unlock a higher cannon. open
 * makes sure the factory is registered, lets PopupLayer create the popup, then hands it the
 * message, the socket sink and the callback that opens the list. callbackBt closes the popup on
 * either button and goes on to the callback only for unlock.
 */
#include "Classes/view/progress/QuickLockCannon.h"

#include "Classes/view/progress/ProgressText.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"

namespace {
constexpr int kTagMessage = 5;
constexpr int kPopupThirtyThree = 33;
}  // namespace

QuickLockCannon::QuickLockCannon() {
    m_ePopupID = POPUP_QUICK_LOCK_CANNON;
}

bool QuickLockCannon::init() {
    if (!PopupLayer::init()) return false;
    setPopSize(engine::Size{491.f, 244.f});
    return true;
}

void QuickLockCannon::registerPopup() {
    if (PopupLayer::hasPopup(POPUP_QUICK_LOCK_CANNON)) return;
    PopupLayer::registerPopup(POPUP_QUICK_LOCK_CANNON, [](engine::Scene* scene) -> PopupLayer* {
        QuickLockCannon* popup = engine::createWithInit<QuickLockCannon>();
        if (popup && scene) scene->addChild(popup);
        return popup;
    });
}

QuickLockCannon* QuickLockCannon::open(engine::Scene* scene, SocketSink* sink,
                                       const std::string& format, uint16_t multiple,
                                       std::function<void()> openList) {
    registerPopup();
    // The cast yields null both when creation fails and when another class is registered under
    // this ID; open then returns null and openList is dropped.
    auto* popup =
        dynamic_cast<QuickLockCannon*>(PopupLayer::createByID(POPUP_QUICK_LOCK_CANNON, scene));
    if (popup == nullptr) return nullptr;
    popup->setMessage(format, multiple);
    popup->setSocketSink(sink);
    popup->m_fnOpenList = std::move(openList);
    return popup;
}

void QuickLockCannon::onEnter() {
    PopupLayer::onEnter();
    addFrame("quick_lock_cannon.plist", false);
    createFrame(engine::Size{491.f, 244.f});
    setTouchEnabled(true);
}

// May be called again on an open popup: the old label is removed by its tag, while the button
// helper skips buttons that already exist.
void QuickLockCannon::setMessage(const std::string& format, uint16_t multiple) {
    removeChildByTag(kTagMessage);
    engine::LabelTTF* text =
        engine::LabelTTF::create(ProgressText::withValue(format, static_cast<long>(multiple)),
                                 "BAUHAUSB.ttf", 30, engine::Size{440.f, 0.f});
    text->setPosition(568.f, 360.f);
    addChild(text, 5, kTagMessage);
    auto button = [this](const char* icon, float x, int tag) {
        if (getChildByTag(tag)) return;
        engine::MenuItem* item = CreateButton("popup_bt_bg.png", engine::Vec2{x, 260.f}, tag);
        engine::Sprite* top = engine::Sprite::createWithPicture(icon);
        // Children are placed relative to the button, so half its size centres the icon on the
        // background.
        top->setPosition(item->getContentSize().width / 2.f, item->getContentSize().height / 2.f);
        item->addChild(top, 5);
    };
    button("qlc_bt_unlock.png", 678.f, kTagUnlock);
    button("qlc_bt_no_unlock.png", 458.f, kTagNoUnlock);
}

void QuickLockCannon::callbackBt(int tag) {
    PopupLayer::callbackBt(tag);
    if (tag != kTagUnlock && tag != kTagNoUnlock) return;
    // Taken before actionMin, because a popup that has left its scene could no longer find the
    // other one. m_fnOpenList is still read after the close, so this object has to outlive that
    // call.
    engine::Scene* scene = getScene();
    actionMin(true);
    if (tag != kTagUnlock) return;
    if (PopupLayer* other = PopupLayer::findPopup(kPopupThirtyThree, scene))
        other->removeFromParent();
    // Calling an empty std::function throws, hence the second test.
    if (GameViewLayer::m_pUserGameInfo != nullptr && m_fnOpenList) m_fnOpenList();
}
