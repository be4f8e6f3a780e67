// The level screen's life: building the layers, the frame loop, leaving.
#include "Classes/view/level/TollViewLayer.h"

#include <cstdlib>

#include "Classes/common/GuideHelper.h"
#include "Classes/common/SoundUtil.h"
#include "Classes/screenbase/GameScene.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shell/app/AppDelegate.h"
#include "Classes/shell/popup/PopupIds.h"
#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/view/effects/WinEffects.h"
#include "Classes/view/level/BulletLayer.h"
#include "Classes/view/level/ChainDrag.h"
#include "Classes/view/level/DoubleCannon.h"
#include "Classes/view/level/GoldIconLayer.h"
#include "Classes/view/level/GunLayer.h"
#include "Classes/view/level/LevelBonusGames.h"
#include "Classes/view/level/LockFish.h"
#include "Classes/view/level/NetLayer.h"
#include "Classes/view/level/SceneryLayers.h"
#include "Classes/view/level/TaskEventView.h"
#include "Classes/view/level/UILayer.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/Log.h"

namespace {
const char* const kReloadKey = "toll_reload_scene";
}  // namespace

TollViewLayer::TollViewLayer() {
    SocketSink::g_pSocketSink = this;
}

TollViewLayer::~TollViewLayer() {
    m_session.reset();
    if (SocketSink::g_pSocketSink == this) SocketSink::g_pSocketSink = nullptr;
    resetStatus();
    freeUserGameInfo();
}

TollViewLayer* TollViewLayer::create(engine::Scene* scene, LevelServices services) {
    auto* layer = new TollViewLayer();
    layer->m_services = std::move(services);
    layer->m_pLayerHost = scene ? static_cast<engine::Node*>(scene) : layer;
    layer->autorelease();
    // On the scene before its layers: the screen enters first and opens the
    // level on the server, so the player record is there when they draw. It
    // draws nothing itself (below the background, z-order 0).
    if (scene) scene->addChild(layer, 0);
    if (!layer->init()) {
        if (scene) layer->removeFromParent();
        return nullptr;
    }
    return layer;
}

engine::Scene* TollViewLayer::createScene(LevelServices services) {
    engine::Scene* scene = engine::Scene::create();
    create(scene, std::move(services));
    return scene;
}

bool TollViewLayer::init() {
    if (!GameViewLayer::init()) return false;
    setName("TollViewLayer");
    buildLayers();
    fillNotifications();
    if (m_session) m_progress->enterLevel();  // entered before its layers were built
    return true;
}

void TollViewLayer::onEnter() {
    // The level opens on the server before the layers enter: the player
    // record (notification 112) is there when the panels draw.
    m_pServer = FishSpace::FishesManageServer::share(true);
    if (m_pServer) {
        m_session.emplace(*m_pServer, g_GlobalUnits.m_cbToll, this, this);
        if (FishSpace::FishTollGate* gate = m_pServer->getTollGate())
            m_pBGLayer->setNowBG(gate->GetNowTollGateBackID());
    }
    // The run's starting coins: those of the first level it opened.
    if (!RunStats::coinsAtFirstLevel() && m_pUserGameInfo)
        RunStats::coinsAtFirstLevel() = m_pUserGameInfo->lScore;
    GameViewLayer::onEnter();
    // A player who reaches a level needs no beginner hints any more.
    GuideHelper::checkFinishAll();
    // The task panel and the hint need the record and the UI layer: here when
    // the layers are built already, else at the end of init.
    if (m_progress) m_progress->enterLevel();

    SoundUtil::sharedEngine()->changeBackMusic(0);
    scheduleWave();
    setKeypadEnabled(true);
    m_purchases = std::make_unique<LevelPurchases>(*this);
    engine::NotificationCenter::getInstance().addObserver(
        this, "reload_scene", [this](engine::Ref*) {
            scheduleOnce([this](float) { backToLogonLayer(); }, 0.5f, kReloadKey);
        });
    // The application closing while the level runs ends its game.
    engine::NotificationCenter::getInstance().addObserver(this, AppDelegate::kWillTerminate,
                                                          [this](engine::Ref*) { EndGame(); });
}

