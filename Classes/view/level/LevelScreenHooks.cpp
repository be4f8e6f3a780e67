#include "Classes/view/level/LevelScreenHooks.h"

#include <memory>

#include "Classes/screenbase/GameScene.h"
#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/shell/screens/ScreenFlow.h"
#include "Classes/shell/screens/ShellHooks.h"
#include "Classes/view/level/LevelAutoplay.h"
#include "Classes/view/level/TollViewLayer.h"
#include "engine/platform/Log.h"

namespace {
LevelAutoplay& bot() {
    static LevelAutoplay instance(7);
    return instance;
}
// The last summary seen, so the app can print it after the level has gone.
std::string& lastSummary() {
    static std::string text = LevelAutoplay::summary(nullptr);
    return text;
}
}  // namespace

void installLevelScreen(ShellHooks& hooks) {
    hooks.createTollView = [](GameScene* scene) -> engine::Layer* {
        return TollViewLayer::create(scene);
    };
    hooks.autoplayLevel = [](double time) {
        TollViewLayer* level = LevelAutoplay::findLevel();
        bot().step(level, time);
        if (!level) return;
        lastSummary() = LevelAutoplay::summary(level);
        // A progress line every 10 s of the run.
        static double nextReport = 10.0;
        if (time >= nextReport) {
            nextReport = time + 10.0;
            engine::log("autoplay t=%.0f %s", time, lastSummary().c_str());
        }
    };
    TollViewLayer::leaveLevel() = [] { ScreenFlow::backToLogonLayer(); };
    TollViewLayer::popupOpener() = [](int id, engine::Node* scene) {
        PopupLayer::createByID(id, dynamic_cast<engine::Scene*>(scene));
    };
}

std::string levelAutoplaySummary() {
    if (TollViewLayer* level = LevelAutoplay::findLevel())
        lastSummary() = LevelAutoplay::summary(level);
    return lastSummary();
}
