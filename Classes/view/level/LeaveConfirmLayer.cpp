#include "Classes/view/level/LeaveConfirmLayer.h"

#include "Classes/screenbase/TextFit.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"

namespace {
const char* const kFont = "BAUHAUSB.ttf";
}

LeaveConfirmLayer* LeaveConfirmLayer::create(engine::Scene* scene, int tag,
                                             std::function<void()> onLeave) {
    LeaveConfirmLayer* layer = engine::createWithInit<LeaveConfirmLayer>();
    if (!layer) return nullptr;
    layer->m_onLeave = std::move(onLeave);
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
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 150}), 0);
    // An opaque plate: nothing of the level shows through the question.
    engine::Sprite* plate = engine::Sprite::createWithPicture("popup_small_bg.png");
    plate->setPosition(offCenterX(0.f), offCenterY(0.f));
    addChild(plate, 1);
    const engine::Size room = plate->getContentSize();
    engine::LabelTTF* text = engine::LabelTTF::create(GetText("message_layer_tips_8"), kFont, 30);
    text->setPosition(room.width * 0.5f, room.height * 0.5f + kTextAbove);
    fitLabel(text, engine::Size{room.width - 60.f, room.height * 0.5f - 20.f});
    plate->addChild(text, 2);

    // Two real buttons on the plate, each with its caption inside it.
    auto button = [room](const char* key, float dx, std::function<void()> act) {
        auto face = [key] {
            engine::Sprite* sprite = engine::Sprite::createWithPicture("popup_bt_bg.png");
            engine::LabelTTF* caption = engine::LabelTTF::create(GetText(key), kFont, 32);
            const engine::Size size = sprite->getContentSize();
            caption->setPosition(size.width * 0.5f, size.height * 0.5f);
            caption->setColor(engine::Color3B{90, 50, 0});
            fitLabel(caption, insideOf(sprite, 14.f));
            sprite->addChild(caption);
            return sprite;
        };
        engine::Sprite* pressed = face();
        pressed->setColor(engine::Color3B{200, 200, 200});
        auto* item = engine::MenuItemSprite::create(
            face(), pressed, [act = std::move(act)](engine::Ref*) { act(); });
        item->setScale(kButtonScale);
        item->setPosition(room.width * 0.5f + dx, kButtonY);
        return item;
    };
    engine::Menu* menu = engine::Menu::create(
        {button("message_layer_btn_label_3", -kButtonGap,
                [this] {
                    retain();
                    if (m_onLeave) m_onLeave();
                    removeFromParent();
                    release();
                }),
         button("message_layer_btn_label_4", kButtonGap, [this] { removeFromParent(); })});
    menu->setPosition(engine::Vec2::ZERO);
    menu->setTouchPriority(kTouchPriority - 1);
    plate->addChild(menu, 3);
    setTouchEnabled(true);
}
