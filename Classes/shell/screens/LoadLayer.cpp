/*
 * Builds a modal overlay from a dimming layer, a plate and an endlessly turning ring, and takes
 * the touches that reach it. create() first clears older overlays from the scene, then raises the
 * new one above its siblings.
 */
#include "Classes/shell/screens/LoadLayer.h"

#include <vector>

#include "Classes/screenbase/GameScene.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"

LoadLayer* LoadLayer::create(GameScene* scene) {
    if (scene != nullptr) removeLoadLayer(scene);
    auto* layer = new LoadLayer(scene);
    if (!layer->init()) {
        // Detach from the scene first, then give up the reference that new created; on success
        // autorelease gives it up instead.
        layer->removeFromParent();
        layer->release();
        return nullptr;
    }
    if (scene != nullptr) scene->reorderChild(layer, kZOrder);
    layer->autorelease();
    return layer;
}

void LoadLayer::removeLoadLayer(engine::Node* scene) {
    if (scene == nullptr) return;
    // Matches are collected first because removal changes the child list being walked; the RefPtr
    // keeps each node alive meanwhile.
    std::vector<engine::RefPtr<engine::Node>> found;
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<LoadLayer*>(child) != nullptr) found.emplace_back(child);
    }
    for (auto& node : found) node->removeFromParent();
}

bool LoadLayer::init() {
    if (!GameLayer::init()) return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 80}, 1136.f, 640.f));
    engine::Sprite* plate = engine::Sprite::createWithPicture("net_connect_bg.png");
    plate->setPosition(568.f, 320.f);
    addChild(plate, 1);
    engine::Sprite* ring = engine::Sprite::createWithPicture("net_connect_bigring.png");
    ring->setPosition(568.f, 320.f);
    ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, -360.f)));
    addChild(ring, 2);
    return true;
}

bool LoadLayer::onTouchBegan(engine::Touch*) {
    // Claiming the touch is what makes swallowing take effect.
    return true;
}

void LoadLayer::onExit() {
    for (engine::Node* child : getChildren()) child->stopAllActions();
    GameLayer::onExit();
}
