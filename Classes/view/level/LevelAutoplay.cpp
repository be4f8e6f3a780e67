#include "Classes/view/level/LevelAutoplay.h"

#include <string>

#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/platform/push/PushHelper.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/view/level/GunLayer.h"
#include "Classes/view/level/LeaveConfirmLayer.h"
#include "Classes/view/level/LevelBonusGames.h"
#include "Classes/view/level/Skill.h"
#include "Classes/view/level/TollViewLayer.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/progress/LockCannonPopup.h"
#include "Classes/view/progress/ProgressRules.h"
#include "Classes/view/progress/QuickLockCannon.h"
#include "Classes/view/progress/TipNextLock.h"
#include "Classes/view/score/LowAwardLayer.h"
#include "Classes/view/score/ScorePanel.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"

TollViewLayer* LevelAutoplay::findLevel() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    // During a transition the running scene is the transition itself, so the search goes on in the
    // scene coming in.
    if (auto* t = dynamic_cast<engine::TransitionScene*>(scene)) scene = t->getInScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* level = dynamic_cast<TollViewLayer*>(child)) return level;
    return nullptr;
}

std::string LevelAutoplay::summary(const TollViewLayer* level) {
    std::string text;
    auto add = [&text](const char* key, long long value) {
        if (!text.empty()) text += ' ';
        text += key;
        text += '=';
        text += std::to_string(value);
    };
    // The levels gone and the one on screen: the whole run so far.
    LevelStats run = RunStats::finished();
    if (level) run.add(level->getStats());
    run.forEach(add);
    add("coins_start", RunStats::coinsAtFirstLevel().value_or(0));
    LevelBonusGames::counts(add);
    return text + " " + progressSummary();
}

std::string LevelAutoplay::progressSummary() {
    const ProgressStats& p = ProgressStats::get();
    return "cannon_unlocks=" + std::to_string(p.cannonUnlocks) +
           " scene_unlocks=" + std::to_string(p.sceneUnlocks) +
           " levels_played=" + std::to_string(p.levelsPlayed.size()) +
           " daily_tasks_done=" + std::to_string(p.dailyTasksDone);
}

bool LevelAutoplay::progressPopupStep(TollViewLayer* level) {
    engine::Scene* scene = level->getScene();
    if (scene == nullptr) return false;
    // The quick popup: on to the unlock list.
    if (PopupLayer* quick = PopupLayer::findPopup(POPUP_QUICK_LOCK_CANNON, scene)) {
        if (quick->isOpen()) tap(678.f, 260.f);
        return true;
    }
    // The unlock list: buy the first card while coins and level allow, else close it.
    if (LockCannonPopup* list = LockCannonPopup::find(scene)) {
        if (!list->isOpen() || !list->isEnabled()) return true;
        const UnLockCannon* next = list->getList().nextStep();
        if (next != nullptr && list->getShownCards() > 0 &&
            GameViewLayer::getScore() >= next->lScorePrice &&
            GameViewLayer::getLevel() >= next->cbNeedLevel) {
            const engine::Vec2 card = list->cardCentre(0);
            tap(card.x, card.y);
        } else {
            tap(20.f, 20.f);  // outside the frame: the list closes
        }
        return true;
    }
    return false;
}

bool LevelAutoplay::hintStep(TollViewLayer* level, double time) {
    engine::Scene* scene = level->getScene();
    if (scene == nullptr) return false;
    // The hint, lit and at rest: its touch unlocks, or raises the cannon
    // (not while another popup covers the screen).
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<PopupLayer*>(child) != nullptr) return false;
    TipNextLock* tip = level->progress().getTipNext();
    if (tip == nullptr || !tip->isResting() ||
        !(tip->isFull() || tip->getType() == UnlockGoal::Raise))
        return false;
    // A scene unlock takes the bot to the new scene: this scene's daily task
    // is finished first, for at most kTaskHoldSeconds.
    if (tip->getType() == UnlockGoal::Scene &&
        EveryTaskHelper::GetTollTask(g_GlobalUnits.m_cbToll) != nullptr) {
        if (m_taskHoldSince < 0.0) m_taskHoldSince = time;
        if (time - m_taskHoldSince < kTaskHoldSeconds) return false;
    }
    m_taskHoldSince = -1.0;
    tap(TipNextLock::CENTER_POINT.x, TipNextLock::CENTER_POINT.y);
    return true;
}

int LevelAutoplay::nextRandom(int bound) {
    // A small generator of its own: the bot never disturbs the game's draws.
    if (m_state == 0) m_state = static_cast<uint64_t>(m_seed) * 6364136223846793005ULL + 1;
    // The unsigned product wraps by design. The low bits of such a generator repeat quickly, so
    // the result comes from the top 31 bits, which also fit an int. A bound of 0 or less gives 0
    // but still advances the state.
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    return bound > 0 ? static_cast<int>((m_state >> 33) % static_cast<uint64_t>(bound)) : 0;
}

