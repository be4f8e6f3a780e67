/*
 * Ties a screen layer to its scene and wraps sound, text and alert calls for derived screens. init
 * sets up touch and joins the scene, onExit undoes input and timers through exitScreenLayer, and
 * the free functions at the end do the same work for layers of other bases.
 */
#include "Classes/screenbase/GameLayer.h"

#include "Classes/common/SoundUtil.h"
#include "Classes/common/TextConf.h"
#include "Classes/screenbase/GameScene.h"
#include "engine/core/Director.h"

GameLayer::GameLayer(GameScene* scene) : m_pScene(scene) {}

GameLayer::~GameLayer() = default;

// Touch is configured before the layer joins the scene, and a layer that already has a parent is
// not added a second time.
bool GameLayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    // Joining the scene here rather than in the constructor lets a running
    // scene enter the layer through its own (derived) onEnter.
    if (m_pScene != nullptr && getParent() == nullptr) m_pScene->addChild(this);
    return true;
}

void GameLayer::PlayBackMusic(int music) {
    SoundUtil::sharedEngine()->playBackMusic(music, true);
}

void GameLayer::StopBackMusic() {
    SoundUtil::sharedEngine()->stopBackMusic();
}

void GameLayer::PlayEffect(int effect) {
    SoundUtil::sharedEngine()->playEffect(effect);
}

void GameLayer::SetAllTouchEnabled(bool enabled) {
    setAllTouchEnabled(this, enabled);
}

void GameLayer::SetAllKeypadDisabled() {
    setAllKeypadDisabled(this);
}

void GameLayer::DialogConfirm(engine::Ref*) {
    RemoveAlertMessageLayer(true);
}

void GameLayer::DialogCancel(engine::Ref*) {
    RemoveAlertMessageLayer(true);
}

std::string GameLayer::GetText(const char* key) {
    return shellText(key);
}

std::string GameLayer::GetArrayText(const char* key, int index) {
    const char* text = TextConf::GetArrayText(key, index);
    // Building a std::string from a null pointer is undefined, so a missing text becomes "".
    return text != nullptr ? text : "";
}

int GameLayer::getArrayTextCount(const char* key) {
    return TextConf::getArrayTextCount(key);
}

// Without a next layer, or when it has no scene, the running scene stays.
void GameLayer::ReplaceMainGameLayer(GameLayer* next) {
    if (next == nullptr || next->getGameScene() == nullptr) return;
    engine::Director::getInstance().replaceScene(next->getGameScene());
}

void GameLayer::RemoveAlertMessageLayer(bool close) {
    // The scene the layer sits in is preferred; the one given at construction serves when that is
    // missing or not a GameScene.
    auto* scene = dynamic_cast<GameScene*>(getScene());
    if (scene == nullptr) scene = m_pScene;
    if (scene != nullptr) scene->RemoveAlertMessageLayer(close);
}

// The tag is looked up afresh after each removal, so no child list is walked while it changes.
void GameLayer::removeAllChildByTag(int tag) {
    while (engine::Node* child = getChildByTag(tag)) removeChild(child, true);
}

void GameLayer::onExit() {
    // Input and callbacks are switched off before the base class handles the exit.
    exitScreenLayer(this);
    engine::Layer::onExit();
}

void setAllTouchEnabled(engine::Layer* layer, bool enabled) {
    if (layer == nullptr) return;
    layer->setTouchEnabled(enabled);
    // Only direct children are visited; a layer nested deeper keeps its setting.
    for (engine::Node* child : layer->getChildren()) {
        if (auto* sub = dynamic_cast<engine::Layer*>(child)) sub->setTouchEnabled(enabled);
    }
}

void setAllKeypadDisabled(engine::Layer* layer) {
    if (layer == nullptr) return;
    layer->setKeypadEnabled(false);
    for (engine::Node* child : layer->getChildren()) {
        if (auto* sub = dynamic_cast<engine::Layer*>(child)) sub->setKeypadEnabled(false);
    }
}

// layer must not be null: the two helpers accept null, but the last call uses the pointer
// directly.
void exitScreenLayer(engine::Layer* layer) {
    setAllTouchEnabled(layer, false);
    setAllKeypadDisabled(layer);
    layer->unscheduleAllCallbacks();
}

std::string shellText(const char* key) {
    const char* text = TextConf::GetText(key);
    return text != nullptr ? text : "";
}
