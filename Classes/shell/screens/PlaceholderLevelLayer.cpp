/*
 * Shows a background and a level number, and returns to the start screen on the back key or a tap.
 * Both ways out meet in leave(), which lets only the first one through.
 */
#include "Classes/shell/screens/PlaceholderLevelLayer.h"

#include <cstdio>

#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shell/screens/ScreenFlow.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"

PlaceholderLevelLayer* PlaceholderLevelLayer::create(GameScene* scene, int toll) {
    auto* layer = new PlaceholderLevelLayer(scene, toll);
    // Until autorelease() is called, the reference from new is still held here, so a failed init()
    // must release it by hand.
    if (!layer->init()) {
        layer->removeFromParent();
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlaceholderLevelLayer::init() {
    if (!GameLayer::init()) return false;
    setName("PlaceholderLevelLayer");
    int back = 1;
    if (auto* server = FishSpace::FishesManageServer::share(false)) {
        if (auto* gate = server->getTollGate()) back = gate->GetNowTollGateBackID();
    }
    char name[32];
    // Without a server or gate the number stays 1, and 0 or a negative number is replaced by 1,
    // giving "t_bg_1.jpg".
    std::snprintf(name, sizeof name, "t_bg_%d.jpg", back > 0 ? back : 1);
    engine::Sprite* bg = engine::Sprite::createWithPicture(name);
    bg->setPosition(568.f, 320.f);
    addChild(bg, 0);
    char caption[64];
    std::snprintf(caption, sizeof caption, "Level %d", m_iToll);
    engine::LabelTTF* label = engine::LabelTTF::create(caption, "BAUHAUSB.ttf", 42.f);
    label->setPosition(568.f, 340.f);
    addChild(label, 1);
    return true;
}

void PlaceholderLevelLayer::onEnter() {
    GameLayer::onEnter();
    setKeypadEnabled(true);
}

void PlaceholderLevelLayer::keyBackClicked() {
    leave();
}

bool PlaceholderLevelLayer::onTouchBegan(engine::Touch*) {
    // Claims the touch, so that its end is delivered to onTouchEnded().
    return true;
}

void PlaceholderLevelLayer::onTouchEnded(engine::Touch*) {
    leave();
}

void PlaceholderLevelLayer::leave() {
    if (m_bLeaving) return;
    m_bLeaving = true;
    ScreenFlow::backToLogonLayer();
}
