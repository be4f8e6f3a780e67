/*
 * Asks over a dimmed level whether to leave, with a gift or daily-task row when there is one.
 * create() stores the callbacks before the layer joins the scene, because onEnter() runs build(),
 * which asks the offer callback and lays out the plate from the answer. The leave and task buttons
 * call back to the level and take the layer away, while the claim button calls back and schedules
 * another build(). claim() and goTask() act on m_offer as the last build() filled it.
 */
#include "Classes/view/level/LeaveConfirmLayer.h"

#include <cstdio>
#include <string>

#include "Classes/common/TextConf.h"
#include "Classes/screenbase/TextFit.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"

namespace {
const char* const kFont = "BAUHAUSB.ttf";

// A text of the table with its printf arguments filled in.
template <class... A>
std::string format(const char* key, A... args) {
    // A key the table lacks comes back as the text itself. The arguments must match the pattern's
    // conversions in type and order, as the pattern is known only at run time; output beyond 511
    // characters is cut.
    const char* pattern = TextConf::GetText(key);
    if (pattern == nullptr) return key;
    char out[512];
    std::snprintf(out, sizeof out, pattern, args...);
    return out;
}

// A picture button with its caption inside it.
engine::MenuItem* captionButton(const char* picture, const std::string& caption, float scale,
                                std::function<void()> act) {
    // Called twice, because the normal and the pressed picture each need their own sprite and
    // label.
    auto face = [picture, &caption] {
        engine::Sprite* sprite = engine::Sprite::createWithPicture(picture);
        engine::LabelTTF* label = engine::LabelTTF::create(caption, kFont, 32);
        const engine::Size size = sprite->getContentSize();
        label->setPosition(size.width * 0.5f, size.height * 0.5f);
        label->setColor(engine::Color3B{90, 50, 0});
        fitLabel(label, insideOf(sprite, 14.f));
        sprite->addChild(label);
        return sprite;
    };
    engine::Sprite* pressed = face();
    pressed->setColor(engine::Color3B{200, 200, 200});
    auto* item = engine::MenuItemSprite::create(face(), pressed,
                                                [act = std::move(act)](engine::Ref*) { act(); });
    item->setScale(scale);
    return item;
}
}  // namespace

LeaveConfirmLayer* LeaveConfirmLayer::create(engine::Scene* scene, int tag,
                                             std::function<void()> onLeave, Extras extras) {
    LeaveConfirmLayer* layer = engine::createWithInit<LeaveConfirmLayer>();
    if (!layer) return nullptr;
    layer->m_onLeave = std::move(onLeave);
    layer->m_extras = std::move(extras);
    if (scene) scene->addChild(layer, kZOrder, tag);
    return layer;
}

bool LeaveConfirmLayer::init() {
    if (!GameViewLayer::init()) return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    return true;
}

void LeaveConfirmLayer::onEnter() {
    GameViewLayer::onEnter();
    // Added here and not in build(), so a rebuild after a claim does not stack a second dim over
    // the first.
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 150}), 0);
    build();
    setTouchEnabled(true);
}