void LevelAutoplay::tap(float x, float y) {
    engine::Director& d = engine::Director::getInstance();
    const engine::Vec2 px = d.getView().convertDesignToFrame(engine::Vec2{x, y});
    // A new id per tap keeps each begin and end pair a touch of its own.
    const int id = m_touchId++;
    d.handleTouchBegan(id, px.x, px.y);
    d.handleTouchEnded(id, px.x, px.y);
    ++m_taps;
}

long long LevelAutoplay::pearlsKept(TollViewLayer*) {
    // The pearls of the next scene to unlock are kept for it.
    const int scene = ProgressRules::findNextScene(EveryTaskHelper::m_vcLockScene);
    const LockScene* entry =
        scene != 0 ? g_GlobalUnits.getTollChest(static_cast<uint8_t>(scene)) : nullptr;
    return entry != nullptr ? entry->lPearlPrice : 0;
}

bool LevelAutoplay::useSkill(TollViewLayer* level, double time) {
    UILayer* ui = level->getUILayer();
    if (!ui) return false;
    // Auto-fire runs a few seconds, then its button switches it off again.
    if (Skill* autoFire = ui->getSkill(2); autoFire && autoFire->isAutoOn()) {
        if (time - m_autoSince < kAutoSeconds) return true;  // let it fire
        tap(autoFire->getBasePoint().x, autoFire->getBasePoint().y);
        m_lastSkill = time;
        return true;
    }
    if (time - m_lastSkill < kSkillInterval) return false;
    // The next skill in turn that is idle and affordable, pressed with a tap.
    static const int kOrder[] = {4, 1, 3, 2, 5};
    for (int n = 0; n < 5; ++n) {
        const int k = kOrder[(m_skillTurn + n) % 5];
        Skill* skill = ui->getSkill(k);
        if (!skill || !skill->isPressable() || GameViewLayer::getSkillStatus(k)) continue;
        if (GameViewLayer::getPearl() - pearlsKept(level) < skill->price()) continue;
        if (k == 5 && (GameViewLayer::getScore() <= 199999 || GameViewLayer::m_cbDouble)) continue;
        m_skillTurn = (m_skillTurn + n + 1) % 5;
        m_lastSkill = time;
        if (k == 2) m_autoSince = time;
        tap(skill->getBasePoint().x, skill->getBasePoint().y);
        return true;
    }
    m_lastSkill = time;
    return false;
}

std::string LevelAutoplay::menuSummary() const {
    char text[256];
    std::snprintf(text, sizeof text,
                  "menu_opens=%d fish_table_opens=%d settings_opens=%d share_opens=%d reviews=%d "
                  "local_notifications=%d exit_task_switches=%d",
                  m_menu.menuOpens(), m_menu.fishTableOpens(), m_menu.settingsOpens(),
                  m_menu.shareOpens(), m_menu.reviews(), PushHelper::get().postedThisRun(),
                  m_iTaskSwitches);
    return text;
}

bool LevelAutoplay::exitStep(TollViewLayer* level, double time) {
    engine::Scene* scene = level->getScene();
    if (scene == nullptr) return false;
    auto tapItem = [this](const engine::MenuItem* item) {
        const engine::Size size = item->getContentSize();
        const engine::Vec2 at =
            item->convertToWorldSpace(engine::Vec2{size.width / 2.f, size.height / 2.f});
        tap(at.x, at.y);
    };
    if (auto* question = dynamic_cast<LeaveConfirmLayer*>(
            scene->getChildByTag(LeaveConfirmLayer::kMessageTag))) {
        if (engine::MenuItem* claim = question->getClaimButton()) {
            if (claim->isEnabled()) tapItem(claim);
            return true;  // disabled: the plate is being rebuilt
        }
        if (engine::MenuItem* go = question->getTaskButton();
            go != nullptr && EveryTaskHelper::GetTollTask(g_GlobalUnits.m_cbToll) == nullptr) {
            ++m_iTaskSwitches;
            tapItem(go);
            return true;
        }
        if (engine::MenuItem* stay = question->getStayButton()) tapItem(stay);
        return true;
    }
    // Each level is played a while before the first visit: the start screen's
    // chores may have used up the run's first seconds.
    if (m_exitLevel != level) {
        m_exitLevel = level;
        m_nextExit = time + kFirstExit;
    }
    if (time < m_nextExit || m_menu.isVisiting() || MenuAutoplay::somethingOpen(scene))
        return false;
    m_nextExit = time + kExitInterval;
    engine::Director::getInstance().getKeypadDispatcher().dispatchBackClicked();
    return true;
}

