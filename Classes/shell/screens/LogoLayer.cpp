/*
 * Runs the first screen as a chain of one-shot timers: one step lets a frame show, the next does
 * the start-up work, and later ones poll until the payment configuration request is done. The
 * request runs beside that chain on its own timer. Start-up state is kept for the whole process,
 * not per layer, so a second logo screen skips the work but still waits for its own request.
 */
#include "Classes/shell/screens/LogoLayer.h"

#include "Classes/common/DateUtil.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/platform/commerce/OrderManager.h"
#include "Classes/platform/commerce/SkuInfoManager.h"
#include "Classes/platform/nettime/WebTimeSource.h"
#include "Classes/screenbase/GameGlobal.h"
#include "Classes/screenbase/GameLayer.h"
#include "Classes/screenbase/GameScene.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/accounts/LowAwardManager.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shell/screens/GlobalTimer.h"
#include "Classes/shell/screens/PayConfigRequest.h"
#include "Classes/shell/screens/ScreenFlow.h"
#include "Classes/shell/screens/ShellHooks.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutReader.h"

namespace {
bool g_startupDone = false;
}

LogoLayer* LogoLayer::create(GameScene* scene) {
    LogoLayer* layer = engine::createWithInit<LogoLayer>();
    if (layer != nullptr && scene != nullptr) scene->addChild(layer);
    return layer;
}

bool LogoLayer::init() {
    if (!GameViewLayer::init()) return false;
    setName("LogoLayer");
    return true;
}

void LogoLayer::onEnter() {
    GameViewLayer::onEnter();
    // The widgets are built on the first entry only; the two timers below are armed on every
    // entry.
    if (getChildrenCount() == 0) {
        if (engine::ui::Widget* root = engine::ui::LayoutReader::load("LogoLayer.json"))
            addChild(root);
        engine::LabelTTF* tips =
            engine::LabelTTF::create(shellText("logo_layer_tips"), "BAUHAUSB.ttf", 40.f);
        tips->setColor(engine::Color3B::WHITE);
        tips->setPosition(engine::Director::getInstance().getVisibleSize().width / 2.f, 100.f);
        addChild(tips, 5);
    }
    scheduleOnce([this](float dt) { step(dt); }, kStepDelay, "logo_step");
    scheduleOnce([this](float dt) { requestPayConfig(dt); }, kStepDelay, "logo_pay_config");
}

void LogoLayer::onExit() {
    exitScreenLayer(this);
    GameViewLayer::onExit();
}

// Also false before the request has been created, so the polling step simply waits.
bool LogoLayer::isPayConfigDone() const {
    return m_pPayConfig != nullptr && m_pPayConfig->isDone();
}

void LogoLayer::requestPayConfig(float) {
    // The request is kept once made, so entering the screen again neither repeats it nor loses its
    // answer.
    if (m_pPayConfig) return;
    m_pPayConfig = std::make_shared<PayConfigRequest>();
    m_pPayConfig->start();
}

void LogoLayer::step(float) {
    ++m_iStep;
    if (m_iStep == 1) {
        // Lets the first frame show before the start-up work.
        scheduleOnce([this](float dt) { step(dt); }, kStepDelay, "logo_step");
        return;
    }
    if (m_iStep == 2) {
        runStartup();
        scheduleOnce([this](float dt) { step(dt); }, 0.1f, "logo_step");
        return;
    }
    // Reached from the third step on. The start-up has run by then, so the start screen finds the
    // server and the task data set up.
    if (isPayConfigDone()) {
        goToStart();
        return;
    }
    scheduleOnce([this](float dt) { step(dt); }, kStepDelay, "logo_step");
}

bool LogoLayer::startupDone() {
    return g_startupDone;
}

void LogoLayer::forgetStartup() {
    g_startupDone = false;
}

void LogoLayer::runStartup() {
    if (g_startupDone) return;
    // Set before the work begins, so a call made from one of the hooks returns at once.
    g_startupDone = true;
    LocalDataUtil::setInstallTime(static_cast<long>(engine::clock().nowSeconds()));
    SkuInfoManager::getInstance().load("payInfo.json", GameGlobal::getInstance()->m_iCountryCode);
    OrderManager::getInstance().loadOrdersFromFile();
    // These hooks run before the server is set up; those that need it belong in startupWithServer.
    for (const auto& hook : ShellHooks::get().startup) {
        if (hook) hook();
    }
    LowAwardManager::getInstance();
    GlobalTimer::getInstance()->start();

    FishSpace::FishesManageServer* server = FishSpace::FishesManageServer::share(true);
    if (server != nullptr) {
        server->setMode(FishSpace::FishesManageServer::kModeStarted);
        server->Init(nullptr, nullptr);
        server->loadCfg();
    }
    EveryTaskHelper* tasks = EveryTaskHelper::share();
    DateUtil::setCallback(tasks);
    tasks->initCfg();
    EveryTaskHelper::LoadLocalLockScene();
    // Without a server the tasks are drawn for cannon 1, the same fallback as in the hook below.
    EveryTaskHelper::LoadTask(server != nullptr ? server->getRealLockCannon() : 1);
    // A network time that arrives later: a new day draws new tasks, and a
    // running level hears of the relief timetable (notification 121).
    EveryTaskHelper::timeArrivedHook() = [](unsigned long) {
        // The server is looked up when the time arrives, so the hook holds no pointer to one that
        // may be gone.
        FishSpace::FishesManageServer* running = FishSpace::FishesManageServer::share(false);
        EveryTaskHelper::CheckNewDay(running != nullptr ? running->getRealLockCannon() : 1);
        if (running != nullptr && running->getMode() == FishSpace::FishesManageServer::kModeLevel)
            running->LowReceiveServerTimeCallback();
        // The start screen listens for this and offers the login reward, which cannot be claimed
        // while the time is unknown.
        engine::NotificationCenter::getInstance().postNotification("web_time_arrived");
    };
    // The time source is started after the callback and the hook are in place, so that an early
    // answer is not missed.
    WebTimeSource::get().loadFromEnvironment();
    WebTimeSource::get().refresh();
    for (const auto& hook : ShellHooks::get().startupWithServer) {
        if (hook) hook();
    }
    // The settings must be loaded before bOpenSmooth() is read for the sampling mode.
    g_GlobalUnits.loadSetUp();
    // Smooth mode: turned and scaled pictures drawn filtered.
    engine::Director::getInstance().setSampling(
        g_GlobalUnits.bOpenSmooth() ? engine::Sampling::Linear : engine::Sampling::Nearest);
}

void LogoLayer::goToStart() {
    // Guards against a second transition to the start screen.
    if (m_bLeaving) return;
    m_bLeaving = true;
    ScreenFlow::showStartScreen(ScreenFlow::Transition::CrossFade);
}
