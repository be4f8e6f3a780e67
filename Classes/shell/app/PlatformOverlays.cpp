/*
 * Draws three overlays on the current scene: a purchase question, an advertisement countdown and a
 * short notice. Each has a static show() that finds the scene, builds the layer through init() and
 * attaches it under the layer's own tag. After that the purchase layer waits for a button and
 * hands the answer to its callback, while the other two are driven by update() from onEnter() on
 * and remove themselves. The advertisement and the notice replace an earlier one of their kind.
 */
#include "Classes/shell/app/PlatformOverlays.h"

#include <cmath>
#include <cstdio>

#include "Classes/common/TextConf.h"
#include "Classes/platform/desktop/DesktopPlatform.h"
#include "Classes/screenbase/TextFit.h"
#include "Classes/shell/popup/PopupIds.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"

namespace {
constexpr const char* kFont = "BAUHAUSB.ttf";

// During a scene change the incoming scene is preferred, because an overlay put on the outgoing
// one would vanish with it. The result is null when there is neither.
engine::Scene* runningScene() {
    engine::Director& d = engine::Director::getInstance();
    return d.getNextScene() != nullptr ? d.getNextScene() : d.getRunningScene();
}

engine::LabelTTF* label(engine::Node* parent, const std::string& text, float size, float x,
                        float y) {
    engine::LabelTTF* l = engine::LabelTTF::create(text, kFont, size);
    l->setPosition(x, y);
    parent->addChild(l, 5);
    return l;
}

// Both faces use the same picture, the pressed one tinted grey. They are separate sprites because
// a node can have only one parent. The caption hangs on the item itself, so one label serves both
// faces.
engine::MenuItem* button(const char* picture, const std::string& caption,
                         engine::MenuItem::Callback callback) {
    engine::Sprite* normal = engine::Sprite::createWithPicture(picture);
    engine::Sprite* pressed = engine::Sprite::createWithPicture(picture);
    pressed->setColor(engine::Color3B{180, 180, 180});
    auto* item = engine::MenuItemSprite::create(normal, pressed, std::move(callback));
    engine::LabelTTF* text = engine::LabelTTF::create(caption, kFont, 32.f);
    text->setPosition(item->getContentSize().width / 2.f, item->getContentSize().height / 2.f);
    item->addChild(text, 5);
    return item;
}
}  // namespace

PurchaseConfirmLayer* PurchaseConfirmLayer::show(const PurchaseRequest& request,
                                                 std::function<void(bool)> decide) {
    engine::Scene* scene = runningScene();
    // The layer is built before the scene is checked, so that without a scene the refusal still
    // reaches decide through choose().
    auto* layer = engine::createWithInit<PurchaseConfirmLayer>(request, std::move(decide));
    if (layer == nullptr) return nullptr;
    if (scene == nullptr) {
        layer->choose(false);  // nowhere to ask: the purchase does not happen
        return nullptr;
    }
    scene->addChild(layer, 9000, kTag);
    return layer;
}

bool PurchaseConfirmLayer::init(const PurchaseRequest& request, std::function<void(bool)> decide) {
    if (!engine::Layer::init()) return false;
    m_decide = std::move(decide);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 160}, 1136.f, 640.f));
    engine::Sprite* frame = engine::Sprite::createWithPicture("popup_small_bg.png");
    frame->setPosition(568.f, 320.f);
    frame->setScale(1.3f);
    addChild(frame, 1);
    label(this, "Sandbox store", 34.f, 568.f, 440.f);
    // The name stands in when the request has no description.
    const std::string product = request.description.empty() ? request.name : request.description;
    label(this, product, 30.f, 568.f, 370.f);
    label(this, request.price + " " + request.currency, 30.f, 568.f, 320.f);
    engine::MenuItem* pay = button("btn_green.png", "Pay", [this](engine::Ref*) { choose(true); });
    pay->setPosition(458.f, 230.f);
    engine::MenuItem* cancel =
        button("btn_red.png", "Cancel", [this](engine::Ref*) { choose(false); });
    cancel->setPosition(678.f, 230.f);
    engine::Menu* menu = engine::Menu::create({pay, cancel});
    // With the menu at the origin the button positions are plain layer coordinates: 458 and 678
    // lie 110 to either side of the centre, 568.
    menu->setPosition(engine::Vec2::ZERO);
    menu->setTouchPriority(kTouchPriority);
    addChild(menu, 6);
    return true;
}

void PurchaseConfirmLayer::choose(bool pay) {
    if (m_bDone) return;
    // Set before the callback runs, so a second press, or a choose() from inside the callback,
    // can't answer the purchase twice.
    m_bDone = true;
    // The callback may take the layer off its scene, and removeFromParent() may drop the last
    // reference. This one keeps the object alive until the method ends.
    engine::RefPtr<PurchaseConfirmLayer> keep(this);
    if (m_decide) m_decide(pay);
    removeFromParent();
}

bool PurchaseConfirmLayer::onTouchBegan(engine::Touch*) {
    return true;
}

