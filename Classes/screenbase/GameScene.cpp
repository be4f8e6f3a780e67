#include "Classes/screenbase/GameScene.h"

#include <vector>

#include "engine/core/RefPtr.h"

GameScene* GameScene::create() {
    return engine::createWithInit<GameScene>();
}

void GameScene::RemoveAlertMessageLayer(bool close) {
    // Closing may remove children; work on a retained copy of the list.
    std::vector<engine::RefPtr<engine::Node>> children(getChildren().begin(), getChildren().end());
    for (auto& child : children) {
        auto* alert = dynamic_cast<SceneAlert*>(child.get());
        if (alert == nullptr) continue;
        if (close)
            alert->closeAlert();
        else
            child->removeFromParent();
    }
}
