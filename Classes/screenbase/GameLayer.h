// GameLayer: the base of every screen layer built on a GameScene.
//
// A GameLayer holds the scene it was made for and adds itself to it as a
// child (in GameLayer::init, so a running scene enters it as the derived
// class). It takes touches at priority -128 without swallowing
// (claiming none by default), reads texts of the current language, plays
// sounds by number, and on exit turns touch and key handling off for itself
// and its child layers and cancels all its scheduled callbacks.
#pragma once

#include <string>

#include "engine/core/Layer.h"

class GameScene;

namespace engine {
class Ref;
}

class GameLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -128;

    // Keeps scene; init() adds the layer to it (when not null).
    explicit GameLayer(GameScene* scene);
    ~GameLayer() override;
    using engine::Layer::init;
    bool init() override;

    GameScene* getGameScene() const { return m_pScene; }

    // Sounds by number ("music/<n>.ogg").
    virtual void PlayBackMusic(int music);
    virtual void StopBackMusic();
    virtual void PlayEffect(int effect);
    // Touch on this layer and on every child that is a layer.
    virtual void SetAllTouchEnabled(bool enabled);
    // Key handling off on this layer and on every child that is a layer.
    virtual void SetAllKeypadDisabled();
    // Both close every alert of the scene.
    virtual void DialogConfirm(engine::Ref* sender);
    virtual void DialogCancel(engine::Ref* sender);
    // Texts of the current language ("" when the key is missing).
    virtual std::string GetText(const char* key);
    virtual std::string GetArrayText(const char* key, int index);
    virtual int getArrayTextCount(const char* key);

    // Makes next's scene the running scene, without transition.
    void ReplaceMainGameLayer(GameLayer* next);
    // Forwards to the scene.
    void RemoveAlertMessageLayer(bool close);
    // Removes children with that tag until none is left.
    void removeAllChildByTag(int tag);

    void onExit() override;

private:
    GameScene* m_pScene = nullptr;  // the scene holds this layer, not the reverse
};

// The exit rule of screen layers, shared with the screens that derive the
// level's view base: touch off on the layer and its child layers, key
// handling off, every scheduled callback cancelled.
void exitScreenLayer(engine::Layer* layer);
// Touch on/off on layer and every child that is a layer.
void setAllTouchEnabled(engine::Layer* layer, bool enabled);
// Key handling off on layer and every child that is a layer.
void setAllKeypadDisabled(engine::Layer* layer);
// A text of the current language, "" when missing.
std::string shellText(const char* key);