AdOverlayLayer* AdOverlayLayer::show(bool rewarded, double seconds) {
    engine::Scene* scene = runningScene();
    if (scene == nullptr) return nullptr;
    while (engine::Node* old = scene->getChildByTag(kTag)) scene->removeChild(old);
    auto* layer = engine::createWithInit<AdOverlayLayer>(rewarded, seconds);
    if (layer != nullptr) scene->addChild(layer, 9001, kTag);
    return layer;
}

bool AdOverlayLayer::init(bool rewarded, double seconds) {
    if (!engine::Layer::init()) return false;
    m_left = seconds;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    addChild(engine::LayerColor::create(engine::Color4B{10, 20, 60, 235}, 1136.f, 640.f));
    label(this, rewarded ? "Advertisement (reward video)" : "Advertisement", 44.f, 568.f, 380.f);
    label(this, "Your game continues in a moment", 28.f, 568.f, 300.f);
    // Starts empty; the first update() writes the number.
    m_pCount = label(this, "", 40.f, 568.f, 220.f);
    return true;
}

void AdOverlayLayer::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
}

void AdOverlayLayer::update(float dt) {
    m_left -= dt;
    // The return matters, since the layer may be gone after its removal. It also means the count
    // never shows 0: 4.2 seconds left read as 5, 0.3 as 1, and then the overlay disappears.
    if (m_left <= 0) {
        removeFromParent();
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::ceil(m_left)));
    if (m_pCount != nullptr) m_pCount->setString(text);
}

bool AdOverlayLayer::onTouchBegan(engine::Touch*) {
    return true;
}

namespace {
int g_iNoticesShown = 0;
}  // namespace

// The table entry is used as a printf format with the text as its one string argument, so it must
// contain a single %s. The result is cut to 255 bytes. Without a format the text comes back
// unchanged.
std::string LocalNoticeLayer::noticeText(int kind, const std::string& text) {
    const char* format = kind == 3 ? TextConf::GetText("push_timetable_gift") : nullptr;
    if (format == nullptr) return text;
    char out[256];
    std::snprintf(out, sizeof out, format, text.c_str());
    return out;
}

int LocalNoticeLayer::shownThisRun() {
    return g_iNoticesShown;
}

static_assert(LocalNoticeLayer::kZOrder < PopupTags::kPopupZ, "a notice stays under the popups");

LocalNoticeLayer* LocalNoticeLayer::show(int kind, const std::string& text) {
    engine::Scene* scene = runningScene();
    if (scene == nullptr) return nullptr;
    scene->removeChildByTag(kTag);
    auto* layer = engine::createWithInit<LocalNoticeLayer>(noticeText(kind, text));
    if (layer == nullptr) return nullptr;
    scene->addChild(layer, kZOrder, kTag);
    // Counted only once the notice is on a scene; a replaced notice stays in the count.
    ++g_iNoticesShown;
    return layer;
}

bool LocalNoticeLayer::init(const std::string& text) {
    if (!engine::Layer::init()) return false;
    // Lets the fade that update() runs on the layer reach the strip inside it.
    setCascadeOpacityEnabled(true);
    // A dark strip under the top bar (clear of the level's experience plate,
    // whose lower edge is 120 below the top, and right of the daily-task
    // panel), the text inside it.
    constexpr float kWidth = 700.f;
    constexpr float kHeight = 64.f;
    auto* strip = engine::LayerColor::create(engine::Color4B{10, 30, 60, 215}, kWidth, kHeight);
    // The strip spans x 218 to 918 and y 448 to 512, which leaves 8 below the plate's lower edge
    // at 640 - 120 = 520.
    strip->setPosition(568.f - kWidth / 2.f, 448.f);
    addChild(strip, 1);
    engine::LabelTTF* l = label(strip, text, 28.f, kWidth / 2.f, kHeight / 2.f);
    l->setColor(engine::Color3B{255, 230, 120});
    fitLabel(l, engine::Size{kWidth - 30.f, kHeight - 10.f});
    return true;
}

void LocalNoticeLayer::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
}

// Looks only at siblings on the same parent. A hidden one does not count, nor does one with the
// same z-order as the notice.
bool LocalNoticeLayer::covered() const {
    const engine::Node* parent = getParent();
    if (parent == nullptr) return false;
    for (const engine::Node* child : parent->getChildren()) {
        if (child != this && child->isVisible() && child->getLocalZOrder() > getLocalZOrder())
            return true;
    }
    return false;
}

void LocalNoticeLayer::update(float dt) {
    // Once the fade has begun it runs to its end, even if a popup opens over it; before that,
    // covered frames add nothing to m_shown.
    if (m_bFading || covered()) return;
    m_shown += dt;
    if (m_shown < kShowSeconds) return;
    // Keeps later frames from starting a second fade during the 0.4 seconds of the first.
    m_bFading = true;
    runAction(engine::Sequence::create(
        {engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()}));
}