void LeaveConfirmLayer::build() {
    // The old plate takes its menu and buttons with it. The claim and task pointers are cleared
    // because the new offer may lack those rows; the leave and stay pointers are always set again
    // below.
    if (m_pPlate != nullptr) m_pPlate->removeFromParent();
    m_pClaim = nullptr;
    m_pTask = nullptr;
    // Without an offer callback the default offer has neither gift nor task, which gives the small
    // plate.
    m_offer = m_extras.offer ? m_extras.offer() : LeaveOffer{};
    const bool big = m_offer.any();

    // An opaque plate: nothing of the level shows through the question.
    m_pPlate = engine::Sprite::createWithPicture(big ? "popup_big_bg.png" : "popup_small_bg.png");
    m_pPlate->setPosition(offCenterX(0.f), offCenterY(0.f));
    addChild(m_pPlate, 1);
    const engine::Size room = m_pPlate->getContentSize();
    engine::LabelTTF* text = engine::LabelTTF::create(GetText("message_layer_tips_8"), kFont, 30);
    if (big) {
        text->setPosition(room.width * 0.5f, kBigQuestionY);
        fitLabel(text, engine::Size{room.width - 60.f, 60.f});
    } else {
        text->setPosition(room.width * 0.5f, room.height * 0.5f + kTextAbove);
        fitLabel(text, engine::Size{room.width - 60.f, room.height * 0.5f - 20.f});
    }
    m_pPlate->addChild(text, 2);

    std::vector<engine::MenuItem*> items;
    // A row: its text at the left (or across the plate without a button).
    const float buttonX = room.width - kRowButtonInset;
    auto row = [&](const std::string& words, float y, bool withButton) {
        engine::LabelTTF* l = engine::LabelTTF::create(words, kFont, 28);
        l->setColor(engine::Color3B{255, 230, 120});
        if (withButton) {
            l->setAnchorPoint(engine::Vec2{0.f, 0.5f});
            l->setPosition(kRowTextX, y);
            // The text stops 120 units short of buttonX: on a plate 807 wide, buttonX is 667 and
            // the width left is 667 - 120 - 45 = 502.
            fitLabel(l, engine::Size{buttonX - 120.f - kRowTextX, 70.f});
        } else {
            l->setPosition(room.width * 0.5f, y);
            fitLabel(l, engine::Size{room.width - 2.f * kRowTextX, 70.f});
        }
        m_pPlate->addChild(l, 2);
    };
    // One row alone stands in the middle of the space the two would share.
    const bool both = m_offer.hasGift() && m_offer.hasTask();
    // With both rows the gift stands at 250 and the task at 165; a single one stands at (250 +
    // 165) / 2 = 207.5.
    const float giftY = both ? kGiftRowY : (kGiftRowY + kTaskRowY) / 2.f;
    const float taskY = both ? kTaskRowY : giftY;
    if (m_offer.gift == LeaveOffer::Gift::Ready) {
        row(format("exit_login_1_4", static_cast<int>(m_offer.coins),
                   static_cast<int>(m_offer.pearls)),
            giftY, true);
        m_pClaim = captionButton("btn_green.png", GetText("exit_login_claim"), kRowButtonScale,
                                 [this] { claim(); });
        m_pClaim->setPosition(buttonX, giftY);
        items.push_back(m_pClaim);
    } else if (m_offer.gift == LeaveOffer::Gift::Soon) {
        row(format("exit_login_min", m_offer.minutes), giftY, false);
    }
    if (m_offer.hasTask()) {
        // Scenes count from 1 and the name array from 0, so scene 3 reads entry 2. A missing name
        // falls back to the number.
        const char* name = TextConf::GetArrayText("toll_name", m_offer.taskScene - 1);
        const std::string scene = name != nullptr ? name : std::to_string(m_offer.taskScene);
        row(format("exit_task_text", scene.c_str(), m_offer.taskLeft), taskY, true);
        m_pTask = captionButton("btn_blue.png", GetText("exit_task_go"), kRowButtonScale,
                                [this] { goTask(); });
        m_pTask->setPosition(buttonX, taskY);
        items.push_back(m_pTask);
    }

    m_pLeave = captionButton("popup_bt_bg.png", GetText("message_layer_btn_label_3"), kButtonScale,
                             [this] {
                                 // The callback may take down the scene that holds this layer, so
                                 // the extra reference keeps it alive until removeFromParent() has
                                 // run.
                                 retain();
                                 if (m_onLeave) m_onLeave();
                                 removeFromParent();
                                 release();
                             });
    m_pLeave->setPosition(room.width * 0.5f - kButtonGap, kButtonY);
    m_pStay = captionButton("popup_bt_bg.png", GetText("message_layer_btn_label_4"), kButtonScale,
                            [this] { removeFromParent(); });
    m_pStay->setPosition(room.width * 0.5f + kButtonGap, kButtonY);
    items.push_back(m_pLeave);
    items.push_back(m_pStay);
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(engine::Vec2::ZERO);
    // One step ahead of the layer, which accepts and swallows touches itself and would otherwise
    // keep them from the buttons.
    menu->setTouchPriority(kTouchPriority - 1);
    m_pPlate->addChild(menu, 3);
}

void LeaveConfirmLayer::claim() {
    if (m_pClaim == nullptr || !m_pClaim->isEnabled() || m_offer.slot < 0) return;
    m_pClaim->setEnabled(false);  // one claim per offer, however fast the taps
    // The level hears of the claim before build() asks for the offer again, so the new plate can
    // reflect it.
    if (m_extras.claim) m_extras.claim(m_offer.slot);
    // The plate is rebuilt once this touch is done with its button.
    scheduleOnce([this](float) { build(); }, 0.f, "leave_offer_rebuild");
}

void LeaveConfirmLayer::goTask() {
    if (!m_offer.hasTask()) return;
    // The question closes before the level switches. The layer is retained because
    // removeFromParent() may drop the last reference while m_extras is still needed for the call.
    const int scene = m_offer.taskScene;
    retain();
    removeFromParent();
    if (m_extras.goTask) m_extras.goTask(scene);
    release();
}
