/*
 * Drives the player's progress on the level screen: the daily-task panel, the next-unlock hint,
 * the unlock list and the switch to another scene. enterLevel sets up the panels, which are then
 * found again by tag on the UI layer, so no pointers to them are stored here. Taps in the panels
 * come back as callbacks that send requests through the level screen, and the server's
 * notifications update the panels and the run's counters. A scene unlock ends in gotoScene, which
 * puts the switch off until the level runs it as an action.
 */
#include "Classes/view/level/LevelProgress.h"

#include "Classes/core/CMD_Notifications.h"
#include "Classes/screenbase/GameScene.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/view/level/ReadRecord.h"
#include "Classes/view/level/TollViewLayer.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/progress/GameTask.h"
#include "Classes/view/progress/LockCannonPopup.h"
#include "Classes/view/progress/QuickLockCannon.h"
#include "Classes/view/progress/TipNextLock.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

// One instance for the whole process, so the counts carry over from one level screen to the next.
ProgressStats& ProgressStats::get() {
    static ProgressStats stats;
    return stats;
}

LevelProgress::LevelProgress(TollViewLayer& level, UILayer& ui) : m_level(level), m_ui(ui) {}

void LevelProgress::enterLevel() {
    // The set keeps a level that is played twice as one entry.
    ProgressStats::get().levelsPlayed.insert(g_GlobalUnits.m_cbToll);
    if (EveryTaskStatus* task = EveryTaskHelper::GetTollTask(g_GlobalUnits.m_cbToll)) {
        if (!m_ui.getChildByTag(GameTask::kTag)) {
            TollViewLayer* level = &m_level;
            GameTask::create(&m_ui, task, [level](const engine::Vec2& from, int kind, long value) {
                level->flyCoin(FishPoint{from.x, from.y}, kind, value);
            });
        }
    }
    createTipNext();
}

// Gives null both when no child has the tag and when the child is of another type.
TipNextLock* LevelProgress::getTipNext() const {
    return dynamic_cast<TipNextLock*>(m_ui.getChildByTag(TipNextLock::kTag));
}

GameTask* LevelProgress::getGameTask() const {
    return dynamic_cast<GameTask*>(m_ui.getChildByTag(GameTask::kTag));
}

TipNextLock* LevelProgress::createTipNext() {
    if (TipNextLock* existing = getTipNext()) return existing;
    if (GameViewLayer::m_pUserGameInfo == nullptr) return nullptr;
    // No goal to propose (the next cannon needs a higher level, or nothing is
    // left): a new panel would only remove itself again, so none is made.
    UnlockGoal goal;
    // Both tests must fail to give up here: with no unlock goal, the panel is still made when
    // raiseTo returns a multiple to raise the cannon to.
    if (ProgressRules::findNext(GameViewLayer::getMaxCannon(), GameViewLayer::getLevel(),
                                EveryTaskHelper::m_vcLockScene,
                                goal) != ProgressRules::Next::Goal &&
        ProgressRules::raiseTo(GameViewLayer::getScore(), GameViewLayer::getCannon(),
                               GameViewLayer::getMaxCannon(), GameViewLayer::m_cbDouble != 0,
                               GameViewLayer::m_bLight) == 0)
        return nullptr;
    TipNextLock::Actions actions;
    // These callbacks hold this, so the LevelProgress must outlive the panel that stores them.
    actions.openUnlockList = [this] { LockCannonConfirm(); };
    actions.raiseCannon = [this](uint16_t to) { m_ui.changeCannon(true, to); };
    actions.unlockScene = [this](uint16_t scene) { m_level.SendLockScene(scene); };
    TipNextLock* tip = TipNextLock::create(&m_ui, std::move(actions));
    if (tip == nullptr) return nullptr;
    const bool proposes =
        tip->findNext(GameViewLayer::getMaxCannon(), static_cast<long>(GameViewLayer::getPearl()),
                      static_cast<long>(GameViewLayer::getScore()));
    return proposes ? tip : nullptr;
}

