// GameScene: the game's own scene. Screens built on it (GameLayer) add
// themselves to it; alerts on it can be closed all at once.
#pragma once

#include "engine/core/Scene.h"

// What an alert layer offers the scene: its own animated close.
class SceneAlert {
public:
    virtual ~SceneAlert() = default;
    virtual void closeAlert() = 0;
};

class GameScene : public engine::Scene {
public:
    static GameScene* create();

    // Every child that is an alert: closed through its own close when
    // `close` is true, else removed from the scene at once.
    void RemoveAlertMessageLayer(bool close);
};
