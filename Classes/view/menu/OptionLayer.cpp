/*
 * Shows the settings panel and connects its buttons. initView() looks the buttons up in the layout
 * and initEvent() then hooks callbacks to those it found, so their order matters and any button
 * pointer may be null. A tap on a switch ends in toggle(), which takes the button's lit look as
 * the present state and hands the opposite to SetupSwitches. The close and review callbacks take
 * the layer off its parent while it is still running code, so they hold a reference to it first.
 */
#include "Classes/view/menu/OptionLayer.h"

#include "Classes/common/TextConf.h"
#include "Classes/screenbase/TextFit.h"
#include "Classes/view/menu/IOSReviewPopup.h"
#include "Classes/view/menu/SetupSwitches.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TouchGroup.h"

namespace {
constexpr const char* kFont = "BAUHAUSB.ttf";
// The position in this list is the setting's number in SetupSwitches, and the row labels in
// initView() follow the same order; all three must be changed together.
constexpr const char* kSwitchNames[3] = {"music_btn", "sound_btn", "effect_btn"};
const engine::Color3B kLabelColour{90, 255, 234};

const char* text(const char* key) {
    // An unknown key is shown as itself, so the label is not given null.
    const char* t = TextConf::GetText(key);
    return t != nullptr ? t : key;
}

engine::LabelTTF* label(engine::Node* parent, const char* key, float size, const engine::Vec2& at) {
    engine::LabelTTF* l = engine::LabelTTF::create(text(key), kFont, size);
    l->setPosition(at);
    parent->addChild(l, 10);
    return l;
}
}  // namespace

OptionLayer* OptionLayer::create() {
    return engine::createWithInit<OptionLayer>();
}

bool OptionLayer::init() {
    if (!engine::Layer::init()) return false;
    initView();
    initEvent();
    return true;
}

void OptionLayer::initView() {
    m_pGroup = engine::ui::TouchGroup::create(kTouchPriority, engine::ui::TouchSwallow::All);
    addChild(m_pGroup);
    engine::Director& d = engine::Director::getInstance();
    m_pNode = engine::Node::create();
    // With the node at the centre of the visible area, the positions below count from the middle
    // of the screen, and the growth at the end spreads from there.
    m_pNode->setPosition(d.getVisibleOrigin() + engine::Vec2{d.getVisibleSize().width / 2.f,
                                                             d.getVisibleSize().height / 2.f});
    m_pNode->setCascadeOpacityEnabled(true);
    m_pGroup->addChild(m_pNode);
    if (engine::ui::Widget* root = engine::ui::LayoutReader::load("OptionLayer.json")) {
        m_pNode->addChild(root);
        // The cast leaves null when the widget is missing or is not a Button, which the checks
        // further on allow for.
        m_pClose = dynamic_cast<engine::ui::Button*>(root->findWidget("close_btn"));
        m_pReview = dynamic_cast<engine::ui::Button*>(root->findWidget("review_btn"));
        for (int i = 0; i < SetupSwitches::kCount; ++i)
            m_pSwitch[i] = dynamic_cast<engine::ui::Button*>(root->findWidget(kSwitchNames[i]));
    } else {
        // The panel still opens with its title and row labels; the button pointers stay null.
        engine::log("OptionLayer: no layout \"OptionLayer.json\"");
    }
    // toggle() reads the state back from this look, so it has to match the stored settings before
    // the first tap.
    for (int i = 0; i < SetupSwitches::kCount; ++i)
        if (m_pSwitch[i] != nullptr) m_pSwitch[i]->setBright(SetupSwitches::get(i));

    label(m_pNode, "opt_title", 42.f, engine::Vec2{30.f, 185.f});
    const struct {
        const char* key;
        float y;
    } rows[] = {{"opt_music", 70.f}, {"opt_sound", -30.f}, {"opt_effec", -130.f}};
    for (int i = 0; i < 3; ++i) {
        const float x = -260.f;
        engine::LabelTTF* l = label(m_pNode, rows[i].key, 38.f, engine::Vec2{x, rows[i].y});
        // Anchored at the left edge, the text begins at x = -260, which makes right - x the room
        // it has. A switch starting at 60 gives right = 44 and a width of 304; without a switch
        // the width is 40 + 260 = 300.
        l->setAnchorPoint(engine::Vec2{0.f, 0.5f});
        l->setColor(kLabelColour);
        // A long name shrinks to end before its switch.
        const float right =
            m_pSwitch[i] != nullptr ? m_pSwitch[i]->getBoundingBox().getMinX() - 16.f : 40.f;
        fitLabel(l, engine::Size{right - x, 0.f});
    }
    if (m_pReview != nullptr) {
        m_pReview->setScale(0.8f);
        m_pReview->setTitleFont(kFont, 32.f);
        m_pReview->setTitleColor(engine::Color3B{90, 50, 0});
        m_pReview->setTitleText(text("opt_review"));
        // Fitted after font and text are set, since both decide how wide the caption is. The
        // margins are 12 on the left and right, 7 above and below.
        if (engine::LabelTTF* caption = m_pReview->getTitleLabel())
            fitLabel(caption, engine::Size{m_pReview->getContentSize().width - 24.f,
                                           m_pReview->getContentSize().height - 14.f});
    }
    // The back-out ease carries the scale a little past 1 before it settles there.
    m_pNode->setScale(0.2f);
    m_pNode->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.f)));
}