// May create the hint as well as update it: a panel that was pointless earlier can appear once
// coins, pearls or level have changed. With nothing to propose, createTipNext gives null and the
// refresh does nothing.
void LevelProgress::refreshNextUnlock() {
    if (TipNextLock* tip = createTipNext())
        tip->updateProgress(static_cast<long>(GameViewLayer::getPearl()),
                            static_cast<long>(GameViewLayer::getScore()));
}

void LevelProgress::LockCannonConfirm() {
    engine::Scene* scene = m_level.getScene();
    if (scene == nullptr || GameViewLayer::m_pUserGameInfo == nullptr) return;
    if (auto* game = dynamic_cast<GameScene*>(scene)) game->RemoveAlertMessageLayer(true);
    if (scene->getChildByTag(LockCannonPopup::kSceneTag)) return;
    TollViewLayer* level = &m_level;
    UILayer* ui = &m_ui;
    LockCannonPopup::open(
        scene, &m_level,
        [level](uint16_t cannon, long price, uint8_t needLevel) {
            // The result of lockCannon goes back to the list, which can tell from it how the
            // request went.
            return level->lockCannon(cannon, price, needLevel, true);
        },
        [ui](uint16_t highest) { ui->changeCannon(true, highest); }, GameViewLayer::getMaxCannon());
}

void LevelProgress::openQuickLockCannon(uint16_t multiple) {
    engine::Scene* scene = m_level.getScene();
    if (scene == nullptr) return;
    QuickLockCannon::open(scene, &m_level, GameViewLayer::GetText("unlock_cannon_first"), multiple,
                          [this] { LockCannonConfirm(); });
}

void LevelProgress::onUnlockCannon(uint16_t multiple) {
    ++ProgressStats::get().cannonUnlocks;
    if (LockCannonPopup* list = LockCannonPopup::find(m_level.getScene()))
        list->lockCannon(multiple);
    // The hint is searched again from the multiple in the notification rather than from
    // getMaxCannon, also when createTipNext has just made the panel and run its own search.
    if (TipNextLock* tip = createTipNext())
        tip->findNext(multiple, static_cast<long>(GameViewLayer::getPearl()),
                      static_cast<long>(GameViewLayer::getScore()));
}

void LevelProgress::onLockScene(int scene) {
    ++ProgressStats::get().sceneUnlocks;
    // Uses getTipNext so that no new hint is made for a screen that is about to be replaced.
    if (TipNextLock* tip = getTipNext())
        tip->lockScene(scene, static_cast<long>(GameViewLayer::getPearl()),
                       static_cast<long>(GameViewLayer::getScore()));
    gotoScene(scene);
}

void LevelProgress::gotoScene(int scene) {
    // Nothing in this class lowers m_bSwitching again, so one LevelProgress starts at most one
    // switch and a repeated unlock notice is ignored. The flag is raised only after the handler
    // check, so a call made before setSwitchLevel does not block later ones.
    if (scene <= 0 || m_bSwitching) return;
    if (!m_fnSwitch) {
        engine::log("gotoScene: no level switch installed (scene %d)", scene);
        return;
    }
    // Not inside the request that brought the news: the switch replaces this
    // screen, so it runs once the current frame's work is done.
    m_bSwitching = true;
    // The action works on its own copies of the function and the scene number, so it does not
    // touch this object while the screen is being replaced.
    std::function<void(int)> go = m_fnSwitch;
    m_level.runAction(engine::CallFunc::create([go, scene] { go(scene); }));
}

void LevelProgress::onEveryTask(const void* data, unsigned short size) {
    const auto notice = readRecord<CMD_S_EveryTask>(data, size);
    // Counted before the panel is looked up, so a finished task enters the statistics even when no
    // panel is on screen.
    if (notice.cbFinish != 0) ++ProgressStats::get().dailyTasksDone;
    GameTask* panel = getGameTask();
    if (panel == nullptr) return;
    // The amount is refreshed on each notice, and before taskFinish, so the panel has the final
    // count when it handles the reward.
    panel->updateAmount();
    if (notice.cbFinish != 0) panel->taskFinish(notice.lReward);
}
