#include "Classes/shell/screens/ScreenFlow.h"

#include "Classes/fishworld/FishTollGate.h"
#include "Classes/screenbase/GameScene.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shell/screens/GameViewLoadLayer.h"
#include "Classes/shell/screens/LogonLayer.h"
#include "Classes/shell/screens/PlaceholderLevelLayer.h"
#include "Classes/shell/screens/ShellHooks.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/platform/Log.h"

void ScreenFlow::showStartScreen(Transition transition) {
    engine::Scene* scene = engine::Scene::create();
    LogonLayer* start = LogonLayer::create();
    if (scene == nullptr || start == nullptr) return;
    scene->addChild(start);
    engine::Director& d = engine::Director::getInstance();
    switch (transition) {
        case Transition::CrossFade:
            d.replaceScene(engine::TransitionCrossFade::create(0.2f, scene));
            break;
        case Transition::FadeBlack:
            d.replaceScene(engine::TransitionFade::create(2.f, scene));
            break;
        case Transition::None:
            d.replaceScene(scene);
            break;
    }
}

void ScreenFlow::openLevel(int toll) {
    // A level the level table does not hold would load nothing and start an
    // empty level: refused, the screen stays.
    const auto& levels = FishSpace::FishTollGate::m_mapTollGate;
    if (toll < 1 || toll > 255 || (!levels.empty() && levels.count(toll) == 0)) {
        engine::logLine(engine::LogLevel::Error, "screen flow: there is no level %d to open", toll);
        return;
    }
    // The loading screen sets g_GlobalUnits.m_cbToll as it enters, after the
    // screen it replaces has left: a level switched from inside a level
    // plays out its last frame (server frames, a tide's next gate) as the
    // level it is, and leaves the server before the next one loads.
    GameScene* scene = GameScene::create();
    GameViewLoadLayer* loading = GameViewLoadLayer::create(scene);
    if (scene == nullptr || loading == nullptr) return;
    loading->setToll(toll);
    engine::Director::getInstance().replaceScene(scene);
}

void ScreenFlow::backToLogonLayer() {
    // share(false) may give null, and then there is no server to tell.
    if (auto* server = FishSpace::FishesManageServer::share(false)) server->UserLeavel(0);
    showStartScreen(Transition::FadeBlack);
}

engine::Layer* ScreenFlow::showLevelScreen(int toll) {
    GameScene* scene = GameScene::create();
    if (scene == nullptr) return nullptr;
    engine::Layer* level = nullptr;
    if (ShellHooks::get().createTollView) {
        level = ShellHooks::get().createTollView(scene);
    } else {
        engine::log("no level screen in this program: showing the placeholder of level %d", toll);
        level = PlaceholderLevelLayer::create(scene, toll);
    }
    if (level != nullptr && level->getParent() == nullptr) scene->addChild(level);
    engine::Director::getInstance().replaceScene(scene);
    return level;
}

std::string ScreenFlow::screenName(engine::Scene* scene) {
    if (scene == nullptr) return "";
    // During a transition the given scene is only the wrapper, so the incoming scene is searched
    // instead.
    if (auto* t = dynamic_cast<engine::TransitionScene*>(scene)) scene = t->getInScene();
    if (scene == nullptr) return "";
    static const char* const kNames[] = {"LogoLayer", "LogonLayer", "GameViewLoadLayer",
                                         "TollViewLayer", "PlaceholderLevelLayer"};
    // The first child with a known name wins, so the order of the children decides and not the
    // order of kNames.
    for (engine::Node* child : scene->getChildren()) {
        for (const char* name : kNames) {
            if (child->getName() == name) return name;
        }
    }
    return "";
}