void TollViewLayer::buildLayers() {
    // The layers are children of the level's scene, beside this screen, at
    // the level's z-orders: the tide (5), a bonus game's view (6) and the
    // popups (1000 and above) go between and over them on the same scene.
    // Hiding and pausing name each layer (setViewVisiable, setMaryView); the
    // scene's exit takes them all along.
    engine::Node* host = m_pLayerHost ? m_pLayerHost : this;
    m_pBGLayer = BGLayer::create(host, 0);
    m_pFishLayer = FishSpace::FishLayer::create();
    m_pFishLayer->setCallback(this);
    m_pFishLayer->setHost(this);
    host->addChild(m_pFishLayer, 1);
    m_pBulletLayer = BulletLayer::create(host, 2);
    m_pNetLayer = NetLayer::create(host, 3);
    m_pWaveLayer = WaveLayer::create(host, 4);
    m_pGunLayer = GunLayer::create(host, 6, this);
    m_pUILayer = UILayer::create(host, 6);
    m_pUILayer->initInterface(this, this, m_pGunLayer);
    m_pUILayer->getLockLayer()->setShotCounter(&m_stats.lockShots);
    m_pGoldLayer = GoldIconLayer::create(host, 7, this);
    m_hud = std::make_unique<LevelHud>(*m_pUILayer, *m_pGoldLayer);
    m_shots = std::make_unique<ShotFlow>(*m_pFishLayer, *m_pBulletLayer, *m_pNetLayer, *m_pUILayer,
                                         *m_hud, *this, m_stats);
    m_pUILayer->setPopupOpener([this](int id) { openPopup(id); });
    m_progress = std::make_unique<LevelProgress>(*this, *m_pUILayer);
    m_progress->setSwitchLevel(m_services.switchLevel);
    m_pUILayer->setLockCannonConfirm([this] { m_progress->LockCannonConfirm(); });

    m_double = std::make_unique<DoubleCannon>(*m_pGunLayer, *m_pUILayer, *this, m_stats);
    m_double->plateShowing = [this] { return m_hud->effects().isPlateShowing(); };
    m_chain = std::make_unique<ChainDrag>(*m_pUILayer);
    m_chain->dragFinished = [this] {
        ++m_stats.chainDrags;
        SendDragFinish(1);
    };
    m_tasks = std::make_unique<TaskEventView>(*this);
    m_hud->onBigDeath = [this] { m_pBGLayer->ShakeScreen(); };
    WinEffects& effects = m_hud->effects();
    effects.addGoldenToadButton = [this] { goldenToadOffer(); };
    effects.shareDue = [] { return true; };  // the share offer is always due
    effects.openShare = [this] { openShare(); };
    effects.popCompareConfirm = [this] { popCompareConfirm(); };
    // A share offered after a boss's big win: the compare offer follows its close.
    m_pUILayer->onShareClosed = [this] { popCompareConfirm(); };
    // The compare and golden-toad games behind the offers above.
    m_bonus = std::make_unique<LevelBonusGames>(*this, *m_pUILayer, effects);
}

// The server clock and the hit tests start once the transition is over. m_bRunning holds update()
// back even if setViewVisiable(true) schedules it earlier.
void TollViewLayer::onEnterTransitionDidFinish() {
    GameViewLayer::onEnterTransitionDidFinish();
    scheduleUpdate();
    m_bRunning = true;
}

