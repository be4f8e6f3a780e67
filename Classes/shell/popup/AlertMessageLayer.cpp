/*
 * Builds and runs small alerts on a popup frame. The button and cycling factories go through
 * build(), which picks the scene, creates the frame, adds text and buttons and attaches the alert;
 * onEnter() then plays the opening, and press() leads to an action or to the screen's default
 * before the alert closes. createSimpleMsg() takes its own path: it marks the alert as simple
 * before attaching it, and showSimple() runs its whole life as one timed sequence. The m_bSimple
 * flag is what keeps opening, sounds and touches away from that kind.
 */
#include "Classes/shell/popup/AlertMessageLayer.h"

#include "Classes/common/SoundUtil.h"
#include "Classes/screenbase/GameLayer.h"
#include "Classes/shell/popup/PopupIds.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"

namespace {
constexpr const char* kFont = "BAUHAUSB.ttf";
// Stored messages are cut to one byte less than this, 255.
constexpr std::size_t kMessageBytes = 256;

// Tries the layer's own scene first, then the layer itself in case it is a scene, and last the
// incoming or running scene. A null layer, or one not yet on a scene, therefore still gets an
// alert as long as the director has a scene.
engine::Scene* sceneFor(engine::Node* layer) {
    if (layer != nullptr && layer->getScene() != nullptr) return layer->getScene();
    if (auto* scene = dynamic_cast<engine::Scene*>(layer)) return scene;
    engine::Director& d = engine::Director::getInstance();
    return d.getNextScene() != nullptr ? d.getNextScene() : d.getRunningScene();
}
}  // namespace

AlertMessageLayer::AlertMessageLayer() = default;

bool AlertMessageLayer::init() {
    if (!PopupFrame::init()) return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setCascadeOpacityEnabled(true);
    return true;
}

AlertMessageLayer* AlertMessageLayer::build(engine::Node* layer, const std::string& text,
                                            Buttons buttons, Action confirm, Action cancel) {
    engine::Scene* scene = sceneFor(layer);
    if (scene == nullptr) return nullptr;
    auto* alert = engine::createWithInit<AlertMessageLayer>();
    if (alert == nullptr) return nullptr;
    // A plain pointer: press() looks at it when a button has no action, so the layer must live at
    // least as long as the alert can be pressed.
    alert->m_pTarget = layer;
    alert->m_confirm = std::move(confirm);
    alert->m_cancel = std::move(cancel);
    // The frame comes first because setMessage() works out its text width from m_size. The alert
    // joins the scene last, so that onEnter() already finds its buttons.
    alert->createFrame(engine::Size{kSmallWidth, kSmallHeight});
    alert->setMessage(text, buttons);
    scene->addChild(alert, PopupTags::kAlertZ);
    return alert;
}

AlertMessageLayer* AlertMessageLayer::createConfirm(engine::Node* layer, const std::string& text,
                                                    Action action) {
    return build(layer, text, Buttons::Confirm, std::move(action), nullptr);
}

AlertMessageLayer* AlertMessageLayer::createConfirm(engine::Node* layer, const std::string& text) {
    return build(layer, text, Buttons::Confirm, nullptr, nullptr);
}

AlertMessageLayer* AlertMessageLayer::createCancel(engine::Node* layer, const std::string& text) {
    return build(layer, text, Buttons::Cancel, nullptr, nullptr);
}

AlertMessageLayer* AlertMessageLayer::createConfirmAndCancel(engine::Node* layer,
                                                             const std::string& text,
                                                             Action confirm, Action cancel) {
    return build(layer, text, Buttons::Both, std::move(confirm), std::move(cancel));
}

AlertMessageLayer* AlertMessageLayer::createConfirmAndCancel(engine::Node* layer,
                                                             const std::string& text,
                                                             Action confirm, bool cancel) {
    // The cancel button gets no action, so pressing it falls through to the default in press().
    return build(layer, text, cancel ? Buttons::Both : Buttons::Confirm, std::move(confirm),
                 nullptr);
}

