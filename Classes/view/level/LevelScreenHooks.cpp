#include "Classes/view/level/LevelScreenHooks.h"

#include <memory>

#include "Classes/screenbase/GameScene.h"
#include "Classes/shell/popup/AlertMessageLayer.h"
#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/shell/screens/ScreenFlow.h"
#include "Classes/shell/screens/ShellHooks.h"
#include "Classes/view/level/LevelAutoplay.h"
#include "Classes/view/level/TollViewLayer.h"
#include "Classes/view/popups/GamePopups.h"
#include "engine/platform/Log.h"

namespace {
LevelAutoplay& bot() {
    static LevelAutoplay instance(7);
    return instance;
}

// What the shell lends every level screen.
LevelServices shellServices() {
    LevelServices services;
    services.leaveLevel = [] { ScreenFlow::backToLogonLayer(); };
    services.openPopup = [](int id, engine::Scene* scene) { PopupLayer::createByID(id, scene); };
    services.switchLevel = [](int toll) { ScreenFlow::openLevel(toll); };
    services.hasPopup = [](int id) { return PopupLayer::hasPopup(id); };
    services.showMessage = [](const char* key) {
        AlertMessageLayer::createSimpleMsg(GameViewLayer::GetText(key), 0.f);
    };
    return services;
}
}  // namespace

void installLevelScreen(ShellHooks& hooks) {
    hooks.createTollView = [](GameScene* scene) -> engine::Layer* {
        return TollViewLayer::create(scene, shellServices());
    };
    hooks.autoplayLevel = [](double time) {
        TollViewLayer* level = LevelAutoplay::findLevel();
        bot().step(level, time);
        if (!level) return;
        // A progress line every 10 s of the run.
        static double nextReport = 10.0;
        if (time >= nextReport) {
            nextReport = time + 10.0;
            engine::log("autoplay t=%.0f %s", time, levelAutoplaySummary().c_str());
        }
    };
    registerGamePopups();
}

std::string levelAutoplaySummary() {
    // The run's counters outlive its levels: the same line with or without
    // a level on screen, after autoplay or after a player's own game.
    return LevelAutoplay::summary(LevelAutoplay::findLevel()) + " " + bot().menuSummary();
}