void TollViewLayer::onExit() {
    // The run's counters keep what this level counted.
    RunStats::finished().add(m_stats);
    m_stats = Stats{};
    m_purchases.reset();
    GameViewLayer::onExit();
    // The level's sheets, pictures and animations go with it: the next
    // screen loads its own, and ten levels in a row do not pile up in memory.
    // Pictures still shown (by the screen coming in) keep theirs.
    if (s_bDropCachesOnExit) dropCaches();
    reset();
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

void TollViewLayer::dropCaches() {
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::AnimationCache::getInstance().removeAllAnimations();
}

void TollViewLayer::reset() {
    m_session.reset();  // the server leaves the level
    m_bLevelup = false;
    m_cbDouble = 0;
    m_bLight = false;
    m_bMary = false;
    m_bCompare = false;
    if (getCannon() > getMaxCannon()) setCannon(getMaxCannon());
}

void TollViewLayer::update(float dt) {
    if (!m_bRunning) return;
    // The accumulator holds the milliseconds of game time not yet turned into
    // 25-ms server frames; it carries the remainder from one engine frame to
    // the next. Far behind (over 25 s, after a long pause) the fish shown are
    // stale: all are freed before the server catches up.
    m_dFrameMs += static_cast<double>(dt) * 1000.0;
    if (m_dFrameMs > kStallMs) m_pFishLayer->freeAllFish();
    bool ran = false;
    while (m_dFrameMs >= kFrameMs) {
        m_dFrameMs -= kFrameMs;
        const int backlog = static_cast<int>(m_dFrameMs / kFrameMs);
        // The fish layer is paused under the slot ring and the golden toad:
        // the server's fish wait with it, or the two would part.
        if (!m_bMary && !m_bJinchan) {
            if (m_frameStep)
                m_frameStep(backlog);
            else if (m_pServer)
                m_pServer->Update(backlog);
        }
        freeObject();
        ran = true;
    }
    if (ran && !m_bMary && !m_bCompare && !m_bLight) m_shots->collision();
}

void TollViewLayer::freeObject() {
    m_pNetLayer->freeNet();
    m_pFishLayer->freeFish();
    if (m_bTide) {
        if (TideLayer* tide = getTideLayer()) m_pFishLayer->tideFreeFish(tide->getTidePosition());
    }
}

TideLayer* TollViewLayer::getTideLayer() const {
    return dynamic_cast<TideLayer*>(m_pLayerHost->getChildByTag(kTagTide));
}

bool TollViewLayer::isLevelLayer(const engine::Node* node) const {
    const engine::Node* own[] = {this,         m_pBGLayer,    m_pFishLayer, m_pBulletLayer,
                                 m_pNetLayer,  m_pWaveLayer,  m_pGunLayer,  m_pUILayer,
                                 m_pGoldLayer, getTideLayer()};
    for (const engine::Node* n : own)
        if (n == node) return true;
    return false;
}

void TollViewLayer::scheduleWave() {
    const float delay = 5.f + static_cast<float>(lrand48() % 30);
    scheduleOnce([this](float) { playWave(); }, delay, kWaveTimer);
}

void TollViewLayer::playWave() {
    unschedule(kWaveTimer);
    SoundUtil::sharedEngine()->playWave();
    scheduleWave();
}

void TollViewLayer::keyBackClicked() {
    backLobby();
}

void TollViewLayer::backToLogonLayer() {
    if (m_services.leaveLevel) {
        m_services
            .leaveLevel();  // the shell's route tells the server and fades to the start screen
        return;
    }
    if (m_pServer) m_pServer->UserLeavel(0);
}

void TollViewLayer::EndGame() {
    if (m_bEnded) return;
    m_bEnded = true;
    if (auto* scene = dynamic_cast<GameScene*>(getScene())) scene->RemoveAlertMessageLayer(false);
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    SoundUtil::sharedEngine()->stopAllEffects();
    SoundUtil::sharedEngine()->stopBackMusic();
    SoundUtil::sharedEngine()->end();
    engine::Director::getInstance().end();
}

// --- bonus-game pause -------------------------------------------------------------

void TollViewLayer::removeGameSceneLayer() {
    engine::Scene* scene = getScene();
    if (!scene) return;
    // Popups, alerts and dimming layers go; the level's own layers, the
    // tide and the white flash stay.
    for (std::size_t i = scene->getChildrenCount(); i-- > 0;) {
        engine::Node* child = scene->getChildren()[i];
        if (isLevelLayer(child) || child->getTag() == kTagWhiteFlash) continue;
        if (dynamic_cast<engine::Layer*>(child)) child->removeFromParent();
    }
}

void TollViewLayer::setMaryView(bool on) {
    m_bMary = on;
    if (on) {
        removeGameSceneLayer();
        m_pGunLayer->stopauto();
        m_pGunLayer->setTouchEnabled(false);
        pauseSchedulerAndActions(m_pGunLayer);
        m_pUILayer->setTouchEnabled(false);
        pauseSchedulerAndActions(m_pUILayer);
        pauseSchedulerAndActions(m_pFishLayer);
        pauseSchedulerAndActions(m_pBulletLayer);
        pauseSchedulerAndActions(m_pGoldLayer);
        if (engine::Scene* scene = getScene()) {
            auto* white = engine::LayerColor::create(engine::Color4B{255, 255, 255, 0});
            scene->addChild(white, 1000, kTagWhiteFlash);
            white->runAction(engine::FadeIn::create(0.5f));
        }
        SoundUtil::sharedEngine()->stopAllEffects();
        SoundUtil::sharedEngine()->stopBackMusic();
        SoundUtil::sharedEngine()->playEffect(49);
    } else {
        m_pGunLayer->setTouchEnabled(true);
        resumeSchedulerAndActions(m_pGunLayer);
        if (getSkillStatus(2)) m_pGunLayer->startauto();
        m_pUILayer->setTouchEnabled(true);
        resumeSchedulerAndActions(m_pUILayer);
        resumeSchedulerAndActions(m_pFishLayer);
        resumeSchedulerAndActions(m_pBulletLayer);
        resumeSchedulerAndActions(m_pGoldLayer);
        SoundUtil::sharedEngine()->changeBackMusic(0);
    }
}

void TollViewLayer::setJinchanView(bool on) {
    // The same pause as the slot ring, under the golden toad's own flag.
    const bool mary = m_bMary;
    setMaryView(on);
    // setMaryView() overwrites m_bMary, so its earlier value is put back and the flags of the two
    // bonus games stay separate.
    m_bMary = mary;
    m_bJinchan = on;
}

void TollViewLayer::setViewVisiable(bool visible) {
    if (visible)
        scheduleUpdate();
    else
        unscheduleUpdate();
    engine::Node* layers[] = {m_pGunLayer,    m_pUILayer,   m_pFishLayer,
                              m_pBulletLayer, m_pWaveLayer, m_pGoldLayer};
    for (engine::Node* n : layers) n->setVisible(visible);
}

// --- offers after a win --------------------------------------------------------------

void TollViewLayer::goldenToadOffer() {
    if (m_services.addGoldenToadButton)
        m_services.addGoldenToadButton(m_pUILayer);
    else
        m_bonus->addJinchanButton();
}

void TollViewLayer::popCompareConfirm() {
    if (!m_pUILayer->isReadyCompare()) return;
    // Not over another bonus game's screen: the offer waits for the next boss.
    if (m_bJinchan || m_bMary) return;
    // A game already showing is the one on offer (the server renewed its
    // stake): no second intro over it; the offer closes with that game.
    if (m_bCompare) return;
    SoundUtil::sharedEngine()->stopBackMusic();
    SoundUtil::sharedEngine()->stopAllEffects();
    m_bCompare = true;
    m_pUILayer->setReadyCompare(false);
    openPopup(POPUP_COMPARE_CONFIRM);
    // Without its popup the level would wait for a game that never shows.
    if (!PopupLayer::findPopup(POPUP_COMPARE_CONFIRM, getScene())) {
        m_bCompare = false;
        SoundUtil::sharedEngine()->changeBackMusic(0);
    }
}

void TollViewLayer::openShare() {
    m_pUILayer->shareScreen(true);
}