AlertMessageLayer* AlertMessageLayer::createCycling(engine::Node* layer,
                                                    const std::vector<std::string>& texts) {
    AlertMessageLayer* alert =
        build(layer, texts.empty() ? "" : texts[0], Buttons::None, nullptr, nullptr);
    if (alert == nullptr) return nullptr;
    // build() stored only the first text, so the list is filled in afterwards. An empty list
    // leaves one empty message and nothing to cycle.
    alert->m_vcTexts.assign(texts.begin(), texts.begin() + std::min<std::size_t>(3, texts.size()));
    return alert;
}

AlertMessageLayer* AlertMessageLayer::createSimpleMsg(const std::string& text, float delay) {
    engine::Scene* scene = sceneFor(nullptr);
    if (scene == nullptr) return nullptr;
    auto* alert = engine::createWithInit<AlertMessageLayer>();
    if (alert == nullptr) return nullptr;
    // Must be set before addChild(), because onEnter() reads it to skip the opening.
    alert->m_bSimple = true;
    alert->m_strMessage = text.substr(0, kMessageBytes - 1);
    alert->createFrame(engine::Size{kSmallWidth / 2.f, kSmallHeight / 2.f});
    alert->setTouchPriority(kTouchPriority);
    scene->addChild(alert, PopupTags::kAlertZ);
    if (delay > 0.f) {
        alert->setVisible(false);
        // The timer belongs to the alert itself, so the captured pointer is used only while the
        // alert exists.
        alert->scheduleOnce([alert](float) { alert->showSimple(); }, delay, "simple_msg");
    } else {
        alert->showSimple();
    }
    return alert;
}

void AlertMessageLayer::showSimple() {
    setVisible(true);
    m_pLabel =
        engine::LabelTTF::create(m_strMessage, kFont, 22.f, engine::Size{m_size.width - 30.f, 0.f},
                                 engine::TextHAlignment::Center);
    m_pLabel->setPosition(kCenterX, kCenterY);
    m_pLabel->setColor(engine::Color3B::WHITE);
    addChild(m_pLabel, 2);
    // The fade runs as an action of its own while the sequence waits beside it: the text stands
    // for 1.5 seconds, the first half-second delay covers the fade, the second follows it, and
    // removal comes at 2.5 seconds.
    runAction(engine::Sequence::create(engine::DelayTime::create(1.5f),
                                       engine::CallFunc::create([this] { fade(this, 0.5f, true); }),
                                       engine::DelayTime::create(0.5f),
                                       engine::DelayTime::create(0.5f),
                                       engine::RemoveSelf::create()));
}

void AlertMessageLayer::setMessage(const std::string& text, Buttons buttons) {
    m_strMessage = text.substr(0, kMessageBytes - 1);
    m_vcTexts.assign(1, m_strMessage);
    if (buttons == Buttons::None) {
        m_pLabel = engine::LabelTTF::create(m_strMessage, kFont, 24.f);
        m_pLabel->setPosition(kCenterX, kCenterY);
    } else {
        // Multi-row: as wide as the frame minus 70, as tall as its lines plus 20.
        const float w = m_size.width - 70.f;
        // Height 0 lets the label wrap freely, which is the only way to learn its line count. With
        // the 491 wide frame the text is 421 wide, and three lines then give a height of 3 * 30 +
        // 20 = 110.
        m_pLabel = engine::LabelTTF::create(m_strMessage, kFont, 30.f, engine::Size{w, 0.f},
                                            engine::TextHAlignment::Center);
        const float h = static_cast<float>(m_pLabel->getLineCount()) * 30.f + 20.f;
        m_pLabel->setDimensions(engine::Size{w, h});
        m_pLabel->setVerticalAlignment(engine::TextVAlignment::Center);
        m_pLabel->setPosition(kCenterX, 345.f);
    }
    m_pLabel->setColor(engine::Color3B::WHITE);
    addChild(m_pLabel, 2);
    switch (buttons) {
        case Buttons::Confirm:
            addButton("bt_confirm.png", engine::Vec2{568.f, 255.f}, kConfirmTag);
            break;
        case Buttons::Cancel:
            addButton("bt_cancel.png", engine::Vec2{568.f, 255.f}, kCancelTag);
            break;
        case Buttons::Both:
            addButton("bt_confirm.png", engine::Vec2{468.f, 255.f}, kConfirmTag);
            addButton("bt_cancel.png", engine::Vec2{668.f, 255.f}, kCancelTag);
            break;
        case Buttons::None:
            break;
    }
}

