/*
 * Puts a question with two buttons over a scene and runs a stored handler when the first one is
 * pressed. create() stores the handler and attaches the layer, init() sets how touches are
 * claimed, and onEnter() builds the dimmer, plate, text and menu. Both buttons finish by taking
 * the layer off its parent.
 */
#include "Classes/view/level/LeaveConfirmLayer.h"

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
    // A null scene is accepted: the layer then comes back without a parent, and the caller has to
    // add it.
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
    engine::Sprite* plate = engine::Sprite::createWithPicture("notice_bg.png");
    plate->setPosition(offCenterX(0.f), offCenterY(30.f));
    addChild(plate, 1);
    engine::LabelTTF* text = engine::LabelTTF::create(GetText("message_layer_tips_8"), kFont, 30);
    text->setPosition(offCenterX(0.f), offCenterY(40.f));
    addChild(text, 2);

    auto button = [](const char* key, float dx, std::function<void()> act) {
        engine::LabelTTF* normal = engine::LabelTTF::create(GetText(key), kFont, 32);
        engine::LabelTTF* pressed = engine::LabelTTF::create(GetText(key), kFont, 32);
        pressed->setColor(engine::Color3B{255, 215, 0});
        auto* item = engine::MenuItemSprite::create(
            normal, pressed, [act = std::move(act)](engine::Ref*) { act(); });
        item->setPosition(offCenterX(dx), offCenterY(-40.f));
        return item;
    };
    engine::Menu* menu = engine::Menu::create(
        {button("message_layer_btn_label_3", -120.f,
                [this] {
                    // The handler may itself take this layer down. The extra reference keeps the
                    // object alive until removeFromParent() has run, so release() must stay last.
                    retain();
                    if (m_onLeave) m_onLeave();
                    removeFromParent();
                    release();
                }),
         button("message_layer_btn_label_4", 120.f, [this] { removeFromParent(); })});
    menu->setPosition(engine::Vec2::ZERO);
    // This gives -1025, one ahead of the layer's own -1024. The layer claims each touch it is
    // offered, so the menu has to be asked first or its buttons would not react.
    menu->setTouchPriority(kTouchPriority - 1);
    addChild(menu, 3);
    setTouchEnabled(true);
}