void OptionLayer::initEvent() {
    // The callbacks keep a bare pointer to this layer; the buttons they sit on belong to its own
    // tree.
    if (m_pClose != nullptr)
        m_pClose->setTouchEndedCallback([this](engine::ui::Widget* w) { onCloseBtnCallback(w); });
    if (m_pReview != nullptr)
        m_pReview->setTouchEndedCallback([this](engine::ui::Widget* w) { onReviewBtnCallback(w); });
    if (m_pSwitch[0] != nullptr)
        m_pSwitch[0]->setTouchEndedCallback(
            [this](engine::ui::Widget* w) { onMusicBtnCallback(w); });
    if (m_pSwitch[1] != nullptr)
        m_pSwitch[1]->setTouchEndedCallback(
            [this](engine::ui::Widget* w) { onSoundBtnCallback(w); });
    if (m_pSwitch[2] != nullptr)
        m_pSwitch[2]->setTouchEndedCallback(
            [this](engine::ui::Widget* w) { onEffectBtnCallback(w); });
}

engine::ui::Button* OptionLayer::getSwitch(int setting) const {
    // A number out of range gives null just like a switch the layout lacks, so toggle() needs one
    // check for both.
    return setting >= 0 && setting < SetupSwitches::kCount ? m_pSwitch[setting] : nullptr;
}

void OptionLayer::toggle(int setting) {
    engine::ui::Button* button = getSwitch(setting);
    if (button == nullptr) return;
    const bool on = !button->isBright();
    SetupSwitches::set(setting, on);
    // The look flips even when the settings could not be stored: set() has changed the value in
    // memory by then, so look and value still agree.
    button->setBright(on);
}

void OptionLayer::onCloseBtnCallback(engine::ui::Widget*) {
    // Leaving the parent may drop the last reference, which would destroy the layer in the middle
    // of its own callback.
    engine::RefPtr<OptionLayer> keep(this);
    removeFromParent();
}

void OptionLayer::onReviewBtnCallback(engine::ui::Widget*) {
    engine::RefPtr<OptionLayer> keep(this);
    // Read before the removal, because a layer without a parent no longer leads to a scene.
    engine::Scene* scene = getScene();
    removeFromParent();  // the rating popup opens over the level, not under the settings
    if (scene != nullptr) IOSReviewPopup::openByNumber(scene);
}

void OptionLayer::onMusicBtnCallback(engine::ui::Widget*) {
    toggle(SetupSwitches::kMusic);
}

void OptionLayer::onSoundBtnCallback(engine::ui::Widget*) {
    // The names cross here: the "sound" button switches kEffects, while the "effect" button below
    // switches kSmooth.
    toggle(SetupSwitches::kEffects);
}

void OptionLayer::onEffectBtnCallback(engine::ui::Widget*) {
    toggle(SetupSwitches::kSmooth);
}