// Builds each face as its own background and icon, since the two states can't share sprites. Every
// button sits in a menu of its own.
void AlertMessageLayer::addButton(const std::string& icon, const engine::Vec2& position, int tag) {
    auto makeFace = [&icon](bool pressed) {
        engine::Sprite* bg = engine::Sprite::createWithPicture("popup_bt_bg.png");
        engine::Sprite* top = engine::Sprite::createWithPicture(icon);
        top->setPosition(bg->getContentSize().width / 2.f, bg->getContentSize().height / 2.f);
        bg->addChild(top);
        if (pressed) bg->setColor(engine::Color3B{180, 180, 180});
        return bg;
    };
    auto* item = engine::MenuItemSprite::create(makeFace(false), makeFace(true),
                                                [this, tag](engine::Ref*) { press(tag); });
    item->setScale(0.7f);
    item->setPosition(position);
    item->setTag(tag);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(engine::Vec2::ZERO);
    menu->setTouchPriority(kTouchPriority);
    // The menu carries the tag as well as the item, because onEnter() searches the alert's direct
    // children for kConfirmTag and would not see the item inside the menu.
    addChild(menu, 5, tag);
}

// A button's own action runs first and then closes just this alert. Without one the choice passes
// to the target if it is a GameLayer, otherwise to the alert's GameScene, and if neither fits the
// alert closes itself. A confirm button on a plain node in a GameScene thus closes that scene's
// alerts.
void AlertMessageLayer::press(int tag) {
    SoundUtil::sharedEngine()->playEffect(12);
    Action action = tag == kConfirmTag ? m_confirm : m_cancel;
    if (action) {
        action();
        closeAlert();
        return;
    }
    // The screen's default: every alert of the scene closes.
    if (auto* screen = dynamic_cast<GameLayer*>(m_pTarget)) {
        if (tag == kConfirmTag)
            screen->DialogConfirm(this);
        else
            screen->DialogCancel(this);
        return;
    }
    if (auto* scene = dynamic_cast<GameScene*>(getScene())) {
        scene->RemoveAlertMessageLayer(true);
        return;
    }
    closeAlert();
}

void AlertMessageLayer::showNextText(float) {
    if (m_vcTexts.size() < 2 || m_pLabel == nullptr) return;
    // Wraps around: with three texts the index runs 0, 1, 2, 0.
    m_iIndex = (m_iIndex + 1) % static_cast<int>(m_vcTexts.size());
    m_pLabel->setString(m_vcTexts[static_cast<std::size_t>(m_iIndex)]);
}

void AlertMessageLayer::onEnter() {
    PopupFrame::onEnter();
    if (m_bSimple) return;
    setScale(kStartScale);
    // The back-out easing overshoots full size a little before it settles at 1.
    runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.f)));
    fade(this, 0.2f, false);
    setTouchEnabled(true);
    SoundUtil::sharedEngine()->playEffect(13);
    // A cycling alert may enter the scene inside build(), when it still has a single text. The
    // missing confirm button is what starts the timer then. A cancel-only alert gets the timer
    // too, but showNextText() does nothing with fewer than two texts.
    if (m_vcTexts.size() > 1 || getChildByTag(kConfirmTag) == nullptr) {
        schedule([this](float dt) { showNextText(dt); }, 0.5f, "cycle_text");
    }
}

void AlertMessageLayer::onExit() {
    // Played on leaving the scene for whatever reason, not only after closeAlert(). Simple
    // messages stay silent here as they do on entering.
    if (!m_bSimple) SoundUtil::sharedEngine()->playEffect(14);
    PopupFrame::onExit();
}

void AlertMessageLayer::closeAlert() {
    // A second call during the closing animation would stop it and start it again, so only the
    // first one counts.
    if (m_bClosing) return;
    m_bClosing = true;
    setTouchEnabled(false);
    // Ends an opening that is still running; its scaling towards 1 would otherwise work against
    // the shrinking.
    stopAllActions();
    runAction(engine::Sequence::create(
        engine::EaseExponentialIn::create(engine::ScaleBy::create(0.1f, 0.f)),
        engine::RemoveSelf::create()));
}

// Buttonless cycling alerts claim touches too, so the screen below stays blocked while one is
// shown.
bool AlertMessageLayer::onTouchBegan(engine::Touch*) {
    return !m_bSimple;
}