void LevelAutoplay::tapThunk(void* self, float x, float y) {
    static_cast<LevelAutoplay*>(self)->tap(x, y);
}

void LevelAutoplay::step(TollViewLayer* level, double time) {
    if (!level || !level->isRunning() || !level->getFishLayer()) return;
    // A bonus game is open over the paused level: it plays itself to its end.
    if (GameViewLayer::m_bMary) return;
    if (m_shop.step(*level, time, [this](float x, float y) { tap(x, y); })) return;
    if (m_lastTap >= 0.0 && time - m_lastTap < kTapInterval) return;
    m_lastTap = time;
    // An open unlock list or quick unlock popup holds every tap.
    if (progressPopupStep(level)) return;
    // An offer or a bonus screen is up: its moves first (the level is paused then).
    if (LevelBonusGames* bonus = level->getBonusGames()) {
        engine::Vec2 at;
        const LevelBonusGames::BotMove move =
            bonus->botMove(static_cast<unsigned>(nextRandom(1 << 30)), at);
        if (move == LevelBonusGames::BotMove::Tap) {
            tap(at.x, at.y);
            return;
        }
        if (move == LevelBonusGames::BotMove::Wait) return;
    }
    // A popup just opened is read before anything else is tapped (a tap
    // outside it would close it); a menu visit times its own popups.
    if (!m_menu.isVisiting() && MenuAutoplay::somethingOpen(level->getScene())) {
        if (m_popupSince < 0.0) m_popupSince = time;
        if (time - m_popupSince < kReadSeconds) return;
    } else {
        m_popupSince = -1.0;
    }
    if (exitStep(level, time)) return;
    if (useSkill(level, time)) return;

    // A visit to the menu owns the taps while it runs.
    if (UILayer* ui = level->getUILayer();
        ui && m_menu.step(ui, ui->getMenuController(), time, &LevelAutoplay::tapThunk, this))
        return;
    // The way forward: a lit hint is touched, unless the menu's visit is due
    // before an unlock list would be done with.
    if (time + kUnlockSeconds < m_menu.nextVisit() && hintStep(level, time)) return;

    // The relief gift, once it can be claimed, is the player's first tap.
    if (UILayer* ui = level->getUILayer()) {
        LowAwardLayer* relief = ui->getScorePanel()->getLowAwardLayer();
        if (relief && relief->getState() == LowAwardLayer::kReady && relief->isButtonShown()) {
            const engine::Vec2 at = relief->getButtonPoint();
            tap(at.x, at.y);
            return;
        }
    }

    // A multiple above the unlocked one cannot fire: step back down with "-".
    if (GameViewLayer::getCannon() > GameViewLayer::getMaxCannon()) {
        tap(568.f - UILayer::kStepButtonX, GameViewLayer::offBottom(30.f));
        return;
    }
    // Now and then the multiple changes: the cannon itself steps it up.
    if (nextRandom(80) == 0 && level->getGunLayer()) {
        const engine::Vec2 base = level->getGunLayer()->GetBasePoint();
        tap(base.x, base.y + 30.f);
        return;
    }

    // The daily task of this scene comes first: its fish are aimed at before any other.
    const EveryTaskStatus* task = EveryTaskHelper::GetTollTask(g_GlobalUnits.m_cbToll);
    const int taskFish = task != nullptr ? task->cbFish : -1;
    FishSpace::FishSprite* best = nullptr;
    int bestScore = -1;
    for (const auto& ref : level->getFishLayer()->getActiveFish()) {
        FishSpace::FishSprite* fish = ref.get();
        if (fish->checkShadow() || !fish->checkValid()) continue;
        const engine::Vec2 p = fish->getPosition();
        if (p.x < 40.f || p.x > 1096.f || p.y < 140.f || p.y > 620.f) continue;
        // Worth more when it pays more and is nearer the cannon; a little noise.
        // The daily task's fish first, then task fish and fish carrying a task
        // marker (the chain starter, a bomb, the chest): their moments are what
        // the run shows.
        int score = fish->m_iLife * 100 - static_cast<int>(p.y) / 4 + nextRandom(120);
        if (fish->m_iFishID < 255 || fish->getTask()) score += 100000;
        if (fish->m_iFishType == taskFish) score += 1000000;
        if (score > bestScore) {
            bestScore = score;
            best = fish;
        }
    }
    if (!best) {
        // Nothing in reach: fire up the middle so the bullets bounce around.
        tap(300.f + static_cast<float>(nextRandom(536)), 500.f);
        return;
    }
    tap(best->getPositionX(), best->getPositionY());
}
